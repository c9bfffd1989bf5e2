#include "accounts/playlists/m3u_parser.h"

#include "accounts/accounts_log.h"
#include "core/async/run_in_chunks.h"

#include <QThread>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace {
constexpr QByteArrayView entryPrefix("#EXTINF:");
constexpr QByteArrayView utf8Bom("\xEF\xBB\xBF");
constexpr std::array playableSchemes{QByteArrayView("http"), QByteArrayView("https"), QByteArrayView("rtmp"),
                                     QByteArrayView("rtmps"), QByteArrayView("rtsp"),  QByteArrayView("udp"),
                                     QByteArrayView("rtp")};
constexpr qsizetype longestSchemeLength = 5;
// Enough to tell what a playlist holds without flooding the log.
constexpr qsizetype reportedSchemesLimit = 5;
// Below this a chunk costs more to hand to a thread than to parse.
constexpr qsizetype minimumChunkBytes = 1024 * 1024;

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the attributes of an entry line begin: after "#EXTINF:" and its duration, so that
// `#EXTINF:-1group-title="News"` names its attribute group-title, not -1group-title.
qsizetype attributesStart(QByteArrayView line)
{
    if (!line.startsWith(entryPrefix))
        return 0;
    qsizetype at = entryPrefix.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    if (at < line.size() && (line[at] == '-' || line[at] == '+'))
        ++at;
    while (at < line.size() && isDigit(line[at]))
        ++at;
    if (at + 1 < line.size() && line[at] == '.' && isDigit(line[at + 1])) {
        ++at;
        while (at < line.size() && isDigit(line[at]))
            ++at;
    }
    return at;
}

// Calls onAttribute(name, value) for each match of ([a-zA-Z0-9_-]+)="([^"]*)" after the duration,
// left to right, without backtracking: a name is the run of name characters right before a `="`.
template <class OnAttribute>
void forEachAttribute(QByteArrayView line, OnAttribute &&onAttribute)
{
    qsizetype matchFloor = attributesStart(line); // a name never reaches back into the previous match
    qsizetype searchFrom = matchFloor;
    for (;;) {
        const qsizetype equals = line.indexOf('=', searchFrom);
        if (equals < 0 || equals + 1 == line.size())
            return;
        if (line[equals + 1] != '"') {
            searchFrom = equals + 1;
            continue;
        }
        qsizetype nameStart = equals;
        while (nameStart > matchFloor && isNameChar(line[nameStart - 1]))
            --nameStart;
        if (nameStart == equals) {
            searchFrom = equals + 1;
            continue;
        }
        const qsizetype valueStart = equals + 2;
        const qsizetype close = line.indexOf('"', valueStart);
        if (close < 0)
            return; // no quote left, so no later match can close either
        onAttribute(line.sliced(nameStart, equals - nameStart), line.sliced(valueStart, close - valueStart));
        matchFloor = searchFrom = close + 1;
    }
}

// The trimmed text after the first comma outside double quotes, unless that comma ends the line.
std::optional<QByteArrayView> titleOf(QByteArrayView line)
{
    // Jumps from quote pair to quote pair with memchr: entry lines are long and mostly quoted values.
    qsizetype comma = line.indexOf(',');
    for (qsizetype from = 0; comma >= 0;) {
        const qsizetype open = line.indexOf('"', from);
        if (open < 0 || comma < open) {
            if (comma + 1 == line.size())
                return std::nullopt;
            return line.sliced(comma + 1).trimmed();
        }
        const qsizetype close = line.indexOf('"', open + 1);
        if (close < 0)
            return std::nullopt; // the rest of the line lies inside quotes
        from = close + 1;
        if (comma < from)
            comma = line.indexOf(',', from);
    }
    return std::nullopt;
}

QByteArrayView schemeOf(QByteArrayView url)
{
    const qsizetype colon = url.indexOf(':');
    if (colon <= 0 || !isAsciiLetter(url[0]))
        return {};
    for (qsizetype i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return {};
    }
    return url.first(colon);
}

char16_t lowerAsciiUnit(QChar c)
{
    const char16_t unit = c.unicode();
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit - u'A' + u'a') : unit;
}

char16_t lowerAsciiUnit(char c)
{
    return char16_t(static_cast<unsigned char>(asciiLower(c)));
}

// Only ASCII letters fold: every word looked for is lower-case ASCII, so UTF-8 bytes and UTF-16
// units of the same text give the same answers.
template <class View>
bool startsWithWordAt(View text, qsizetype at, std::string_view word)
{
    for (size_t i = 0; i < word.size(); ++i) {
        if (lowerAsciiUnit(text[at + qsizetype(i)]) != char16_t(word[i]))
            return false;
    }
    return true;
}

