#include "accounts/playlists/m3u_loading.h"
#include "core/net/api_client.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"

#include <QCoroTask>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(FixtureResponse)

namespace {
const QByteArray playlist("#EXTM3U\n#EXTINF:-1 group-title=\"News\",One\nhttp://s.test/1.ts\n"
                          "#EXTINF:-1 group-title=\"Films\",Two\nhttp://s.test/2.mkv\n");
const QString urlError = QStringLiteral("Error parsing M3U from URL: ");
const QString fileError = QStringLiteral("Error parsing M3U from file: ");

QStringList titles(const PlaylistEntryList &entries)
{
    QStringList list;
    for (qsizetype i = 0; i < entries.size(); ++i)
        list.append(entries.title(i));
    return list;
}

std::unique_ptr<ApiClient> client;

PlaylistEntryList fromUrl(const QString &url)
{
    return QCoro::waitFor(M3uParser::parseM3uUrl(*client, url));
}

PlaylistEntryList fromFile(const QString &path)
{
    return QCoro::waitFor(M3uParser::parseM3uFile(path));
}
} // namespace

class TestM3uLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        client = std::make_unique<ApiClient>(BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {}),
                                             ApiTimeouts{2000ms, 2000ms});
        QVERIFY(m_server.start());
        m_server.route("GET", QStringLiteral("/list.m3u"), FixtureResponse{.body = playlist});
        m_server.route("GET", QStringLiteral("/missing.m3u"), FixtureResponse{.status = 404, .body = "not here"});
        m_server.route("GET", QStringLiteral("/empty.m3u"), FixtureResponse{});
        m_server.route("GET", QStringLiteral("/cut.m3u"), FixtureResponse{.body = playlist, .dropAfterBytes = 40});
    }

    void cleanupTestCase() { client.reset(); }
    void init() { SecretGuard::clearCaptured(); }

    void urlAnsweredWithAPlaylistGivesItsEntries()
    {
        const PlaylistEntryList entries = fromUrl(m_server.url(QStringLiteral("/list.m3u")).toString());
        QCOMPARE(titles(entries), (QStringList{"One", "Two"}));
        QCOMPARE(entries.type(1), MediaType::movie);
        QCOMPARE(m_server.requestCount(QStringLiteral("/list.m3u")), 1);
    }

    void urlWithoutAPlaylistGivesNothing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("logged");
        QTest::newRow("404") << "/missing.m3u" << false;
        QTest::newRow("200 without a body") << "/empty.m3u" << false;
        QTest::newRow("body cut short") << "/cut.m3u" << true;
    }

    void urlWithoutAPlaylistGivesNothing()
    {
        QFETCH(QString, path);
        QFETCH(bool, logged);
        QVERIFY(fromUrl(m_server.url(path).toString()).isEmpty());
        QCOMPARE(SecretGuard::anyLineContains(urlError), logged);
    }

    // A cut that the framing shows gives nothing; without a length a cut cannot be seen, and the log says so.
    void cutPlaylistsNeverLoadAsWholeOnes_data()
    {
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<bool>("mayBeIncomplete");
        using Cut = FixtureResponse::Cut;
        const qint64 firstEntry = playlist.indexOf("#EXTINF:-1 group-title=\"Films\"");
        QTest::newRow("with its length") << FixtureResponse{.body = playlist} << true << false;
        QTest::newRow("chunked") << FixtureResponse{.body = playlist, .chunked = true} << true << false;
        QTest::newRow("chunked, cut")
            << FixtureResponse{.body = playlist, .dropAfterBytes = firstEntry, .chunked = true} << false
            << false;
        QTest::newRow("reset before its length")
            << FixtureResponse{.body = playlist, .dropAfterBytes = firstEntry, .cut = Cut::reset} << false
            << false;
        QTest::newRow("no length") << FixtureResponse{.body = playlist, .unframed = true} << true << true;
        QTest::newRow("no length, reset part-way") << FixtureResponse{.body = playlist,
                                                                      .dropAfterBytes = firstEntry,
                                                                      .cut = Cut::reset,
                                                                      .unframed = true}
                                                   << true << true;
    }

    void cutPlaylistsNeverLoadAsWholeOnes()
    {
        QFETCH(FixtureResponse, response);
        QFETCH(bool, loads);
        QFETCH(bool, mayBeIncomplete);
        m_server.route("GET", QStringLiteral("/framing.m3u"), response);
        const PlaylistEntryList entries = fromUrl(m_server.url(QStringLiteral("/framing.m3u")).toString());
        QCOMPARE(!entries.isEmpty(), loads);
        QCOMPARE(SecretGuard::anyLineContains(urlError), !loads);
        QCOMPARE(SecretGuard::anyLineContains(QStringLiteral("M3U from URL may be incomplete")),
                 mayBeIncomplete);
    }

    void unreachableHostGivesNothingAndALogLine()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(fromUrl(QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(port)).isEmpty());
        QCOMPARE(SecretGuard::countLinesContaining(urlError), 1);
    }

    void fileIsReadAndParsed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("list.m3u8"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(playlist).replace("\n", "\r\n"));
        file.close();
        QCOMPARE(titles(fromFile(path)), (QStringList{"One", "Two"}));
        QVERIFY(!SecretGuard::anyLineContains(fileError));
    }

    void missingFileGivesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("logged");
        QTest::newRow("no such file") << "absent.m3u" << false;
        QTest::newRow("empty path") << "" << false;
        QTest::newRow("a folder") << "." << false;
    }

    void missingFileGivesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, logged);
        QTemporaryDir folder;
        QVERIFY(fromFile(name.isEmpty() ? QString() : folder.filePath(name)).isEmpty());
        QCOMPARE(SecretGuard::anyLineContains(fileError), logged);
    }

private:
    HttpFixtureServer m_server;
};

QTEST_GUILESS_MAIN(TestM3uLoading)
#include "test_m3u_loading.moc"
