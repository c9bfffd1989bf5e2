/*
 * Pins the exact addresses built from a server, a username, a password, a numeric id and either a
 * stored format or a container extension. The format decides the ending of live addresses, while
 * the extension text decides that of movies and episodes or replaces the whole address. Each test
 * runs once for each row of its _data partner and shares no state with the others.
 */
#include "accounts/streams/stream_urls.h"

#include <QTest>
#include <QUrl>

class TestStreamUrls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void liveAddresses_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("hls") << "http://tv.test:8080" << "joe" << "pw" << "HLS" << "http://tv.test:8080/live/joe/pw/42.m3u8";
        // The stored format is matched with its case: "HLS" gives .m3u8, while "hls" falls to .ts
        // like the other values here.
        QTest::newRow("lower-case hls is ts") << "http://tv.test" << "joe" << "pw" << "hls" << "http://tv.test/live/joe/pw/42.ts";
        QTest::newRow("mpeg-ts") << "http://tv.test" << "joe" << "pw" << "MPEG-TS" << "http://tv.test/live/joe/pw/42.ts";
        QTest::newRow("nothing stored") << "http://tv.test" << "joe" << "pw" << QString() << "http://tv.test/live/joe/pw/42.ts";
        // The server text is joined unchanged, so its slash and the one before "live" both stay.
        QTest::newRow("trailing slash kept") << "http://tv.test/" << "joe" << "pw" << QString() << "http://tv.test//live/joe/pw/42.ts";
        // The slash in the password becomes %2F and so adds no path segment. The percent sign is
        // encoded as well, which turns "%1" into "%251".
        QTest::newRow("special characters encoded")
            << "http://tv.test" << "jo e@x" << "p/w?#%1" << QString() << "http://tv.test/live/jo%20e%40x/p%2Fw%3F%23%251/42.ts";
    }

    // The path /live/joe/pw/42.ts has four slashes, and a server ending in one adds a fifth.
    void liveAddresses()
    {
        QFETCH(QString, server);
        QFETCH(QString, username);
        QFETCH(QString, password);
        QFETCH(QString, format);
        // Tests for null and not for empty, because QString() in the table stands for a format
        // that was never stored.
        const std::optional<QString> stored = format.isNull() ? std::nullopt : std::optional(format);
        const QString url = liveStreamUrl({server, username, password, {}}, 42, stored);
        QTEST(url, "expected");
        // Whatever the credentials hold, the path keeps its shape.
        QCOMPARE(QUrl(url).path(QUrl::FullyEncoded).count(QLatin1Char('/')), server.endsWith(QLatin1Char('/')) ? 5 : 4);
    }

    void containerExtension_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitals") << "MKV" << "mkv";
        // Pieces are split at commas and trimmed, and mkv wins from second place. Without a
        // preferred piece the first one is taken, as "webm,flv" shows.
        QTest::newRow("list with blanks prefers mkv") << " avi , mkv " << "mkv";
        QTest::newRow("no preferred piece") << "webm,flv" << "webm";
        QTest::newRow("comma between blanks") << " , " << "mp4";
        QTest::newRow("empty") << "" << "mp4";
        // A full address is trimmed and returned whole, not treated as an extension.
        QTest::newRow("full address") << " https://cdn.test/a.mp4 " << "https://cdn.test/a.mp4";
        // Text with path characters falls back to mp4, so an extension cannot alter the path it is
        // appended to.
        QTest::newRow("path characters refused") << "mp4/../../x" << "mp4";
        QTest::newRow("too long") << "abcdefghij" << "mp4";
    }

    void containerExtension()
    {
        QFETCH(QString, text);
        QTEST(chooseContainerExtension(text), "expected");
    }

    void movieAndEpisodeAddresses_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("movie");
        QTest::addColumn<QString>("episode");
        QTest::newRow("extension") << "mkv" << "http://tv.test/movie/joe/pw/7.mkv" << "http://tv.test/series/joe/pw/7.mkv";
        QTest::newRow("none") << "" << "http://tv.test/movie/joe/pw/7.mp4" << "http://tv.test/series/joe/pw/7.mp4";
        // An address in the extension field replaces the built one, so server, credentials and id
        // do not appear in the result.
        QTest::newRow("the item's own address")
            << "https://own.test/film.mp4" << "https://own.test/film.mp4" << "https://own.test/film.mp4";
        QTest::newRow("an address after a blank is no extension")
            << " http://evil/x" << "http://evil/x" << "http://evil/x";
        QTest::newRow("an address between tabs and a newline")
            << "\thttps://own.test/a.mkv\n" << "https://own.test/a.mkv" << "https://own.test/a.mkv";
    }

    void movieAndEpisodeAddresses()
    {
        QFETCH(QString, extension);
        const XtreamCredentials credentials{QStringLiteral("http://tv.test"), QStringLiteral("joe"), QStringLiteral("pw"), {}};
        QTEST(movieStreamUrl(credentials, 7, extension), "movie");
        QTEST(episodeStreamUrl(credentials, 7, extension), "episode");
    }
};

QTEST_GUILESS_MAIN(TestStreamUrls)
#include "test_stream_urls.moc"