template <class View>
bool containsWord(View text, std::string_view word)
{
    const qsizetype length = qsizetype(word.size());
    for (qsizetype at = 0; at + length <= text.size(); ++at) {
        if (startsWithWordAt(text, at, word))
            return true;
    }
    return false;
}

template <class View>
bool endsWithWord(View text, std::string_view word)
{
    const qsizetype length = qsizetype(word.size());
    return text.size() >= length && startsWithWordAt(text, text.size() - length, word);
}

template <class View>
bool isWord(View text, std::string_view word)
{
    return text.size() == qsizetype(word.size()) && startsWithWordAt(text, 0, word);
}

template <class View>
MediaType classify(View groupValue, View tvgId, View streamUrl)
{
    const View group = groupValue.trimmed();
    if (endsWithWord(streamUrl, ".mp4") || endsWithWord(streamUrl, ".mkv") || endsWithWord(streamUrl, ".avi"))
        return containsWord(group, "series") || containsWord(group, "episode") ? MediaType::series : MediaType::movie;
    if (isWord(group, "vod") || isWord(group, "video on demand"))
        return MediaType::movie;
    if (containsWord(group, "series") || containsWord(group, "serial") || containsWord(group, "tv show")
        || containsWord(tvgId, "series"))
        return MediaType::series;
    return MediaType::live;
}

bool isAsciiByte(char c)
{
    return (c & 0x80) == 0;
}

// On the playlist bytes, with no text made; a group edged by non-ASCII (maybe a Unicode space that
// the text form trims) is decided on its text.
MediaType classifyUtf8(QByteArrayView group, QByteArrayView tvgId, QByteArrayView streamUrl)
{
    const QByteArrayView trimmed = group.trimmed();
    if (!trimmed.isEmpty() && (!isAsciiByte(trimmed.front()) || !isAsciiByte(trimmed.back())))
        return classify(QStringView(QString::fromUtf8(group)), QStringView(QString::fromUtf8(tvgId)),
                        QStringView(QString::fromUtf8(streamUrl)));
    return classify(group, tvgId, streamUrl);
}

qsizetype countEntryPrefixes(QByteArrayView text)
{
    qsizetype count = 0;
    for (qsizetype at = text.indexOf('#'); at >= 0; at = text.indexOf('#', at + 1)) {
        if (text.sliced(at).startsWith(entryPrefix))
            ++count;
    }
    return count;
}

// What a chunk left out, summed over the chunks for one log line.
struct Drops
{
    qsizetype withoutStreamLine{0};
    qsizetype forScheme{0};
    QStringList schemes;

    void noteScheme(QByteArrayView scheme)
    {
        ++forScheme;
        addScheme(scheme.isEmpty() ? QStringLiteral("none")
                                   : QString::fromLatin1(scheme.first(std::min<qsizetype>(scheme.size(), 16))).toLower());
    }

    void add(const Drops &other)
    {
        withoutStreamLine += other.withoutStreamLine;
        forScheme += other.forScheme;
        for (const QString &scheme : other.schemes)
            addScheme(scheme);
    }

    void log() const
    {
        if (withoutStreamLine > 0)
            Log::info(
                lcAccounts(),
                QStringLiteral("[M3U] Skipped %1 entry lines without a stream line").arg(withoutStreamLine));
        if (forScheme > 0)
            Log::warning(
                lcAccounts(),
                QStringLiteral("[M3U] Dropped %1 entries whose stream is not http, https, rtmp, rtmps, "
                               "rtsp, udp or rtp (schemes: %2)")
                    .arg(forScheme)
                    .arg(schemes.join(QStringLiteral(", "))));
    }

private:
    void addScheme(const QString &scheme)
    {
        if (schemes.size() < reportedSchemesLimit && !schemes.contains(scheme))
            schemes.append(scheme);
    }
};

using Row = PlaylistEntryList::Row;

constexpr QByteArrayView userAgentOption("#EXTVLCOPT:http-user-agent=");
constexpr QByteArrayView referrerOption("#EXTVLCOPT:http-referrer=");

// The player options of the lines between an entry line and its stream line.
struct StreamOptions
{
    QByteArrayView userAgent;
    QByteArrayView referrer;

    void read(QByteArrayView line)
    {
        if (line.startsWith(userAgentOption))
            userAgent = line.sliced(userAgentOption.size()).trimmed();
        else if (line.startsWith(referrerOption))
            referrer = line.sliced(referrerOption.size()).trimmed();
    }
};

