/*
 * Turns the engine's track list and the speed values into rows and labels for a settings sheet,
 * and carries the chosen row or speed back to the engine. A row's id links the two directions:
 * trackRows writes it as text, and selectTrack reads that text to pick the engine call. Nothing is
 * kept between calls, and failed engine calls end in the log through logFailure.
 */
#include "player/settings/video_settings_choices.h"

#include "core/log/log.h"
#include "player/engine/playback_engine.h"
#include "player/player_log.h"

#include <QVariantMap>

namespace {
const QString autoId = QStringLiteral("auto");
const QString noneId = QStringLiteral("no");

QString text(const QVariantMap &track, const QString &key)
{
    return track.value(key).toString();
}

QString audioText(const QVariantMap &track)
{
    if (!text(track, QStringLiteral("title")).isEmpty())
        return text(track, QStringLiteral("title"));
    if (!text(track, QStringLiteral("lang")).isEmpty())
        return text(track, QStringLiteral("lang"));
    return text(track, QStringLiteral("id"));
}

QString videoText(const QVariantMap &track)
{
    // A missing, zero or negative size gives "?", so a track with only demux-w 1920 and the title
    // "Main" reads "1920x? Main".
    const auto dimension = [&track](const char *key) {
        const QVariant value = track.value(QLatin1String(key));
        return value.isValid() && value.toLongLong() > 0 ? QString::number(value.toLongLong()) : QStringLiteral("?");
    };
    // The space stays when the title is empty, which matches the "?x? " text that trackRows gives
    // its two fixed video rows.
    return dimension("demux-w") + QLatin1Char('x') + dimension("demux-h") + QLatin1Char(' ') + text(track, QStringLiteral("title"));
}

void logFailure(const Result<void> &result, const QString &what)
{
    if (!result)
        Log::warning(lcPlayer(), QStringLiteral("[PlayerSettings] ") + what + QStringLiteral(" failed: ") + result.error());
}
} // namespace

double VideoSettingsChoices::nextSpeed(double rate)
{
    const QList<double> all = speeds();
    // The match is exact: 1.25 is found at index 3 and gives 1.5, while 1.1 gives -1 and falls
    // back to the first speed.
    const qsizetype at = all.indexOf(rate);
    return at < 0 ? all.first() : all.at((at + 1) % all.size());
}

QString VideoSettingsChoices::speedText(double speed)
{
    // QString::number writes 1.0 as "1", so the decimal is added back; 0.75 already has its point
    // and stays as it is.
    QString number = QString::number(speed);
    if (!number.contains(QLatin1Char('.')))
        number += QStringLiteral(".0");
    return number + QLatin1Char('x');
}

QStringList VideoSettingsChoices::speedTexts()
{
    QStringList texts;
    for (const double speed : speeds())
        texts.append(speedText(speed));
    return texts;
}

QVariantList VideoSettingsChoices::trackRows(const QVariantList &tracks, const QString &type)
{
    QVariantList real;
    // With no selected track of this type the "no" row ends up marked; if several are selected,
    // the last one wins.
    QString selected = noneId;
    for (const QVariant &entry : tracks) {
        const QVariantMap track = entry.toMap();
        if (text(track, QStringLiteral("type")) != type)
            continue;
        const QString id = text(track, QStringLiteral("id"));
        if (track.value(QStringLiteral("selected")).toBool())
            selected = id;
        real.append(QVariantMap{{QStringLiteral("id"), id},
                                {QStringLiteral("text"), type == QLatin1String("video") ? videoText(track) : audioText(track)}});
    }
    // The two entries of the engine's own: shown by their id, as they have no title, language or size.
    QVariantList rows{QVariantMap{{QStringLiteral("id"), autoId},
                                  {QStringLiteral("text"), type == QLatin1String("video") ? QStringLiteral("?x? ") : autoId}},
                      QVariantMap{{QStringLiteral("id"), noneId},
                                  {QStringLiteral("text"), type == QLatin1String("video") ? QStringLiteral("?x? ") : noneId}}};
    rows.append(real);
    for (QVariant &row : rows) {
        QVariantMap map = row.toMap();
        map.insert(QStringLiteral("selected"), map.value(QStringLiteral("id")).toString() == selected);
        row = map;
    }
    return rows;
}

void VideoSettingsChoices::selectTrack(PlaybackEngine *engine, const QString &type, const QString &id)
{
    if (!engine)
        return;
    const bool audio = type == QLatin1String("audio");
    // The select calls below take a number, so "auto" is set as text on the aid or vid property
    // instead.
    if (id == autoId) {
        logFailure(engine->setProperty(QLatin1String(audio ? "aid" : "vid"), autoId), QStringLiteral("Track choice"));
        return;
    }
    bool numeric = false;
    const int number = id.toInt(&numeric);
    // "3" becomes 3; "no" and any text that is not an integer become -1.
    const int track = id == noneId || !numeric ? -1 : number;
    logFailure(audio ? engine->selectAudioTrack(track) : engine->selectVideoTrack(track), QStringLiteral("Track choice"));
}

void VideoSettingsChoices::setSpeed(PlaybackEngine *engine, double speed)
{
    if (engine && speed > 0)
        logFailure(engine->setSpeed(speed), QStringLiteral("Speed change"));
}
