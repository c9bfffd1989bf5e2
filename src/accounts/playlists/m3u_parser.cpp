#include "accounts/playlists/m3u_parser.h"

#include "core/log/log.h"

#include <QFuture>
#include <QHash>
#include <QThread>
#include <QtConcurrent>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <exception>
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
// Below this a piece costs more to hand to a thread than to parse.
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

// Calls onAttribute(name, value) for each match of ([a-zA-Z0-9_-]+)="([^"]*)", left to right,
// without backtracking: a name is the run of name characters right before a `="`.
template <class OnAttribute>
void forEachAttribute(QByteArrayView line, OnAttribute &&onAttribute)
{
    qsizetype matchFloor = 0; // a name never reaches back into the previous match
    qsizetype searchFrom = 0;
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
    bool insideQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            insideQuotes = !insideQuotes;
        } else if (c == ',' && !insideQuotes) {
            if (i + 1 == line.size())
                return std::nullopt;
            return line.sliced(i + 1).trimmed();
        }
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

// Only ASCII letters fold: every word looked for is lower-case ASCII.
bool startsWithWordAt(QStringView text, qsizetype at, std::string_view word)
{
    for (size_t i = 0; i < word.size(); ++i) {
        if (lowerAsciiUnit(text[at + qsizetype(i)]) != char16_t(word[i]))
            return false;
    }
    return true;
}

bool containsWord(QStringView text, std::string_view word)
{
    const qsizetype length = qsizetype(word.size());
    for (qsizetype at = 0; at + length <= text.size(); ++at) {
        if (startsWithWordAt(text, at, word))
            return true;
    }
    return false;
}

bool endsWithWord(QStringView text, std::string_view word)
{
    const qsizetype length = qsizetype(word.size());
    return text.size() >= length && startsWithWordAt(text, text.size() - length, word);
}

bool isWord(QStringView text, std::string_view word)
{
    return text.size() == qsizetype(word.size()) && startsWithWordAt(text, 0, word);
}

MediaType classify(QStringView groupValue, QStringView tvgId, QStringView streamUrl)
{
    const QStringView group = groupValue.trimmed();
    if (endsWithWord(streamUrl, ".mp4") || endsWithWord(streamUrl, ".mkv") || endsWithWord(streamUrl, ".avi"))
        return containsWord(group, "series") || containsWord(group, "episode") ? MediaType::series : MediaType::movie;
    if (isWord(group, "vod") || isWord(group, "video on demand"))
        return MediaType::movie;
    if (containsWord(group, "series") || containsWord(group, "serial") || containsWord(group, "tv show")
        || containsWord(tvgId, "series"))
        return MediaType::series;
    return MediaType::live;
}

// Attribute names repeat on every line: one shared string per name keeps the maps small.
class NameTable
{
public:
    QString get(QByteArrayView name)
    {
        for (const auto &[bytes, text] : m_names) {
            if (bytes == name)
                return text;
        }
        QString text = QString::fromLatin1(name);
        if (m_names.size() < maxNames)
            m_names.append({name.toByteArray(), text});
        return text;
    }

private:
    static constexpr qsizetype maxNames = 32;
    QVarLengthArray<std::pair<QByteArray, QString>, maxNames> m_names;
};