// The address of a stream line: a stray CR ends it like a line end, as no address holds one.
QByteArrayView streamAddress(QByteArrayView line)
{
    const qsizetype carriageReturn = line.indexOf('\r');
    return carriageReturn < 0 ? line : line.first(carriageReturn).trimmed();
}

class EntryBuilder
{
public:
    explicit EntryBuilder(const QByteArray &source) : m_source(source) {}

    std::optional<Row> build(QByteArrayView entryLine, QByteArrayView streamLine, const StreamOptions &options,
                             Drops &drops) const
    {
        const QByteArrayView streamUrl = streamAddress(streamLine);
        if (!M3uParser::isPlayableStreamScheme(streamUrl)) {
            drops.noteScheme(schemeOf(streamUrl));
            return std::nullopt;
        }
        // The attributes the entry reads, as last seen: a later one of the same name wins.
        std::optional<QByteArrayView> title;
        std::optional<QByteArrayView> group;
        std::optional<QByteArrayView> logo;
        std::optional<QByteArrayView> description;
        QByteArrayView tvgId;
        QByteArrayView userAgent;
        forEachAttribute(entryLine, [&](QByteArrayView name, QByteArrayView value) {
            if (name == QByteArrayView("group-title"))
                group = value;
            else if (name == QByteArrayView("tvg-logo"))
                logo = value;
            else if (name == QByteArrayView("tvg-id"))
                tvgId = value;
            else if (name == QByteArrayView("description"))
                description = value;
            else if (name == QByteArrayView("title"))
                title = value;
            else if (name == QByteArrayView("user-agent"))
                userAgent = value;
        });
        if (const std::optional<QByteArrayView> lineTitle = titleOf(entryLine))
            title = lineTitle;
        if (!options.userAgent.isEmpty())
            userAgent = options.userAgent;

        Row row;
        row.entryLineStart = span(entryLine).offset;
        row.title = span(title);
        row.streamUrl = span(streamUrl);
        row.logo = span(logo);
        row.category = span(group);
        row.description = span(description);
        row.userAgent = span(nonEmpty(userAgent));
        row.referrer = span(nonEmpty(options.referrer));
        row.type = classifyUtf8(group.value_or(QByteArrayView()), tvgId, streamUrl);
        return row;
    }

private:
    static std::optional<QByteArrayView> nonEmpty(QByteArrayView text)
    {
        return text.isEmpty() ? std::nullopt : std::optional(text);
    }

    TextSpan span(QByteArrayView piece) const { return TextSpan::of(m_source, piece); }
    TextSpan span(const std::optional<QByteArrayView> &piece) const { return piece ? span(*piece) : TextSpan{}; }

    const QByteArray &m_source;
};

// Writes the chunk's entries to out, which has room for one per entry line; returns how many.
qsizetype parseChunk(const QByteArray &source, QByteArrayView text, Row *out, Drops &drops)
{
    const EntryBuilder builder(source);
    qsizetype count = 0;
    QByteArrayView pendingEntryLine; // empty while none waits: entry lines are never empty
    StreamOptions options;
    qsizetype lineStart = 0;
    while (lineStart < text.size()) {
        qsizetype lineEnd = text.indexOf('\n', lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        const QByteArrayView line = text.sliced(lineStart, lineEnd - lineStart).trimmed();
        lineStart = lineEnd + 1;

        if (line.isEmpty())
            continue;
        if (line.startsWith(entryPrefix)) {
            // An entry line that met no stream line before this one gives no entry.
            if (!pendingEntryLine.isEmpty())
                ++drops.withoutStreamLine;
            pendingEntryLine = line;
            options = {};
        } else if (line.startsWith('#')) {
            if (!pendingEntryLine.isEmpty())
                options.read(line);
        } else if (!pendingEntryLine.isEmpty()) {
            if (std::optional<Row> row = builder.build(pendingEntryLine, line, options, drops))
                out[count++] = *row;
            pendingEntryLine = {};
        }
    }
    if (!pendingEntryLine.isEmpty())
        ++drops.withoutStreamLine;
    return count;
}

bool isTrimmedSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The first line start at or after from whose line is an entry line; text.size() when none is.
qsizetype nextEntryLineStart(QByteArrayView text, qsizetype from)
{
    for (qsizetype lineStart = from; lineStart < text.size();) {
        qsizetype at = lineStart;
        while (at < text.size() && isTrimmedSpace(text[at]))
            ++at;
        if (text.sliced(at).startsWith(entryPrefix))
            return lineStart;
        const qsizetype lineEnd = text.indexOf('\n', at);
        if (lineEnd < 0)
            break;
        lineStart = lineEnd + 1;
    }
    return text.size();
}

// Chunks that each begin with an entry line (but the first): an entry line never pairs with a
// stream line past the next entry line, so the chunks parse independently.
QList<QByteArrayView> splitAtEntryLines(QByteArrayView text, qsizetype wanted)
{
    QList<QByteArrayView> chunks;
    qsizetype start = 0;
    for (qsizetype i = 1; i < wanted && start < text.size(); ++i) {
        const qsizetype target = std::max(start + 1, text.size() * i / wanted);
        const qsizetype lineEnd = text.indexOf('\n', target - 1);
        if (lineEnd < 0)
            break;
        const qsizetype end = nextEntryLineStart(text, lineEnd + 1);
        chunks.append(text.sliced(start, end - start));
        start = end;
    }
    if (start < text.size() || chunks.isEmpty())
        chunks.append(text.sliced(start));
    return chunks;
}
} // namespace

