#include "accounts/models/live_channel.h"
#include "accounts/playlists/m3u_parser.h"
#include "fixtures/secret_guard.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

using namespace M3uParser;

namespace {
QList<PlaylistEntry> records(const PlaylistEntryList &list)
{
    QList<PlaylistEntry> entries;
    for (qsizetype i = 0; i < list.size(); ++i)
        entries.append(list.at(i));
    return entries;
}

// "title | category | stream address" per entry, so a table row reads like the playlist.
QStringList summaries(const PlaylistEntryList &list)
{
    QStringList lines;
    for (qsizetype i = 0; i < list.size(); ++i)
        lines.append(list.title(i) + QStringLiteral(" | ") + list.category(i) + QStringLiteral(" | ") + list.streamUrl(i));
    return lines;
}

// The plain way, one record at a time: the text split at line feeds, each entry line's attributes
// read by parseExtinfAttributes and made into an entry by PlaylistEntry::create.
QList<PlaylistEntry> valuePath(const QByteArray &playlist)
{
    QList<PlaylistEntry> entries;
    const QList<QByteArray> lines =
        (playlist.startsWith("\xEF\xBB\xBF") ? playlist.mid(3) : playlist).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].trimmed().startsWith("#EXTINF:"))
            continue;
        const QMap<QString, QString> attributes = parseExtinfAttributes(lines[i].trimmed());
        std::optional<QString> optionUserAgent;
        std::optional<QString> referrer;
        const auto option = [](const QByteArray &line, const char *prefix) -> std::optional<QString> {
            const QByteArray value = line.mid(qstrlen(prefix)).trimmed();
            return line.startsWith(prefix) && !value.isEmpty() ? std::optional(QString::fromUtf8(value)) : std::nullopt;
        };
        qsizetype next = i + 1;
        while (next < lines.size() && (lines[next].trimmed().isEmpty() || lines[next].trimmed().startsWith('#'))
               && !lines[next].trimmed().startsWith("#EXTINF:")) {
            const QByteArray line = lines[next].trimmed();
            if (const auto agent = option(line, "#EXTVLCOPT:http-user-agent="))
                optionUserAgent = agent;
            if (const auto referer = option(line, "#EXTVLCOPT:http-referrer="))
                referrer = referer;
            ++next;
        }
        if (next == lines.size() || lines[next].trimmed().startsWith("#EXTINF:"))
            continue;
        i = next;
        const QByteArray address = lines[next].split('\r').first().trimmed();
        if (!isPlayableStreamScheme(address))
            continue;
        const QString url = QString::fromUtf8(address);
        const auto optional = [&](const char *key) {
            const QString name = QString::fromLatin1(key);
            return attributes.contains(name) ? std::optional(attributes.value(name)) : std::nullopt;
        };
        PlaylistEntry entry = PlaylistEntry::create(
            attributes.value(QStringLiteral("group-title"), QStringLiteral("M3U Playlist")), optional("description"),
            optional("tvg-logo"), attributes, url, attributes.value(QStringLiteral("title"), QStringLiteral("Unknown")),
            classifyMediaType(attributes, url));
        entry.userAgent = optionUserAgent ? optionUserAgent : optional("user-agent");
        if (entry.userAgent && entry.userAgent->isEmpty())
            entry.userAgent.reset();
        entry.referrer = referrer;
        entries.append(entry);
    }
    return entries;
}

// Every field, not only the id that equality looks at.
QString fields(const PlaylistEntry &entry)
{
    return QString::fromUtf8(QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact)) + QStringLiteral(" ua=")
           + entry.userAgent.value_or(QStringLiteral("-")) + QStringLiteral(" referrer=")
           + entry.referrer.value_or(QStringLiteral("-"));
}

QStringList fieldsOf(const QList<PlaylistEntry> &entries)
{
    QStringList all;
    for (const PlaylistEntry &entry : entries)
        all.append(fields(entry));
    return all;
}

// The row accessors a list view reads must tell what the record holds.
bool rowsMatchRecords(const PlaylistEntryList &list)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const PlaylistEntry entry = list.at(i);
        if (list.id(i) != entry.id || list.title(i) != entry.title || list.streamUrl(i) != entry.streamUrl
            || list.logo(i) != entry.logo || list.category(i) != entry.category || list.type(i) != entry.type)
            return false;
    }
    return true;
}

QStringList pairs(const QMap<QString, QString> &map)
{
    QStringList lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        lines.append(it.key() + QLatin1Char('=') + it.value());
    return lines;
}

