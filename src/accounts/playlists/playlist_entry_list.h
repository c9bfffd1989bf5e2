#pragma once

#include "accounts/models/media_type.h"
#include "accounts/models/playlist_entry.h"
#include "accounts/models/row_filter.h"
#include "accounts/models/text_span.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

/**
 * @brief The entries of a parsed playlist in a few allocations: every text stays where it lies in
 * the playlist's own bytes, which the list shares, and each entry is a small row of offsets.
 * Dropping a list of 100,000 entries frees two blocks. A plain value, implicitly shared; a
 * PlaylistEntry record is made on demand with at().
 */
class PlaylistEntryList
{
public:
    /**
     * @brief One entry: where its texts lie in the playlist bytes; absent texts have no span. Its
     * key is hashed from its texts when asked for: a row is kept for as long as the list.
     */
    struct Row
    {
        /** @brief Where the "#EXTINF:" line starts, from which at() reads the raw attributes; it ends with its line. */
        quint32 entryLineStart{0};
        /** @brief Absent: "Unknown". */
        TextSpan title;
        TextSpan streamUrl;
        TextSpan logo;
        /** @brief Absent: "M3U Playlist". */
        TextSpan category;
        TextSpan description;
        TextSpan userAgent;
        TextSpan referrer;
        MediaType type{MediaType::live};
    };

    PlaylistEntryList() = default;
    /** @brief @p rows point into @p utf8. */
    PlaylistEntryList(QByteArray utf8, QList<Row> rows) : m_text(std::move(utf8)), m_rows(std::move(rows)) {}

    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    PlaylistEntry at(qsizetype index) const;

    // What a list row shows, without making the whole record.
    QString id(qsizetype index) const { return key(index).text(); }
    PlaylistEntryKey key(qsizetype index) const;
    QString title(qsizetype index) const;
    QString streamUrl(qsizetype index) const { return m_rows.at(index).streamUrl.textIn(m_text); }
    std::optional<QString> logo(qsizetype index) const { return m_rows.at(index).logo.optionalTextIn(m_text); }
    QString category(qsizetype index) const;
    MediaType type(qsizetype index) const { return m_rows.at(index).type; }
    std::optional<QString> userAgent(qsizetype index) const { return m_rows.at(index).userAgent.optionalTextIn(m_text); }
    std::optional<QString> referrer(qsizetype index) const { return m_rows.at(index).referrer.optionalTextIn(m_text); }

    static QString defaultTitle() { return QStringLiteral("Unknown"); }
    static QString defaultCategory() { return QStringLiteral("M3U Playlist"); }

private:
    QByteArrayView entryLine(const Row &row) const;

    QByteArray m_text;
    QList<Row> m_rows;
};
