/*
 * Builds the request bodies, the SOAPAction value and the media description for a renderer, and
 * converts between seconds and clock text. For a cast, mimeTypeForCastUrl derives a type from the
 * URL, protocolInfoFor turns it into the res attribute and didlMetadata puts that beside title and
 * URL. The result is XML itself and needs xmlEscape once more before it can be text in an
 * avTransportEnvelope argument.
 */
#include "cast/dlna_soap.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
constexpr auto envelopeNs = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr auto encodingNs = "http://schemas.xmlsoap.org/soap/encoding/";

QString envelopeOpen()
{
    return QStringLiteral("<s:Envelope xmlns:s=\"%1\" s:encodingStyle=\"%2\">").arg(QLatin1String(envelopeNs), QLatin1String(encodingNs));
}

// XML 1.0 has no form, not even a character reference, for these: a renderer's parser rejects the
// whole request, so a title holding one could not be cast at all.
QString withoutCharactersXmlForbids(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A valid pair is one character above U+FFFF and is kept whole, with i moved past its
        // second half. A lone half falls through to the range test, which leaves out D800 to DFFF.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            kept.append(c).append(text[++i]);
            continue;
        }
        const char16_t u = c.unicode();
        const bool allowed = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (allowed)
            kept.append(c);
    }
    return kept;
}

QByteArray joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n')).toUtf8();
}
} // namespace