namespace M3uParser {

PlaylistEntryList parseM3u(QByteArray utf8)
{
    if (utf8.size() > TextSpan::maxBufferSize) {
        Log::warning(
            lcAccounts(),
            QStringLiteral("[M3U] Skipped a playlist of %1 bytes: larger than 4 GiB").arg(utf8.size()));
        return {};
    }
    QByteArrayView text(utf8);
    if (text.startsWith(utf8Bom))
        text = text.sliced(utf8Bom.size());

    // A large playlist is parsed in chunks on several threads; a small one is not worth it.
    const qsizetype threads = std::clamp<qsizetype>(text.size() / minimumChunkBytes, 1, QThread::idealThreadCount());
    const QList<QByteArrayView> chunks = splitAtEntryLines(text, threads);

    // One slot per entry line, filled in place: no copy of a large list while it grows.
    QList<qsizetype> offsets;
    qsizetype slotCount = 0;
    for (const QByteArrayView chunk : chunks) {
        offsets.append(slotCount);
        slotCount += countEntryPrefixes(chunk);
    }
    QList<Row> rows(slotCount);
    Row *const out = rows.data();

    QList<Drops> drops(chunks.size());
    QList<qsizetype> counts(chunks.size());
    // Raw pointers: the threads write disjoint slots and never touch the lists themselves.
    Drops *const dropsOf = drops.data();
    qsizetype *const countOf = counts.data();
    const qsizetype *const offsetOf = offsets.constData();
    const QByteArray &source = utf8;
    Async::runInChunks(chunks.size(), [&](qsizetype i) {
        countOf[i] = parseChunk(source, chunks.at(i), out + offsetOf[i], dropsOf[i]);
    });

    Drops total;
    qsizetype filled = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        total.add(dropsOf[i]);
        if (filled != offsetOf[i])
            std::copy(out + offsetOf[i], out + offsetOf[i] + countOf[i], out + filled);
        filled += countOf[i];
    }
    rows.resize(filled);
    rows.squeeze();
    total.log();
    return PlaylistEntryList(std::move(utf8), std::move(rows));
}

QMap<QString, QString> parseExtinfAttributes(QByteArrayView line)
{
    QMap<QString, QString> attributes;
    forEachAttribute(line, [&](QByteArrayView name, QByteArrayView value) {
        attributes.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    });
    if (const std::optional<QByteArrayView> title = titleOf(line))
        attributes.insert(QStringLiteral("title"), QString::fromUtf8(*title));
    return attributes;
}

MediaType classifyMediaType(const QMap<QString, QString> &attributes, QStringView streamUrl)
{
    return classify(QStringView(attributes.value(QStringLiteral("group-title"))),
                    QStringView(attributes.value(QStringLiteral("tvg-id"))), streamUrl);
}

bool isPlayableStreamScheme(QByteArrayView streamUrl)
{
    const QByteArrayView scheme = schemeOf(streamUrl);
    if (scheme.isEmpty() || scheme.size() > longestSchemeLength)
        return false;
    std::array<char, longestSchemeLength> lower{};
    for (qsizetype i = 0; i < scheme.size(); ++i)
        lower[size_t(i)] = asciiLower(scheme[i]);
    const QByteArrayView lowered(lower.data(), scheme.size());
    return std::find(playableSchemes.begin(), playableSchemes.end(), lowered) != playableSchemes.end();
}

} // namespace M3uParser