// Group names repeat across many entries; shared strings save one copy per entry.
class GroupTable
{
public:
    QString get(QByteArrayView group)
    {
        // Raw data only for the look-up: no copy unless the group is new.
        const auto found = m_groups.constFind(QByteArray::fromRawData(group.data(), group.size()));
        if (found != m_groups.cend())
            return found.value();
        QString text = QString::fromUtf8(group);
        m_groups.insert(group.toByteArray(), text);
        return text;
    }

private:
    QHash<QByteArray, QString> m_groups;
};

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
            Log::info(QStringLiteral("[M3U] Skipped %1 entry lines without a stream line").arg(withoutStreamLine));
        if (forScheme > 0)
            Log::warning(QStringLiteral("[M3U] Dropped %1 entries whose stream is not http, https, rtmp, rtmps, "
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

class EntryBuilder
{
public:
    std::optional<PlaylistEntry> build(QByteArrayView entryLine, QByteArrayView streamLine, Drops &drops)
    {
        if (!M3uParser::isPlayableStreamScheme(streamLine)) {
            drops.noteScheme(schemeOf(streamLine));
            return std::nullopt;
        }
        const std::optional<QByteArrayView> titleBytes = titleOf(entryLine);
        const QString lineTitle = titleBytes ? QString::fromUtf8(*titleBytes) : QString();

        QMap<QString, QString> attributes;
        // The attributes the entry reads, as last seen: a later one of the same name wins.
        std::optional<QString> title;
        std::optional<QString> group;
        std::optional<QString> logo;
        std::optional<QString> description;
        QString tvgId;
        forEachAttribute(entryLine, [&](QByteArrayView name, QByteArrayView value) {
            QString text;
            if (name == QByteArrayView("group-title"))
                text = m_groups.get(value);
            else if (titleBytes && value == *titleBytes)
                text = lineTitle; // tvg-name usually repeats the title
            else
                text = QString::fromUtf8(value);
            if (name == QByteArrayView("group-title"))
                group = text;
            else if (name == QByteArrayView("tvg-logo"))
                logo = text;
            else if (name == QByteArrayView("tvg-id"))
                tvgId = text;
            else if (name == QByteArrayView("description"))
                description = text;
            else if (name == QByteArrayView("title"))
                title = text;
            attributes.insert(m_names.get(name), std::move(text));
        });
        if (titleBytes) {
            title = lineTitle;
            attributes.insert(m_titleKey, lineTitle);
        }

        QString streamUrl = QString::fromUtf8(streamLine);
        const MediaType type = classify(group ? QStringView(*group) : QStringView(), tvgId, streamUrl);
        return PlaylistEntry::create(group.value_or(m_defaultCategory), std::move(description), std::move(logo),
                                     std::move(attributes), std::move(streamUrl),
                                     std::move(title).value_or(m_unknownTitle), type);
    }

private:
    NameTable m_names;
    GroupTable m_groups;
    const QString m_titleKey{QStringLiteral("title")};
    const QString m_defaultCategory{QStringLiteral("M3U Playlist")};
    const QString m_unknownTitle{QStringLiteral("Unknown")};
};

// Writes the chunk's entries to out, which has room for one per entry line; returns how many.
qsizetype parseChunk(QByteArrayView text, PlaylistEntry *out, Drops &drops)
{
    EntryBuilder builder;
    qsizetype count = 0;
    QByteArrayView pendingEntryLine; // empty while none waits: entry lines are never empty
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
        } else if (line.startsWith('#')) {
            continue;
        } else if (!pendingEntryLine.isEmpty()) {
            if (std::optional<PlaylistEntry> entry = builder.build(pendingEntryLine, line, drops))
                out[count++] = std::move(*entry);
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

// Pieces that each begin with an entry line (but the first): an entry line never pairs with a
// stream line past the next entry line, so the pieces parse independently.
QList<QByteArrayView> splitAtEntryLines(QByteArrayView text, qsizetype pieces)
{
    QList<QByteArrayView> chunks;
    qsizetype start = 0;
    for (qsizetype i = 1; i < pieces && start < text.size(); ++i) {
        const qsizetype target = std::max(start + 1, text.size() * i / pieces);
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

QList<PlaylistEntry> parseM3u(QByteArrayView utf8)
{
    if (utf8.startsWith(utf8Bom))
        utf8 = utf8.sliced(utf8Bom.size());

    // A large playlist is parsed in pieces on several threads; a small one is not worth it.
    const qsizetype pieces = std::clamp<qsizetype>(utf8.size() / minimumChunkBytes, 1, QThread::idealThreadCount());
    const QList<QByteArrayView> chunks = splitAtEntryLines(utf8, pieces);

    // One slot per entry line, filled in place: no copy of a large list while it grows.
    QList<qsizetype> offsets;
    qsizetype slotCount = 0;
    for (const QByteArrayView chunk : chunks) {
        offsets.append(slotCount);
        slotCount += countEntryPrefixes(chunk);
    }
    QList<PlaylistEntry> entries(slotCount);
    PlaylistEntry *const out = entries.data();

    QList<Drops> drops(chunks.size());
    QList<qsizetype> counts(chunks.size());
    // Raw pointers: the threads write disjoint slots and never touch the lists themselves.
    Drops *const dropsOf = drops.data();
    qsizetype *const countOf = counts.data();
    const qsizetype *const offsetOf = offsets.constData();
    // Every piece must have ended before an error leaves this frame: they write into it.
    QList<QFuture<void>> running;
    std::exception_ptr failure;
    try {
        for (qsizetype i = 1; i < chunks.size(); ++i) {
            const QByteArrayView chunk = chunks.at(i);
            running.append(QtConcurrent::run([=] { countOf[i] = parseChunk(chunk, out + offsetOf[i], dropsOf[i]); }));
        }
        countOf[0] = parseChunk(chunks.at(0), out, dropsOf[0]);
    } catch (...) {
        failure = std::current_exception();
    }
    // A wait on a piece no pool thread has started runs it here, so this never starves the pool.
    for (QFuture<void> &piece : running) {
        try {
            piece.waitForFinished();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);

    Drops total;
    qsizetype filled = 0;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        total.add(dropsOf[i]);
        if (filled != offsetOf[i])
            std::move(out + offsetOf[i], out + offsetOf[i] + countOf[i], out + filled);
        filled += countOf[i];
    }
    entries.resize(filled);
    total.log();
    return entries;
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
    return classify(attributes.value(QStringLiteral("group-title")), attributes.value(QStringLiteral("tvg-id")),
                    streamUrl);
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