QMap<QString, QString> attributes(const QString &group, const QString &tvgId)
{
    QMap<QString, QString> map;
    if (!group.isNull())
        map.insert(QStringLiteral("group-title"), group);
    if (!tvgId.isNull())
        map.insert(QStringLiteral("tvg-id"), tvgId);
    return map;
}
} // namespace

class TestM3uParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }
    void init() { SecretGuard::clearCaptured(); }

    void parsesRealWorldShapes_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("attributes, blank and directive lines before the stream")
            << QByteArray("#EXTM3U\n#EXTINF:-1 tvg-id=\"bbc1.uk\" tvg-logo=\"http://img.test/bbc1.png\" "
                          "group-title=\"News\",BBC One\n\n#EXTVLCOPT:http-user-agent=Box\nhttp://s.test/1.ts\n")
            << QStringList{"BBC One | News | http://s.test/1.ts"};
        QTest::newRow("comma inside a quoted attribute")
            << QByteArray("#EXTINF:-1 group-title=\"News, Sport\" tvg-name=\"A,B\",BBC One, HD\nhttp://s.test/1\n")
            << QStringList{"BBC One, HD | News, Sport | http://s.test/1"};
        QTest::newRow("CRLF line ends")
            << QByteArray("#EXTM3U\r\n#EXTINF:-1 group-title=\"News\",One\r\nhttp://s.test/1\r\n"
                          "#EXTINF:-1,Two\r\n\r\nhttp://s.test/2\r\n")
            << QStringList{"One | News | http://s.test/1", "Two | M3U Playlist | http://s.test/2"};
        QTest::newRow("byte order mark before the header")
            << QByteArray("\xEF\xBB\xBF#EXTM3U\n#EXTINF:-1,One\nhttp://s.test/1\n")
            << QStringList{"One | M3U Playlist | http://s.test/1"};
        QTest::newRow("byte order mark right before an entry, no header")
            << QByteArray("\xEF\xBB\xBF#EXTINF:-1,One\nhttp://s.test/1\n")
            << QStringList{"One | M3U Playlist | http://s.test/1"};
        QTest::newRow("attributes without quotes are not read, the title still is")
            << QByteArray("#EXTINF:-1 tvg-id=bbc1 group-title=News,BBC One\nhttp://s.test/1\n")
            << QStringList{"BBC One | M3U Playlist | http://s.test/1"};
        QTest::newRow("#EXTGRP between entry and stream")
            << QByteArray("#EXTINF:-1,One\n#EXTGRP:Movies\nhttp://s.test/1\n")
            << QStringList{"One | M3U Playlist | http://s.test/1"};
        QTest::newRow("entry without a stream line does not take the next entry's")
            << QByteArray("#EXTINF:-1,Lost\n#EXTINF:-1 group-title=\"G\",Kept\nhttp://s.test/kept\n")
            << QStringList{"Kept | G | http://s.test/kept"};
        QTest::newRow("last entry without a final newline")
            << QByteArray("#EXTINF:-1,One\nhttp://s.test/1\n#EXTINF:-1,Last\nhttp://s.test/last")
            << QStringList{"One | M3U Playlist | http://s.test/1", "Last | M3U Playlist | http://s.test/last"};
        QTest::newRow("entry line at the very end gives nothing")
            << QByteArray("#EXTINF:-1,One\nhttp://s.test/1\n#EXTINF:-1,Two")
            << QStringList{"One | M3U Playlist | http://s.test/1"};
        QTest::newRow("malformed UTF-8 is replaced")
            << QByteArray("#EXTINF:-1 group-title=\"Caf\xE9\",Cha\xEEne \xD9\x82\xD9\x86\xD8\xA7\xD8\xA9\n"
                          "http://s.test/\xFF\n")
            << QStringList{QString::fromUtf8("Cha\xEF\xBF\xBDne \xD9\x82\xD9\x86\xD8\xA7\xD8\xA9 | Caf\xEF\xBF\xBD | "
                                             "http://s.test/\xEF\xBF\xBD")};
        QTest::newRow("stream lines without an entry line are ignored")
            << QByteArray("http://s.test/orphan\n#EXTINF:-1,One\nhttp://s.test/1\nhttp://s.test/extra\n")
            << QStringList{"One | M3U Playlist | http://s.test/1"};
        QTest::newRow("indented lines and trailing spaces")
            << QByteArray("  #EXTINF:-1 group-title=\" News \",  One  \n\t http://s.test/1 \t\n")
            << QStringList{"One |  News  | http://s.test/1"};
        QTest::newRow("lower-case #extinf is not an entry line")
            << QByteArray("#extinf:-1,One\nhttp://s.test/1\n") << QStringList{};
        QTest::newRow("nothing after the comma") << QByteArray("#EXTINF:-1,\nhttp://s.test/1\n")
                                                 << QStringList{"Unknown | M3U Playlist | http://s.test/1"};
        QTest::newRow("a title attribute stands in for a missing title")
            << QByteArray("#EXTINF:-1 title=\"From attribute\"\nhttp://s.test/1\n")
            << QStringList{"From attribute | M3U Playlist | http://s.test/1"};
        QTest::newRow("schemes other than the player's are dropped")
            << QByteArray("#EXTINF:-1,File\nfile:///etc/passwd\n#EXTINF:-1,Script\njavascript:alert(1)\n"
                          "#EXTINF:-1,Drive\nC:\\videos\\a.mp4\n#EXTINF:-1,Relative\nvideos/a.mp4\n"
                          "#EXTINF:-1,Camera\nrtsp://cam.test/1\n#EXTINF:-1,Multicast\nUDP://@239.0.0.1:1234\n"
                          "#EXTINF:-1,Secure\nHTTPS://s.test/1\n#EXTINF:-1,Flash\nrtmps://s.test/live\n")
            << QStringList{"Camera | M3U Playlist | rtsp://cam.test/1",
                           "Multicast | M3U Playlist | UDP://@239.0.0.1:1234",
                           "Secure | M3U Playlist | HTTPS://s.test/1", "Flash | M3U Playlist | rtmps://s.test/live"};
        QTest::newRow("duration glued to the first attribute")
            << QByteArray("#EXTINF:-1group-title=\"News\" tvg-logo=\"http://img.test/1.png\",One\nhttp://s.test/1\n"
                          "#EXTINF:0.5tvg-id=\"two\"group-title=\"Films\",Two\nhttp://s.test/2\n")
            << QStringList{"One | News | http://s.test/1", "Two | Films | http://s.test/2"};
        QTest::newRow("a stray CR inside a stream line ends the address")
            << QByteArray("#EXTINF:-1,One\nhttp://s.test/1.ts\r  \rjunk\n#EXTINF:-1,Two\nhttp://s.test/2.ts \r\n")
            << QStringList{"One | M3U Playlist | http://s.test/1.ts", "Two | M3U Playlist | http://s.test/2.ts"};
        QTest::newRow("non-Latin text, empty values and a long title")
            << QByteArray("#EXTINF:-1 tvg-id=\"\" tvg-logo=\"\" group-title=\"\xD8\xA3\xD8\xAE\xD8\xA8\xD8\xA7\xD8\xB1\","
                          + QByteArray(100000, 'T') + "\nhttp://s.test/\xE4\xB8\xAD\n"
                          "#EXTINF:-1 group-title=\"\xC2\xA0VOD\xC2\xA0\",\xF0\x9F\x93\xBA\nhttp://s.test/v\n")
            << QStringList{QString(100000, QLatin1Char('T')) + QString::fromUtf8(" | \xD8\xA3\xD8\xAE\xD8\xA8\xD8\xA7\xD8\xB1 | http://s.test/\xE4\xB8\xAD"),
                           QString::fromUtf8("\xF0\x9F\x93\xBA | \xC2\xA0VOD\xC2\xA0 | http://s.test/v")};
        QTest::newRow("empty text") << QByteArray() << QStringList{};
        QTest::newRow("header only") << QByteArray("#EXTM3U\n") << QStringList{};
    }

    void parsesRealWorldShapes()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QStringList, expected);
        const PlaylistEntryList list = parseM3u(playlist);
        QCOMPARE(summaries(list), expected);
        // The compact list and the plain record-by-record way give the same records, field by field.
        QCOMPARE(fieldsOf(records(list)), fieldsOf(valuePath(playlist)));
        QVERIFY(rowsMatchRecords(list));
    }

    void entryCarriesLogoTypeAndEveryAttribute()
    {
        const QList<PlaylistEntry> entries = records(parseM3u(
            "#EXTINF:-1 tvg-id=\"bbc1.uk\" tvg-logo=\"http://img.test/bbc1.png\" group-title=\"News\" "
            "description=\"Flagship\",BBC One\nhttp://s.test/1.ts\n#EXTINF:-1 group-title=\"Films\",Film\n"
            "http://s.test/film.mkv\n"));
        QCOMPARE(entries.size(), 2);
        const PlaylistEntry &live = entries[0];
        QCOMPARE(live.type, MediaType::live);
        QCOMPARE(live.logo, std::optional<QString>(QStringLiteral("http://img.test/bbc1.png")));
        QCOMPARE(live.description, std::optional<QString>(QStringLiteral("Flagship")));
        QVERIFY(!live.durationSecs);
        QCOMPARE(pairs(live.rawData), (QStringList{"description=Flagship", "group-title=News", "title=BBC One",
                                                   "tvg-id=bbc1.uk", "tvg-logo=http://img.test/bbc1.png"}));
        QCOMPARE(entries[1].type, MediaType::movie);
        QVERIFY(!entries[1].logo);
        QVERIFY(!entries[1].description);
    }

    void idsAreStableAcrossParses()
    {
        const QByteArray playlist("#EXTINF:-1 group-title=\"A\",One\nhttp://s.test/1\n"
                                  "#EXTINF:-1 group-title=\"B\",One\nhttp://s.test/1\n"
                                  "#EXTINF:-1 group-title=\"A\",Two\nhttp://s.test/1\n");
        const QList<PlaylistEntry> first = records(parseM3u(playlist));
        const QList<PlaylistEntry> second = records(parseM3u(QByteArray("#EXTM3U\r\n") + QByteArray(playlist).replace("\n", "\r\n")));
        QCOMPARE(first.size(), 3);
        QStringList firstIds;
        QStringList secondIds;
        for (qsizetype i = 0; i < first.size(); ++i) {
            firstIds.append(first[i].id);
            secondIds.append(second[i].id);
        }
        QCOMPARE(secondIds, firstIds);
        // Group and title are part of the identity.
        QCOMPARE(QSet<QString>(firstIds.cbegin(), firstIds.cend()).size(), 3);
    }

    void droppedSchemesAreLoggedWithoutTheAddress()
    {
        SecretGuard::watch(QStringLiteral("hidden-token"));
        const PlaylistEntryList entries = parseM3u("#EXTINF:-1,A\nfile:///home/u/hidden-token.ts\n"
                                                      "#EXTINF:-1,B\nftp://u:hidden-token@s.test/b\n"
                                                      "#EXTINF:-1,C\nFILE:///c\n#EXTINF:-1,D\nhttp://s.test/d\n");
        SecretGuard::unwatchAll();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(SecretGuard::countLinesContaining(QStringLiteral("[M3U] Dropped 3 entries")), 1);
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("(schemes: file, ftp)")));
    }

    void largePlaylistParsesLikeItsLines()
    {
        // Large enough to be parsed in pieces; every shape recurs, and the padding moves the
        // piece borders onto each kind of line in turn.
        QByteArray body;
        QStringList expected;
        for (int i = 0; body.size() < 3 * 1024 * 1024; ++i) {
            const QByteArray n = QByteArray::number(i);
            switch (i % 5) {
            case 0:
                body += "#EXTINF:-1 group-title=\"G" + n + "\",T" + n + "\nhttp://s.test/" + n + "\n";
                expected.append("T" + n + " | G" + n + " | http://s.test/" + n);
                break;
            case 1:
                body += "#EXTINF:-1,Lost" + n + "\n";
                break;
            case 2:
                body += "  \t#EXTINF:-1,T" + n + "\r\n\r\n#EXTVLCOPT:x\r\n  http://s.test/" + n + "\r\n";
                expected.append("T" + n + " | M3U Playlist | http://s.test/" + n);
                break;
            case 3:
                body += "http://s.test/orphan" + n + "\n";
                break;
            default:
                body += "#EXTINF:-1,Bad" + n + "\nfile:///x" + n + "\n";
            }
        }
        for (int padding = 0; padding < 10; ++padding) {
            const QByteArray text = "#EXTM3U\n" + QByteArray(padding * 23, ' ') + "\n" + body;
            const PlaylistEntryList list = parseM3u(text);
            QCOMPARE(summaries(list), expected);
            if (padding == 0) {
                // Ids across the piece borders, as the plain way makes them.
                QStringList ids;
                for (qsizetype i = 0; i < list.size(); ++i)
                    ids.append(list.id(i));
                QStringList plainIds;
                for (const PlaylistEntry &entry : valuePath(text))
                    plainIds.append(entry.id);
                QCOMPARE(ids, plainIds);
            }
        }
    }

    void survivesArbitraryBytes()
    {
        // Pieces of real lines glued at random, with stray quotes, NULs and invalid UTF-8.
        const QList<QByteArray> pieces{"#EXTINF:", "-1 ", "tvg-id=\"", "\"", ",", "=\"", "\n", "\r\n", "#",
                                       "http://s.test/", "\xFF\xFE", QByteArray(1, '\0'), "group-title=\"G", " "};
        QRandomGenerator random(7);
        for (int round = 0; round < 200; ++round) {
            QByteArray text;
            const int count = int(random.bounded(200));
            for (int i = 0; i < count; ++i)
                text += pieces[random.bounded(pieces.size())];
            for (const PlaylistEntry &entry : records(parseM3u(text))) {
                QVERIFY(entry.streamUrl.startsWith(QStringLiteral("http://s.test/")));
                QVERIFY(!entry.id.isEmpty());
            }
        }
    }

    void keepsTheStreamHeadersOfAnEntry_data()
    {
        QTest::addColumn<QByteArray>("playlist");
        QTest::addColumn<QStringList>("expected"); // "user agent | referrer" per entry, "-" for none

        QTest::newRow("player options between the entry and its stream")
            << QByteArray("#EXTINF:-1,One\n#EXTVLCOPT:http-user-agent=Box/1.0 (Linux)\n"
                          "#EXTVLCOPT:http-referrer= http://portal.test/ \r\nhttp://s.test/1\n")
            << QStringList{"Box/1.0 (Linux) | http://portal.test/"};
        QTest::newRow("a user-agent attribute")
            << QByteArray("#EXTINF:-1 user-agent=\"Inline/2\",One\nhttp://s.test/1\n") << QStringList{"Inline/2 | -"};
        QTest::newRow("the player option wins over the attribute")
            << QByteArray("#EXTINF:-1 user-agent=\"Inline/2\",One\n#EXTVLCOPT:http-user-agent=Option/3\nhttp://s.test/1\n")
            << QStringList{"Option/3 | -"};
        QTest::newRow("empty values are none")
            << QByteArray("#EXTINF:-1 user-agent=\"\",One\n#EXTVLCOPT:http-referrer=\nhttp://s.test/1\n")
            << QStringList{"- | -"};
        QTest::newRow("options stay with their own entry")
            << QByteArray("#EXTINF:-1,One\n#EXTVLCOPT:http-user-agent=First\nhttp://s.test/1\n"
                          "#EXTVLCOPT:http-user-agent=Stray\n#EXTINF:-1,Two\nhttp://s.test/2\n")
            << QStringList{"First | -", "- | -"};
        QTest::newRow("other player options are not headers")
            << QByteArray("#EXTINF:-1,One\n#EXTVLCOPT:network-caching=1000\n#EXTVLCOPT:http-user-agent-x=No\nhttp://s.test/1\n")
            << QStringList{"- | -"};
    }

    void keepsTheStreamHeadersOfAnEntry()
    {
        QFETCH(QByteArray, playlist);
        QFETCH(QStringList, expected);
        QStringList seen;
        for (const PlaylistEntry &entry : records(parseM3u(playlist))) {
            seen.append(entry.userAgent.value_or(QStringLiteral("-")) + QStringLiteral(" | ")
                        + entry.referrer.value_or(QStringLiteral("-")));
            // The channel made from the entry asks for the same headers.
            const LiveChannel channel = channelFromPlaylistEntry(entry);
            QCOMPARE(channel.userAgent, entry.userAgent);
            QCOMPARE(channel.referrer, entry.referrer);
        }
        QCOMPARE(seen, expected);
    }

    void readsExtinfAttributes_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("any order") << QByteArray("#EXTINF:-1 group-title=\"G\" tvg-id=\"i\" tvg-logo=\"l\",T")
                                   << QStringList{"group-title=G", "title=T", "tvg-id=i", "tvg-logo=l"};
        QTest::newRow("later attribute of the same name wins")
            << QByteArray("#EXTINF:-1 tvg-id=\"first\" tvg-id=\"second\",T") << QStringList{"title=T", "tvg-id=second"};
        QTest::newRow("title after the comma replaces a title attribute")
            << QByteArray("#EXTINF:-1 title=\"Attr\",Comma") << QStringList{"title=Comma"};
        QTest::newRow("comma as the last character gives no title")
            << QByteArray("#EXTINF:-1 tvg-id=\"i\",") << QStringList{"tvg-id=i"};
        QTest::newRow("no comma at all") << QByteArray("#EXTINF:-1 tvg-id=\"i\"") << QStringList{"tvg-id=i"};
        QTest::newRow("empty value and every name character")
            << QByteArray("#EXTINF:-1 tvg-logo=\"\" a_B-9=\"v\",T") << QStringList{"a_B-9=v", "title=T", "tvg-logo="};
        QTest::newRow("unclosed quote hides the comma") << QByteArray("#EXTINF:-1 tvg-id=\"abc,Title")
                                                        << QStringList{};
        QTest::newRow("stray quote inside a value")
            << QByteArray("#EXTINF:-1 tvg-name=\"A \"B\" C\",T") << QStringList{"title=T", "tvg-name=A "};
        QTest::newRow("title is trimmed") << QByteArray("#EXTINF:-1,   Spaced Title \t")
                                          << QStringList{"title=Spaced Title"};
        QTest::newRow("name=value pairs in the title are read too")
            << QByteArray("#EXTINF:-1,Show a=\"b\"") << QStringList{"a=b", "title=Show a=\"b\""};
        QTest::newRow("names start after the duration")
            << QByteArray("#EXTINF:-1group-title=\"G\",T") << QStringList{"group-title=G", "title=T"};
        QTest::newRow("names start after a fractional duration")
            << QByteArray("#EXTINF: 12.5tvg-id=\"i\"") << QStringList{"tvg-id=i"};
        QTest::newRow("equals-quote without a name") << QByteArray("#EXTINF:-1 =\"x\" k=\"v\",T")
                                                     << QStringList{"k=v", "title=T"};
    }

    void readsExtinfAttributes()
    {
        QFETCH(QByteArray, line);
        QFETCH(QStringList, expected);
        QCOMPARE(pairs(parseExtinfAttributes(line)), expected);
    }

    void classifiesMediaType_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("tvgId");
        QTest::addColumn<QString>("url");
        QTest::addColumn<MediaType>("expected");

        const QString none;
        QTest::newRow(".MKV in capitals, TV Series") << "TV Series" << none << "http://s.test/a/EP1.MKV" << MediaType::series;
        QTest::newRow(".mkv, Films") << "Films" << none << "http://s.test/a/film.mkv" << MediaType::movie;
        QTest::newRow(".avi, Episodes") << "Episodes" << none << "http://s.test/e.avi" << MediaType::series;
        QTest::newRow(".mp4 without a group") << none << none << "http://s.test/m.mp4" << MediaType::movie;
        QTest::newRow("query after .mp4 is not a file end")
            << "Films" << none << "http://s.test/m.mp4?token=1" << MediaType::live;
        QTest::newRow(".m3u8, VOD") << "VOD" << none << "http://s.test/v.m3u8" << MediaType::movie;
        QTest::newRow("vod in any case, padded") << "  vOd " << none << "http://s.test/v" << MediaType::movie;
        QTest::newRow("Video On Demand") << "Video On Demand" << none << "http://s.test/v" << MediaType::movie;
        QTest::newRow("vod is an exact match") << "VOD Extra" << none << "http://s.test/v" << MediaType::live;
        QTest::newRow("VOD Series") << "VOD Series" << none << "http://s.test/v" << MediaType::series;
        QTest::newRow("Serial") << "Serial Dramas" << none << "http://s.test/v" << MediaType::series;
        QTest::newRow("TV Shows") << "TV Shows" << none << "http://s.test/v" << MediaType::series;
        QTest::newRow("Sport with a series tvg-id") << "Sport" << "Cup.SERIES.2024" << "http://s.test/v.ts"
                                                    << MediaType::series;
        QTest::newRow("Sport alone") << "Sport" << none << "http://s.test/v.ts" << MediaType::live;
        QTest::newRow("nothing at all") << none << none << "http://s.test/v" << MediaType::live;
    }

    void classifiesMediaType()
    {
        QFETCH(QString, group);
        QFETCH(QString, tvgId);
        QFETCH(QString, url);
        QFETCH(MediaType, expected);
        QCOMPARE(classifyMediaType(attributes(group, tvgId), url), expected);
    }
};

QTEST_GUILESS_MAIN(TestM3uParser)
#include "test_m3u_parser.moc"