namespace DlnaSoap {
QString xmlEscape(const QString &text)
{
    QString escaped = withoutCharactersXmlForbids(text);
    // The ampersand goes first: replaced later, it would also hit the entities just made, and "<"
    // would end as "&amp;lt;".
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;"))
        .replace(QLatin1Char('<'), QLatin1String("&lt;"))
        .replace(QLatin1Char('>'), QLatin1String("&gt;"))
        .replace(QLatin1Char('"'), QLatin1String("&quot;"))
        .replace(QLatin1Char('\''), QLatin1String("&apos;"));
    return escaped;
}

QString mimeTypeForCastUrl(const QString &url)
{
    const QString lower = url.toLower();
    const auto has = [&lower](const char *part) { return lower.contains(QLatin1String(part)); };
    // The first match wins, so the order settles URLs that fit several tests: "/live/7.ts" counts
    // as HLS although it holds ".ts". The text is sought anywhere in the URL, query included.
    if (has(".m3u8") || has("/live/") || has("m3u"))
        return QStringLiteral("application/vnd.apple.mpegurl");
    if (has(".mp4") || has("/movie/") || has("/series/"))
        return QStringLiteral("video/mp4");
    if (has(".mkv"))
        return QStringLiteral("video/x-matroska");
    if (has(".ts"))
        return QStringLiteral("video/mp2t");
    if (has(".avi"))
        return QStringLiteral("video/x-msvideo");
    return QStringLiteral("video/mp4");
}

QString protocolInfoFor(const QString &mimeType)
{
    const auto has = [&mimeType](const char *part) { return mimeType.contains(QLatin1String(part)); };
    // The leading colon divides the third field of protocolInfo from the fourth, so this is
    // appended straight to the type.
    const QString dlna = QStringLiteral(":DLNA.ORG_OP=11;DLNA.ORG_CI=0;DLNA.ORG_FLAGS=") + QLatin1String(dlnaFlags);
    if (has("mp4"))
        return QStringLiteral("http-get:*:video/mp4") + dlna;
    if (has("mpegurl") || has("m3u8"))
        return QStringLiteral("http-get:*:application/vnd.apple.mpegurl:*");
    if (has("mp2t") || has("ts"))
        return QStringLiteral("http-get:*:video/mp2t:*");
    if (has("matroska") || has("mkv"))
        return QStringLiteral("http-get:*:video/x-matroska:*");
    return QStringLiteral("http-get:*:") + mimeType + dlna;
}

QString didlMetadata(const QString &title, const QString &url, const QString &protocolInfo)
{
    // One arg call with three strings fills the places in a single pass, so a "%2" inside a title
    // stays text. protocolInfo goes in unescaped and must already be fit for a quoted attribute.
    return QStringLiteral("<DIDL-Lite xmlns=\"urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:upnp=\"urn:schemas-upnp-org:metadata-1-0/upnp/\" "
                          "xmlns:dlna=\"urn:schemas-dlna-org:metadata-1-0/\">"
                          "<item id=\"0\" parentID=\"-1\" restricted=\"false\"><dc:title>%1</dc:title>"
                          "<upnp:class>object.item.videoItem</upnp:class><res protocolInfo=\"%2\">%3</res></item></DIDL-Lite>")
        .arg(xmlEscape(title.isEmpty() ? QStringLiteral("IPTV Stream") : title), protocolInfo, xmlEscape(url));
}

// The arguments are ready XML, so text inside them must have been escaped by the caller. They are
// concatenated, not passed through arg, which leaves the percent escapes of a URL untouched.
QByteArray avTransportEnvelope(const QString &action, const QString &arguments)
{
    return joined({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        envelopeOpen(),
        QStringLiteral("  <s:Body>"),
        QStringLiteral("    <u:%1 xmlns:u=\"%2\">").arg(action, QLatin1String(avTransport)),
        QStringLiteral("      <InstanceID>0</InstanceID>"),
        QStringLiteral("      ") + arguments,
        QStringLiteral("    </u:%1>").arg(action),
        QStringLiteral("  </s:Body>"),
        QStringLiteral("</s:Envelope>"),
    });
}

QByteArray avTransportSoapAction(const QString &action)
{
    return QByteArray("\"") + avTransport + '#' + action.toUtf8() + '"';
}

// The level is written as it comes, without clamping; the caller must keep it within 0 to 100, the
// range DlnaRenderer::setVolume states.
QByteArray setVolumeEnvelope(int level)
{
    return joined({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
        envelopeOpen(),
        QStringLiteral("  <s:Body>"),
        QStringLiteral("    <u:SetVolume xmlns:u=\"%1\">").arg(QLatin1String(renderingControl)),
        QStringLiteral("      <InstanceID>0</InstanceID>"),
        QStringLiteral("      <Channel>Master</Channel>"),
        QStringLiteral("      <DesiredVolume>%1</DesiredVolume>").arg(level),
        QStringLiteral("    </u:SetVolume>"),
        QStringLiteral("  </s:Body>"),
        QStringLiteral("</s:Envelope>"),
    });
}

QByteArray setVolumeFallbackEnvelope(int level)
{
    // Differs from setVolumeEnvelope in the declaration, the attribute order and the tabs; the
    // elements and values match. DlnaRenderer::setVolume sends this one.
    return joined({
        QStringLiteral("<?xml version='1.0' encoding='utf-8' standalone='yes' ?>"),
        QStringLiteral("<s:Envelope s:encodingStyle=\"%1\" xmlns:s=\"%2\">").arg(QLatin1String(encodingNs), QLatin1String(envelopeNs)),
        QStringLiteral("\t<s:Body>"),
        QStringLiteral("\t\t<u:SetVolume xmlns:u=\"%1\">").arg(QLatin1String(renderingControl)),
        QStringLiteral("\t\t\t<InstanceID>0</InstanceID>"),
        QStringLiteral("\t\t\t<Channel>Master</Channel>"),
        QStringLiteral("\t\t\t<DesiredVolume>%1</DesiredVolume>").arg(level),
        QStringLiteral("\t\t</u:SetVolume>"),
        QStringLiteral("\t</s:Body>"),
        QStringLiteral("</s:Envelope>"),
    });
}

QByteArray positionInfoEnvelope()
{
    // XML allows nothing before its declaration, so the indentation starts with the second line.
    return joined({
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>"),
        QStringLiteral("    ") + envelopeOpen(),
        QStringLiteral("        <s:Body>"),
        QStringLiteral("            <u:GetPositionInfo xmlns:u=\"%1\">").arg(QLatin1String(avTransport)),
        QStringLiteral("                <InstanceID>0</InstanceID>"),
        QStringLiteral("                <MediaDuration />"),
        QStringLiteral("            </u:GetPositionInfo>"),
        QStringLiteral("        </s:Body>"),
        QStringLiteral("    </s:Envelope>"),
    });
}

// Expects zero or more seconds. 3725 gives "01:02:05"; hours are not wrapped into days, so 360000
// gives "100:00:00".
QString formatClock(qint64 seconds)
{
    const auto two = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}

std::optional<qint64> parseClockToSeconds(const QString &text)
{
    // Nine digits per field keep the sum below well within qint64. Fields are not held to 59, so
    // "90:00" is 5400 seconds; a fraction is accepted and dropped. Text such as "NOT_IMPLEMENTED"
    // does not match.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,9})(?::(\\d{1,9}))?(?::(\\d{1,9}))?(?:\\.\\d+(?:/\\d+)?)?$"));
    const QRegularExpressionMatch match = clock.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    qint64 total = 0;
    // Each further field multiplies the sum by 60, so the field count sets the unit of the first:
    // "01:02:05" runs 1, 62, 3725, and "02:05" runs 2, 125.
    for (int field = 1; field <= 3 && match.hasCaptured(field); ++field)
        total = total * 60 + match.captured(field).toLongLong();
    return total;
}
} // namespace DlnaSoap
