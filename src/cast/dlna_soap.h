#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/** @brief The texts of UPnP AVTransport and RenderingControl requests and their DIDL-Lite metadata. */
namespace DlnaSoap {
/** @brief streaming transfer mode, background transfer, connection stall and DLNA 1.5. */
inline constexpr auto dlnaFlags = "01700000000000000000000000000000";
inline constexpr auto avTransport = "urn:schemas-upnp-org:service:AVTransport:1";
inline constexpr auto renderingControl = "urn:schemas-upnp-org:service:RenderingControl:1";

/** @brief The five XML specials escaped; characters XML 1.0 forbids (controls, U+FFFE, lone surrogates) dropped. */
QString xmlEscape(const QString &text);
QString mimeTypeForCastUrl(const QString &url);
QString protocolInfoFor(const QString &mimeType);
/** @brief One line of DIDL-Lite for the item; an empty title becomes "IPTV Stream". */
QString didlMetadata(const QString &title, const QString &url, const QString &protocolInfo);

QByteArray avTransportEnvelope(const QString &action, const QString &arguments);
QByteArray avTransportSoapAction(const QString &action);
QByteArray setVolumeEnvelope(int level);
/** @brief The same request in the form some renderers' own stacks send it. */
QByteArray setVolumeFallbackEnvelope(int level);
QByteArray positionInfoEnvelope();

/** @brief H+:MM:SS with at least two digits each. */
QString formatClock(qint64 seconds);
/** @brief Whole seconds of H+:MM:SS[.F+], MM:SS or SS; nothing for any other text. */
std::optional<qint64> parseClockToSeconds(const QString &text);
} // namespace DlnaSoap
