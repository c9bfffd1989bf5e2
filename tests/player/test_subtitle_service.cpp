/*
 * Drives the subtitle service against a local HTTP server that plays the part of its remote hosts,
 * with a clock the tests can move. A search goes to the OpenSubtitles API when the account is
 * complete and otherwise reads the film pages; a download tries several sources in turn and saves
 * the first usable file. init() empties the credential store, the recorded requests and the
 * captured log, then builds a new service, so tests store credentials and set routes afterwards.
 * The transfer test also joins the service to a subtitle controller and an mpv engine to see what
 * the player finally applies.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"

#include "core/navigation/ui_message.h"
#include "core/net/api_client.h"
#include "core/storage/preferences.h"
#include "player/settings/subtitle_choices.h"
#include "player/subtitles/opensubtitles_credential_store.h"
#include "player/subtitles/subtitle_controller.h"
#include "player/subtitles/subtitle_service.h"

#include <QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <memory>

using namespace std::chrono_literals;

// Lets a whole server answer be a QTest table column, as onlyAWholeTransferIsApplied_data needs.
Q_DECLARE_METATYPE(FixtureResponse)

namespace {
const QString apiKey = QStringLiteral("api-key-3f9c");
const QString username = QStringLiteral("subtitle-user");
// The inner and trailing spaces are deliberate test input: the stored and the sent password must
// keep them both.
const QString password = QStringLiteral("pass word-7d1e ");
const QString token = QStringLiteral("token-81af");
const QString linkSignature = QStringLiteral("sig-5be2a9");

// "مرحبا" in Windows-1256, followed by a line break: not valid UTF-8.
const QByteArray arabic1256 = QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\n\xe3\xd1\xcd\xc8\xc7\r\n");

// Builds a real archive with libzip in a temporary folder and returns its bytes; the folder goes
// away on return. Entry order is kept, which the rows with two entries rely on.
QByteArray zipOf(const QList<std::pair<QString, QByteArray>> &entries)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("a.zip")).toUtf8();
    int error = 0;
    zip_t *archive = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    Q_ASSERT(archive);
    // Each buffer must live until zip_close writes the archive.
    QList<QByteArray> kept;
    for (const auto &[name, bytes] : entries) {
        kept.append(bytes);
        // libzip stores the pointer without copying, and the final 0 tells it not to free the
        // buffer. Growing the list moves the QByteArray handles but not their heap data, so
        // earlier pointers stay valid.
        zip_source_t *source = zip_source_buffer(archive, kept.last().constData(), zip_uint64_t(kept.last().size()), 0);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    }
    // Closing is what reads the buffers and writes the archive, so the file can be read back only
    // after it.
    zip_close(archive);
    QFile file(QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The status can be changed for error answers; the body stays compact JSON with the matching
// content type.
FixtureResponse jsonAnswer(const QJsonObject &object, int status = 200)
{
    return FixtureResponse{.status = status, .body = json(object), .headers = {{"Content-Type", "application/json"}}};
}

// The file id sits inside the "files" list and differs from the item's own id, so a test can tell
// which of the two was read.
QJsonObject openSubtitlesItem(const QString &id, const QString &release, int fileId, double rating)
{
    return QJsonObject{{"id", id},
                       {"attributes", QJsonObject{{"language", "en"},
                                                  {"release", release},
                                                  {"download_count", 12},
                                                  {"ratings", rating},
                                                  {"files", QJsonArray{QJsonObject{{"file_id", fileId}}}}}}};
}

QByteArray ytsRow(int id, const QString &language, const QString &release, const QString &rating = QStringLiteral("7.5"))
{
    // Placeholders are filled by number, not by position: arg(id) replaces both %1, then the
    // three-argument arg fills %2, %3 and %4 in a single pass, so a percent sign in a release name
    // is not taken for a placeholder.
    return QStringLiteral("<tr data-id=\"%1\">\n<td><span class=\"label label-success\">%4</span></td>\n"
                          "<td><span class=\"sub-lang\">%2</span></td>\n"
                          "<td><a href=\"/subtitles/film-%1\"><span class=\"text-muted\">subtitle</span> %3</a></td></tr>\n")
        .arg(id)
        .arg(language, release, rating)
        .toUtf8();
}

// A subtitle file of a few kilobytes.
QByteArray subtitleFile()
{
    QByteArray file;
    // Cue times start at 10 + line seconds, so they run from 11 to 50: two digits throughout and
    // below 60, with no padding or minute carry needed.
    for (int line = 1; line <= 40; ++line)
        file += QByteArray::number(line) + "\n00:00:" + QByteArray::number(10 + line) + ",000 --> 00:00:" +
                QByteArray::number(10 + line) + ",900\nLine number " + QByteArray::number(line) + " of the film\n\n";
    return file;
}

QByteArray filmPage(const QByteArray &rows)
{
    return "<html><body><table>" + rows + "</table></body></html>";
}
} // namespace

class TestSubtitleService : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_server;
    QTemporaryDir m_files;
    std::unique_ptr<SecureStore> m_secure;
    // Stands in for the current time. The service gets a lambda that reads this member, so
    // assigning to it moves the service's time without a rebuild.
    QDateTime m_now{QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC)};
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    // Declared after the client and the secure store, so it is destroyed before them.
    std::unique_ptr<SubtitleService> m_service;
    SubtitleTimeouts m_timeouts{};

    SubtitleHosts hosts() const
    {
        const QUrl base = m_server.url(QStringLiteral("/"));
        // The hosts share one base address, so tests tell the sources apart by path: /api/v1/ for
        // the API, /search/ and /movie-imdb/ for the film pages.
        return SubtitleHosts{base, base, base, base};
    }

    // Replaces the service, and with it any login token it had kept. Signal spies must be attached
    // after this call, and m_timeouts must be set before it, because the options are handed over
    // here.
    void makeService()
    {
        m_service = std::make_unique<SubtitleService>(m_client, SubtitleService::Options{
            .hosts = hosts(),
            .timeouts = m_timeouts,
            .credentials = OpenSubtitlesCredentialStore(*m_secure),
            .files = SubtitleFileStore(m_files.filePath(QStringLiteral("subtitles"))),
            .now = [this] { return m_now; },
        });
    }

    // Clears first, then writes the values that are not null. A null string leaves a value absent,
    // while an empty one is really stored as empty. A failing QVERIFY here marks the test as
    // failed but returns from this helper alone.
    void storeCredentials(const QString &key, const QString &user, const QString &pass)
    {
        const OpenSubtitlesCredentialStore store(*m_secure);
        QVERIFY(QCoro::waitFor(store.clearAll()));
        if (!key.isNull())
            QVERIFY(QCoro::waitFor(store.saveApiKey(key)));
        if (!user.isNull())
            QVERIFY(QCoro::waitFor(store.saveUsername(user)));
        if (!pass.isNull())
            QVERIFY(QCoro::waitFor(store.savePassword(pass)));
    }

    // Counts by path prefix, since requests to the film pages are recorded by the same server.
    int apiRequests() const
    {
        int count = 0;
        for (const RecordedRequest &request : m_server.requests())
            count += request.path.startsWith(QLatin1String("/api/")) ? 1 : 0;
        return count;
    }

    QList<SubtitleSearchResult> search(const QString &language, const QString &query)
    {
        return QCoro::waitFor(m_service->search(language, query));
    }

    // No url means there is no direct link, so the service has to work from the file id; an empty
    // result means no source delivered a file.
    std::optional<QString> download(std::optional<QString> url, const QString &fileId, const QString &fileName)
    {
        return QCoro::waitFor(m_service->downloadSubtitle(std::move(url), fileId, fileName));
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void routeLogin()
    {
        m_server.route("POST", QStringLiteral("/api/v1/login"), jsonAnswer(QJsonObject{{"token", token}}));
    }

    // The signature travels in the query while the file is routed by path alone, so a test that
    // uses the link also has to route the file itself.
    void routeDownloadLink(const QString &fileName = QStringLiteral("/files/signed.srt"))
    {
        const QString link = m_server.url(fileName + QStringLiteral("?signature=") + linkSignature).toString();
        m_server.route("POST", QStringLiteral("/api/v1/download"), jsonAnswer(QJsonObject{{"link", link}}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QVERIFY(m_server.start());
        SecretGuard::install();
        // The password is watched without its trailing space, which catches both forms: a line
        // holding the full password also holds the trimmed one.
        for (const QString &secret : {apiKey, password.trimmed(), token, linkSignature})
            SecretGuard::watch(secret);
        m_secure = std::make_unique<SecureStore>(freshTestSecureStore());
    }

    void init()
    {
        m_server.clearRequests();
        SecretGuard::clearCaptured();
        // Tests store credentials later, when the service already exists, so the service has to
        // read them at the time of use.
        storeCredentials({}, {}, {});
        // Undoes the short file time-out that the transfer test sets; it must come before
        // makeService().
        m_timeouts = {};
        makeService();
    }

    void cleanupTestCase()
    {
        // The store is null when initTestCase stopped early, and this function still runs then.
        if (m_secure)
            QCoro::waitFor(OpenSubtitlesCredentialStore(*m_secure).clearAll());
    }

    // The credential store keeps the three values apart and clears them all; absent is not empty.
    void credentialStoreKeepsAndClearsTheValues()
    {
        const OpenSubtitlesCredentialStore store(*m_secure);
        QVERIFY(QCoro::waitFor(store.saveApiKey(apiKey)));
        QVERIFY(QCoro::waitFor(store.savePassword(password)));
        QCOMPARE(QCoro::waitFor(store.readApiKey()).value(), std::optional(apiKey));
        QCOMPARE(QCoro::waitFor(store.readPassword()).value(), std::optional(password));
        // The outer value() says the read worked; the inner nullopt says nothing was stored under
        // that name.
        QCOMPARE(QCoro::waitFor(store.readUsername()).value(), std::nullopt);
        QVERIFY(QCoro::waitFor(store.clearAll()));
        // Clearing a store that is already empty must succeed as well.
        QVERIFY(QCoro::waitFor(store.clearAll()));
        QCOMPARE(QCoro::waitFor(store.readApiKey()).value(), std::nullopt);
        QCOMPARE(QCoro::waitFor(store.readPassword()).value(), std::nullopt);
    }

    void blankQuerySendsNothing()
    {
        // The account is complete, so the blank query alone has to stop the request. Spaces count
        // as blank.
        storeCredentials(apiKey, username, password);
        QSignalSpy shown(m_service.get(), &SubtitleService::showMessage);
        QVERIFY(search(QStringLiteral("en"), QStringLiteral("   ")).isEmpty());
        QCOMPARE(m_server.requests().size(), 0);
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).value<UiMessage>().message, QStringLiteral("Please enter a search term"));
    }

    void incompleteCredentialsMakeNoApiRequest_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        // A null QString means the value is not saved at all, while the last row saves an empty
        // password. Both must count as an incomplete account.
        QTest::newRow("no API key") << QString() << username << password;
        QTest::newRow("no user name") << apiKey << QString() << password;
        QTest::newRow("empty password") << apiKey << username << QStringLiteral("");
    }

    void incompleteCredentialsMakeNoApiRequest()
    {
        QFETCH(QString, key);
        QFETCH(QString, user);
        QFETCH(QString, pass);
        storeCredentials(key, user, pass);
        m_server.route("GET", QStringLiteral("/search/Film"),
                       FixtureResponse{.body = "<a href=\"/movie-imdb/tt1\"> <img src=\"p.jpg\" alt=\"Film\"></a>"});
        m_server.route("GET", QStringLiteral("/movie-imdb/tt1"), FixtureResponse{.body = filmPage(ytsRow(1, "Arabic", "Film.Release"))});

        const QList<SubtitleSearchResult> found = search(QStringLiteral("ar"), QStringLiteral("Film"));
        QCOMPARE(found.size(), 1);
        // The row links to /subtitles/film-1, and the service makes it absolute and appends .zip.
        QCOMPARE(found.first().downloadUrl, std::optional(m_server.url(QStringLiteral("/subtitles/film-1.zip")).toString()));
        QVERIFY(!download(std::nullopt, QStringLiteral("123"), QStringLiteral("Film")).has_value());
        QCOMPARE(apiRequests(), 0);
    }

    void searchesTheApiWithTheAccount()
    {
        storeCredentials(apiKey, username, password);
        // Five entries give two results: the bare 7 is not an object, "Other Thing" lacks the
        // query words, and the second item with id 1 is a duplicate.
        m_server.route("GET", QStringLiteral("/api/v1/subtitles"),
                       jsonAnswer(QJsonObject{{"data", QJsonArray{openSubtitlesItem("1", "Big Film 2020", 11, 6.5),
                                                                  QJsonValue(7),
                                                                  openSubtitlesItem("2", "Other Thing", 12, 9.0),
                                                                  openSubtitlesItem("3", "big.film.1080p", 13, 8.0),
                                                                  openSubtitlesItem("1", "Big Film again", 11, 1.0)}}}));
        const QList<SubtitleSearchResult> found = search(QStringLiteral("en"), QStringLiteral("  big film "));
        QCOMPARE(found.size(), 2);
        // The higher rating comes first, so file 13 with 8.0 precedes file 11 with 6.5, although
        // the API listed them the other way round.
        QCOMPARE(found.at(0).fileId, QStringLiteral("13"));
        QCOMPARE(found.at(1).fileId, QStringLiteral("11"));
        const RecordedRequest request = m_server.requests().first();
        // The outer spaces of the query are trimmed before it is sent.
        QCOMPARE(request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), QStringLiteral("big film"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("languages")), QStringLiteral("en"));
        QCOMPARE(request.query.queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
        QCOMPARE(request.header("Api-Key"), apiKey.toUtf8());
        QCOMPARE(request.header("User-Agent"), QByteArray("ZeltoIP-TV Player v1.0"));
    }

    void readsOpenSubtitlesItems_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<double>("rating");
        // Without a file list, the item's own id serves as the file id.
        QTest::newRow("no files: the item's id") << QJsonObject{{"id", "77"}, {"attributes", QJsonObject{{"release", "R"}}}}
                                                << true << "77" << "R" << 0.0;
        // Ratings may be a plain number or an object with an average; this row covers the object,
        // and the file's own name wins over the release.
        QTest::newRow("file name replaces release")
            << QJsonObject{{"id", "5"}, {"attributes", QJsonObject{{"release", "R"}, {"ratings", QJsonObject{{"average", 4.5}}},
                                                               {"files", QJsonArray{QJsonObject{{"file_id", 9}, {"file_name", "F.srt"}}}}}}}
            << true << "9" << "F.srt" << 4.5;
        // A numeric id turns into text, the rating falls back to the score, and an item with no
        // name at all is called "subtitle".
        QTest::newRow("score when no ratings") << QJsonObject{{"id", 3}, {"score", 2.0}} << true << "3" << "subtitle" << 2.0;
        QTest::newRow("release of the wrong type") << QJsonObject{{"id", "1"}, {"attributes", QJsonObject{{"release", 5}}}}
                                                  << false << "" << "" << 0.0;
    }

    void readsOpenSubtitlesItems()
    {
        QFETCH(QJsonObject, item);
        QFETCH(bool, readable);
        const Result<SubtitleSearchResult> read = SubtitleSearchResult::fromOpenSubtitlesJson(item);
        QCOMPARE(bool(read), readable);
        // An unreadable item has no value to look into, so the row ends here.
        if (!readable)
            return;
        QTEST(read.value().fileId, "fileId");
        QTEST(read.value().fileName, "fileName");
        QTEST(read.value().rating, "rating");
        // API items carry no link; the service has to ask for one when the file is downloaded.
        QCOMPARE(read.value().downloadUrl, std::nullopt);
    }

    void filtersByTheQueryWords_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("kept");
        // Two matches out of three words are enough and one is not. Words of one or two letters
        // count in the total but not as matches: "a bravo charlie" against "a.bravo.x" is 1 of 3,
        // and "up" against "up" is 0 of 1.
        QTest::newRow("two of three long words") << "alpha bravo charlie" << "Alpha.Charlie.720p" << true;
        QTest::newRow("one of three long words") << "alpha bravo charlie" << "alpha.720p" << false;
        QTest::newRow("short word counts in the total only") << "a bravo charlie" << "a.bravo.x" << false;
        QTest::newRow("two long words of a short and two") << "a bravo charlie" << "bravo.charlie" << true;
        QTest::newRow("only a two-letter word") << "up" << "up" << false;
        QTest::newRow("one word") << "matrix" << "The.Matrix.1999" << true;
    }

    // The filter is called directly on a single result, so no server or account takes part.
    void filtersByTheQueryWords()
    {
        QFETCH(QString, query);
        QFETCH(QString, fileName);
        QFETCH(bool, kept);
        const SubtitleSearchResult result{.id = QStringLiteral("1"), .fileId = QStringLiteral("1"), .fileName = fileName};
        QCOMPARE(SubtitleService::filterRelevant({result}, query).size(), kept ? 1 : 0);
    }

    void ytsPageGivesAtMostFifteenRowsOfTheLanguage()
    {
        QByteArray rows;
        // Forty rows match, with the language name in two spellings. Getting ids 1 to 15 without
        // gaps shows that case is ignored and that page order is kept.
        for (int row = 1; row <= 40; ++row)
            rows += ytsRow(row, row % 2 ? "Italian" : "ITALIAN", QStringLiteral("Release %1").arg(row));
        rows += ytsRow(99, "English", "Other");
        m_server.route("GET", QStringLiteral("/search/some film"),
                       FixtureResponse{.body = "<a href=\"/movie-imdb/tt2\" title=\"x\">\n <img alt=\"Film\" src=\"p.jpg\">"});
        m_server.route("GET", QStringLiteral("/movie-imdb/tt2"), FixtureResponse{.body = filmPage(rows)});
        const QList<SubtitleSearchResult> found = search(QStringLiteral("it"), QStringLiteral("some film"));
        QCOMPARE(found.size(), 15);
        QCOMPARE(found.first().id, QStringLiteral("1"));
        QCOMPARE(found.last().id, QStringLiteral("15"));
        // The page says "Italian", but the result carries the language code that was searched for.
        QCOMPARE(found.first().language, QStringLiteral("it"));
        QCOMPARE(found.first().rating, 7.5);
        QCOMPARE(m_server.requests().first().path, QStringLiteral("/search/some film"));
    }

    // A hostile film page (rows that never close, far beyond the page cap) ends quickly with nothing.
    void hostileFilmPageIsBounded()
    {
        m_server.route("GET", QStringLiteral("/search/hostile"), FixtureResponse{.body = "<a href=\"/movie-imdb/tt3\"><img alt=\"Film\">"});
        QByteArray page;
        const QByteArray open = "<tr data-id=\"1\"><span class=\"label\">1</span>";
        // Each pass adds 244 bytes, so the page ends with about 4,300 rows that open and never
        // close.
        while (page.size() < 1024 * 1024)
            page += open + QByteArray(200, ' ');
        m_server.route("GET", QStringLiteral("/movie-imdb/tt3"), FixtureResponse{.body = page});
        QElapsedTimer timer;
        timer.start();
        QVERIFY(search(QStringLiteral("ar"), QStringLiteral("hostile")).isEmpty());
        // A generous ceiling: it is there to catch a pattern search whose time explodes with the
        // number of open rows, not to measure speed.
        QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));

        // The row at the start is readable, so an empty result shows that an oversized page is
        // dropped whole instead of being cut and parsed.
        m_server.route("GET", QStringLiteral("/movie-imdb/tt3"),
                       FixtureResponse{.body = filmPage(ytsRow(1, "Arabic", "Film") + QByteArray(3 * 1024 * 1024, ' '))});
        QVERIFY(search(QStringLiteral("ar"), QStringLiteral("hostile")).isEmpty());
    }

    // Entry names inside an archive are matched with case, so Film.SRT is not taken and the
    // service moves on to its next source.
    void zipWithOnlyUpperCaseSrtFallsThrough()
    {
        m_server.route("GET", QStringLiteral("/subtitles/upper.zip"),
                       FixtureResponse{.body = zipOf({{QStringLiteral("Film.SRT"), "1\n"}})});
        m_server.route("GET", QStringLiteral("/en/download/file_id-/subtitles/upper"), FixtureResponse{.body = "plain text"});
        const std::optional<QString> path =
            download(m_server.url(QStringLiteral("/subtitles/upper.zip")).toString(), QStringLiteral("/subtitles/upper"),
                     QStringLiteral("Film"));
        QVERIFY(path.has_value());
        QCOMPARE(contents(*path), QByteArray("plain text"));
        // Two requests: one for the given link and one for the address built from the file id plus
        // .zip, which is the same path here.
        QCOMPARE(m_server.requestCount(QStringLiteral("/subtitles/upper.zip")), 2);
    }

    void savesBytesAsTheyCame_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("extension");
        // The ZIP signature alone does not make an archive: these four bytes are saved as they
        // are. The explicit length fixes the size of the array.
        QTest::newRow("four bytes starting with PK") << QByteArray("PK\x03\x04", 4) << QByteArray("PK\x03\x04", 4) << ".srt";
        QTest::newRow("Windows-1256 file") << arabic1256 << arabic1256 << ".srt";
        // The text file comes first and must be skipped, and the subtitle must keep its
        // Windows-1256 bytes instead of being converted to UTF-8.
        QTest::newRow("Windows-1256 inside a ZIP") << zipOf({{"notes.txt", "x"}, {"Film.ar.srt", arabic1256}}) << arabic1256
                                                   << ".srt";
        // The .vtt entry stands first and is the one taken; the saved file's extension follows the
        // entry.
        QTest::newRow("vtt inside a ZIP") << zipOf({{"Film.vtt", "WEBVTT\n"}, {"Film.srt", "1\n"}}) << QByteArray("WEBVTT\n")
                                          << ".vtt";
        // An empty answer still counts as a download and gives an empty .srt file.
        QTest::newRow("empty body") << QByteArray() << QByteArray() << ".srt";
    }

    void savesBytesAsTheyCame()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, saved);
        QFETCH(QString, extension);
        m_server.route("GET", QStringLiteral("/files/direct.bin"), FixtureResponse{.body = body});
        const std::optional<QString> path =
            download(m_server.url(QStringLiteral("/files/direct.bin")).toString(), QStringLiteral("9"), QStringLiteral("Film: Part/1"));
        QVERIFY(path.has_value());
        // The colon and the slash both become underscores, so "Film: Part/1" stays one file name
        // inside the subtitles folder.
        QCOMPARE(QFileInfo(*path).fileName(), QStringLiteral("Film_ Part_1") + extension);
        QCOMPARE(QFileInfo(*path).absolutePath(), m_files.filePath(QStringLiteral("subtitles")));
        QCOMPARE(contents(*path), saved);
    }

    void oversizedDownloadsAreRefused()
    {
        // One byte over the limit. The repeated letter packs into a tiny ZIP, so the second case
        // passes only if the unpacked size is checked too.
        const QByteArray huge(SubtitleService::maxFileBytes + 1, 'a');
        m_server.route("GET", QStringLiteral("/files/huge.srt"), FixtureResponse{.body = huge});
        m_server.route("GET", QStringLiteral("/files/huge.zip"), FixtureResponse{.body = zipOf({{"Film.srt", huge}})});
        for (const QString &file : {QStringLiteral("/files/huge.srt"), QStringLiteral("/files/huge.zip")}) {
            // A new spy for each file, so last() cannot return the message of the previous one.
            QSignalSpy shown(m_service.get(), &SubtitleService::showMessage);
            QVERIFY(!download(m_server.url(file).toString(), QStringLiteral("http://x"), QStringLiteral("Huge")).has_value());
            QCOMPARE(shown.last().at(0).value<UiMessage>().message,
                     QStringLiteral("All download methods failed. Please try another subtitle."));
        }
        // A refused download must leave no partial file behind.
        QVERIFY(QDir(m_files.filePath(QStringLiteral("subtitles"))).entryList({QStringLiteral("Huge*")}).isEmpty());
    }

    void safeNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("safe");
        QTest::newRow("already .srt") << "Film.srt" << "Film.srt";
        QTest::newRow("slashes and colons") << "a/b\\c:d" << "a_b_c_d";
        // Slashes turn into underscores, giving ".._.._etc_passwd", and the leading dots go, which
        // leaves "_.._etc_passwd".
        QTest::newRow("path climbing") << "../../etc/passwd" << "_.._etc_passwd";
        // Replacing the four characters would leave nothing but underscores, so the file id is
        // used as the name instead.
        QTest::newRow("nothing usable: the file id") << "<>?*" << "42";
        QTest::newRow("Arabic letters stay") << "فيلم" << "فيلم";
        // Names are cut to 120 characters; the extension is not part of this step.
        QTest::newRow("too long") << QString(300, QLatin1Char('x')) << QString(120, QLatin1Char('x'));
    }

    void safeNames()
    {
        QFETCH(QString, fileName);
        QTEST(SubtitleFileStore::safeName(fileName, QStringLiteral("42")), "safe");
    }

    void apiDownloadUsesTheAccountAndKeepsTheLinkOutOfTheLog()
    {
        storeCredentials(apiKey, username, password);
        routeLogin();
        routeDownloadLink();
        m_server.route("GET", QStringLiteral("/files/signed.srt"), FixtureResponse{.body = arabic1256});
        const std::optional<QString> path = download(std::nullopt, QStringLiteral("4242"), QStringLiteral("Film"));
        QVERIFY(path.has_value());
        QCOMPARE(contents(*path), arabic1256);
        const QList<RecordedRequest> requests = m_server.requests();
        // The login has to come first, because the download request that follows carries the token
        // it returned.
        QCOMPARE(requests.at(0).path, QStringLiteral("/api/v1/login"));
        const QJsonObject login = QJsonDocument::fromJson(requests.at(0).body).object();
        QCOMPARE(login.value("username").toString(), username);
        QCOMPARE(login.value("password").toString(), password);
        QCOMPARE(requests.at(1).header("Authorization"), ("Bearer " + token).toUtf8());
        // toInteger() gives 0 for a JSON string, so this also proves that the id is sent as a
        // number.
        QCOMPARE(QJsonDocument::fromJson(requests.at(1).body).object().value("file_id").toInteger(), 4242);
        // Shows that the step was logged at all; the link's signature is among the values watched
        // since initTestCase.
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("📥 Got download link")));
    }

    void unauthorisedDownloadLogsInAgain()
    {
        storeCredentials(apiKey, username, password);
        routeLogin();
        // The queued 401 is used up by the first download request, and later ones get the routed
        // link.
        m_server.enqueue("POST", QStringLiteral("/api/v1/download"), FixtureResponse{.status = 401});
        routeDownloadLink();
        m_server.route("GET", QStringLiteral("/files/signed.srt"), FixtureResponse{.body = "1\n"});
        // The other sources answer 404, so the first download cannot succeed without the API.
        m_server.route("GET", QStringLiteral("/en/download/file_id-5"), FixtureResponse{.status = 404});
        m_server.route("GET", QStringLiteral("/5.zip"), FixtureResponse{.status = 404});
        QVERIFY(!download(std::nullopt, QStringLiteral("5"), QStringLiteral("Film")).has_value());
        QVERIFY(download(std::nullopt, QStringLiteral("5"), QStringLiteral("Film")).has_value());
        // The 401 makes the service drop its token, so the second download logs in again.
        QCOMPARE(m_server.requestCount(QStringLiteral("/api/v1/login")), 2);
    }

    void tokenLastsTwentyFourHours()
    {
        storeCredentials(apiKey, username, password);
        routeLogin();
        routeDownloadLink();
        m_server.route("GET", QStringLiteral("/files/signed.srt"), FixtureResponse{.body = "1\n"});
        const QDateTime start = m_now;
        QVERIFY(download(std::nullopt, QStringLiteral("8"), QStringLiteral("Film")).has_value());
        // One minute short of 24 hours the token is still used, so the login count stays at one.
        m_now = start.addSecs(24 * 3600 - 60);
        QVERIFY(download(std::nullopt, QStringLiteral("8"), QStringLiteral("Film")).has_value());
        QCOMPARE(m_server.requestCount(QStringLiteral("/api/v1/login")), 1);
        // The kept token goes with every download, not only the first.
        for (const RecordedRequest &request : m_server.requests()) {
            if (request.path == QLatin1String("/api/v1/download"))
                QCOMPARE(request.header("Authorization"), ("Bearer " + token).toUtf8());
        }
        // The limit itself is already too late: at exactly 24 hours a new login is needed.
        m_now = start.addSecs(24 * 3600);
        QVERIFY(download(std::nullopt, QStringLiteral("8"), QStringLiteral("Film")).has_value());
        QCOMPARE(m_server.requestCount(QStringLiteral("/api/v1/login")), 2);
        // init() does not reset the clock, so it is put back here for the tests that follow.
        m_now = start;
    }

    void missingFileWarnsAndTheChainGoesOn()
    {
        storeCredentials(apiKey, username, password);
        routeLogin();
        m_server.route("POST", QStringLiteral("/api/v1/download"), FixtureResponse{.status = 404});
        m_server.route("GET", QStringLiteral("/6.zip"), FixtureResponse{.status = 404});
        // The sources are tried in the order API, /6.zip, then this address. It is the only one
        // that answers, so reaching it proves the earlier failures did not end the chain.
        m_server.route("GET", QStringLiteral("/en/download/file_id-6"), FixtureResponse{.body = "1\n"});
        QSignalSpy shown(m_service.get(), &SubtitleService::showMessage);
        QVERIFY(download(std::nullopt, QStringLiteral("6"), QStringLiteral("Film")).has_value());
        // The API's 404 is reported as a warning even though the download succeeds in the end.
        QCOMPARE(shown.first().at(0).value<UiMessage>().title, QStringLiteral("⚠️ Warning"));
        QCOMPARE(m_server.requestCount(QStringLiteral("/6.zip")), 1);
    }

    // Through the player's own download: only a whole answer from the host it was asked of is applied,
    // and the OpenSubtitles key and token never follow a redirect to another host.
    void onlyAWholeTransferIsApplied_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<bool>("applied");
        // The same server under the name localhost, which a client must treat as a different host.
        // The port is known here because data functions run after initTestCase.
        const QByteArray other = QByteArray("http://localhost:") + QByteArray::number(m_server.port());
        const QByteArray file = subtitleFile();
        // The file itself may move to another host; the request that carries the account may not,
        // as the last row shows.
        QTest::newRow("the file moved to another host")
            << QByteArray("GET") << "/files/signed.srt"
            << FixtureResponse{.status = 302, .headers = {{"Location", other + "/files/moved.srt"}}} << true;
        // Half of the file still holds whole cues that a player could show, yet it must not be
        // applied.
        QTest::newRow("the file cut off after its headers")
            << QByteArray("GET") << "/files/signed.srt" << FixtureResponse{.body = file, .dropAfterBytes = file.size() / 2}
            << false;
        // 300 bytes 20 ms apart: 6 s, four times the file time-out.
        QTest::newRow("the file dripped past its time-out")
            << QByteArray("GET") << "/files/signed.srt" << FixtureResponse{.body = file.left(300), .dripMs = 20} << false;
        // A 307 keeps the method and body, and the moved address is routed to give a working link.
        // Following the redirect would therefore succeed, and the row would fail.
        QTest::newRow("the download request redirected to another host")
            << QByteArray("POST") << "/api/v1/download"
            << FixtureResponse{.status = 307, .headers = {{"Location", other + "/moved/api/v1/download"}}} << false;
    }

    void onlyAWholeTransferIsApplied()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(FixtureResponse, answer);
        QFETCH(bool, applied);
        // The time-out goes in before makeService(), because a service already built would keep
        // its own.
        m_timeouts.file = 1500ms;
        makeService();
        storeCredentials(apiKey, username, password);
        // Every route first gets a working answer; then the row replaces one of them, so a failure
        // can come from that change alone.
        routeLogin();
        routeDownloadLink();
        const QString link = m_server.url(QStringLiteral("/files/signed.srt?signature=") + linkSignature).toString();
        m_server.route("POST", QStringLiteral("/moved/api/v1/download"), jsonAnswer(QJsonObject{{"link", link}}));
        m_server.route("GET", QStringLiteral("/files/signed.srt"), FixtureResponse{.body = subtitleFile()});
        m_server.route("GET", QStringLiteral("/files/moved.srt"), FixtureResponse{.body = subtitleFile()});
        m_server.route(method, path, answer);

        std::unique_ptr<MpvPlaybackEngine> engine = makeTestEngine();
        const QString film = TestMedia::path(QStringLiteral("long.mp4"));
        QVERIFY(!film.isEmpty());
        engine->allowLocalFile(film);
        QVERIFY(QCoro::waitFor(engine->open({}, film)));
        Preferences preferences(m_files.filePath(QStringLiteral("player.ini")));
        // Declared after the engine it refers to, so it is destroyed before it.
        SubtitleController subtitles(*engine, preferences);
        // Joins the two halves: the controller asks the service for the file and loads the result
        // into the engine.
        subtitles.setOnlineSubtitleSource(m_service.get());
        QSignalSpy shown(&subtitles, &SubtitleController::showMessage);
        QElapsedTimer clock;
        clock.start();
        QCoro::waitFor(subtitles.downloadOnlineSubtitle(QStringLiteral("4242"), QStringLiteral("Film")));

        QVERIFY(!shown.isEmpty());
        const QString message = shown.last().at(0).value<UiMessage>().message;
        QCOMPARE(message, applied ? QStringLiteral("Subtitle downloaded and applied") : QStringLiteral("Failed to download subtitle"));
        QCOMPARE(subtitles.isSubtitleLoaded(), applied);
        // Well above the 1.5 s file time-out but below the 6 s the dripped file needs, so waiting
        // for the slow transfer to finish fails here.
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
        for (const RecordedRequest &request : m_server.requests()) {
            // The Host header shows which name a request was sent to, so this picks out the
            // redirected ones.
            if (request.header("Host").startsWith("localhost"))
                QVERIFY2(!request.hasHeader("Api-Key") && !request.hasHeader("Authorization"), request.target.constData());
        }
        QVERIFY(!SecretGuard::anyLineContains(linkSignature));
    }

    void subtitleChoicesCycleAndStep()
    {
        // The last text colour wraps round to white, and a colour outside the list also starts
        // again at white.
        QCOMPARE(SubtitleChoices::nextTextColor(0xFF69F0AE), 0xFFFFFFFFu);
        QCOMPARE(SubtitleChoices::nextTextColor(0xFF123456), 0xFFFFFFFFu);
        // As ARGB the backgrounds are 0 for none, 0x73000000 for black at about 45 percent and
        // 0xFF000000 for solid black, after which the cycle restarts.
        QCOMPARE(SubtitleChoices::nextBackground(0), 1929379840u);
        QCOMPARE(SubtitleChoices::nextBackground(1929379840u), 4278190080u);
        QCOMPARE(SubtitleChoices::nextBackground(4278190080u), 0u);
        QCOMPARE(SubtitleChoices::nextLanguage(QStringLiteral("de")), QStringLiteral("ar"));
        QCOMPARE(SubtitleChoices::nextLanguage(QStringLiteral("zz")), QStringLiteral("ar"));
        // Font size moves in steps of 2 and stops at 16 and 72, the same range the controller
        // holds stored sizes to.
        QCOMPARE(SubtitleChoices::steppedFontSize(72, 1), 72.0);
        QCOMPARE(SubtitleChoices::steppedFontSize(16, -1), 16.0);
        QCOMPARE(SubtitleChoices::steppedFontSize(38, -1), 36.0);
        // Delay moves in steps of 0.5 and stops at 5.0, so 4.5 goes up to 5.0 and 5.0 stays.
        QCOMPARE(SubtitleChoices::steppedDelay(4.5, 1), 5.0);
        QCOMPARE(SubtitleChoices::steppedDelay(5.0, 1), 5.0);
        QCOMPARE(SubtitleChoices::delayText(5.0), QStringLiteral("5.0s"));
        QCOMPARE(SubtitleChoices::delayText(-0.5), QStringLiteral("-0.5s"));
        QCOMPARE(SubtitleChoices::ratingText(7.5), QStringLiteral("7.5"));
        QCOMPARE(SubtitleChoices::ratingText(0), QStringLiteral("0.0"));
    }
};

QTEST_GUILESS_MAIN(TestSubtitleService)
#include "test_subtitle_service.moc"
