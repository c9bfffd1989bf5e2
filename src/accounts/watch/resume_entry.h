#pragma once

#include "core/result.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

/** @brief What a watch entry stands for. A server numbers its series apart from its films and
 * episodes, so one id may name one of each: an entry is found by its kind and id together. */
enum class WatchKind
{
    movie,
    series,
    episode,
};

/** @brief The kind of what a writer names: a film, else an episode when it says so, else a series. */
constexpr WatchKind watchKindOf(bool isMovie, bool isEpisode)
{
    return isMovie ? WatchKind::movie : isEpisode ? WatchKind::episode : WatchKind::series;
}

/**
 * @brief One watch entry: a title on the watchlist, a position to continue from, or both.
 *
 * A value: a change builds a new entry and puts it where the old one was.
 */
struct ResumeEntry
{
    /** @brief The movie, series or episode id as text. */
    QString mediaId;
    QString mediaName;
    /** @brief A full URL or a path on the account's server. */
    QString mediaImage;
    /** @brief False for a series and for an episode. */
    bool isMovie{true};
    /** @brief Whole seconds; 0 means no position. */
    qint64 positionSeconds{0};
    /** @brief Whole seconds; 0 when no length was recorded. */
    qint64 durationSeconds{0};
    QString containerExtension;
    /** @brief Local time of the last write of this entry. */
    QDateTime addedAt{QDateTime::currentDateTime()};
    bool isEpisode{false};
    /** @brief The series of an episode entry; "" otherwise. */
    QString seriesId;

    bool operator==(const ResumeEntry &) const = default;

    WatchKind kind() const { return watchKindOf(isMovie, isEpisode); }
    bool is(WatchKind other, const QString &id) const { return kind() == other && mediaId == id; }

    /** @brief The ten keys of the stored form. */
    QJsonObject toJson() const;
    /** @brief Fails on a missing or non-text mediaId or mediaName and on any value of the wrong type. */
    static Result<ResumeEntry> fromJson(const QJsonObject &object);
};

/** @brief The stored text of a list: a JSON array whose objects keep the keys in field order. */
QString encodeResumeEntries(const QList<ResumeEntry> &entries);

/** @brief The entries of a stored text, without the elements that do not decode. */
struct DecodedResumeEntries
{
    QList<ResumeEntry> entries;
    /** @brief Why the text, or one of its elements, was refused. */
    QStringList errors;
};

DecodedResumeEntries decodeResumeEntries(const QString &text);

/** @brief ISO-8601 local time without a zone: milliseconds always, microseconds never (QDateTime has none).
 */
QString formatAddedAt(const QDateTime &time);
