#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

namespace Stream {
Q_NAMESPACE

/** @brief How the player treats a stream; radio plays as live. */
enum class ContentType { vod, live };
Q_ENUM_NS(ContentType)

/** @brief "ContentType.vod" or "ContentType.live". */
QString contentTypeText(ContentType type);

/** @brief The kind of @p url; an explicit @p type ("live", "radio", "vod", "movie", ...) decides first. */
ContentType detectContentKind(const QString &url, const QString &type = {});

/** @brief Engine option name and value, in the order they are set. */
using MpvOptions = QList<std::pair<QString, QVariant>>;

/**
 * @brief The engine options of one open of @p kind. Lavf option lists go as maps, so values holding
 * commas reach the engine whole. Options one kind sets and the other does not are set back to the
 * engine's defaults, because options are global in the engine and would otherwise leak into the next
 * stream. @p hardwareDecoding absent (not read yet) gives hardware decoding.
 */
MpvOptions mpvOptionsFor(ContentType kind, bool isRecovery, const QString &userAgent,
                         std::optional<bool> hardwareDecoding);

/**
 * @brief What the user chose during the last stream, back to the engine's defaults: normal speed and
 * the engine's own choice of video track. The engine keeps both from one file to the next, so a new
 * stream (not a recovery of the same one) sets them again.
 */
MpvOptions newStreamChoices();
} // namespace Stream
