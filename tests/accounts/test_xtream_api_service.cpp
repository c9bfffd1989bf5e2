/*
 * Runs XtreamApiService against XtreamFixture, a panel server started anew for each test row, and
 * checks what the caller gets, what the server received and what was logged. Most tests are
 * tables: a row names a request as text, runRequest() turns the name into the call, and the
 * outcomeOf() overloads reduce the result to names and an error that can be compared. A test that
 * needs a special answer queues it in the fixture under the action it replaces; once the queue is
 * used up, the fixture answers from its own catalogue. The stores are created once and emptied
 * before each row. A service built by readyService() already has its credentials, while
 * makeService() gives one that has yet to read them.
 */
#include "accounts/user_adapter.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/device/device_identity.h"
#include "core/net/working_user_agent.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUuid>

#include <array>

using namespace std::chrono_literals;

namespace {
// Logged once for each read of the stored credentials, so counting it shows how many reads took
// place.
const QString readingCredentials = QStringLiteral("Reading the stored credentials");

/** @brief What a request gave, reduced to the names of its items (or of its object). */
struct Outcome
{
    // False until a result says otherwise, so an Outcome that was never filled in does not pass
    // for a success.
    bool ok{false};
    QStringList names;
    QString error;
};

// Channels come in a list type of their own, which is walked by index instead of as a QList. The
// value is read only if the request succeeded; a failure leaves the names empty.
template <class Name>
Outcome outcomeOf(const Result<LiveChannelList> &result, Name name)
{
    Outcome outcome{result.ok(), {}, result.error()};
    if (result) {
        for (qsizetype i = 0; i < result.value().size(); ++i)
            outcome.names.append(name(result.value().at(i)));
    }
    return outcome;
}

// Serves every request that gives a QList; the passed function picks the text that stands for an
// item.
template <class T, class Name>
Outcome outcomeOf(const Result<QList<T>> &result, Name name)
{
    Outcome outcome{result.ok(), {}, result.error()};
    if (result) {
        for (const T &item : result.value())
            outcome.names.append(name(item));
    }
    return outcome;
}

// With "info" the name is taken from the nested object, info.name; any other key is read at the
// top level, as with "title" for an episode. A success adds exactly one name, which is empty text
// if the answer has none, so a missing name still fails a comparison.
Outcome outcomeOf(const Result<QJsonObject> &result, const QString &nameKey)
{
    Outcome outcome{result.ok(), {}, result.error()};
    if (result) {
        const QJsonObject object = result.value();
        outcome.names.append(nameKey == QLatin1String("info") ? object.value(nameKey).toObject().value("name").toString()
                                                              : object.value(nameKey).toString());
    }
    return outcome;
}

// Takes its texts by value, because a coroutine outlives the statement that called it and
// references to temporaries would dangle. The service is a reference, but it is not used again
// after the request has been awaited, which is what serviceDestroyedWhileTheServerAnswers()
// depends on.
QCoro::Task<Outcome> runRequest(XtreamApiService &service, QString request, QString argument)
{
    const auto categoryName = [](const Category &category) { return category.name; };
    const auto channelName = [](const LiveChannel &channel) { return channel.name; };
    const auto itemName = [](const QJsonObject &item) { return item.value("name").toString(); };
    if (request == "getLiveCategories")
        co_return outcomeOf(co_await service.getLiveCategories(), categoryName);
    if (request == "getLiveChannels")
        co_return outcomeOf(co_await service.getLiveChannels(), channelName);
    if (request == "getLiveChannelsByCategoryId")
        co_return outcomeOf(co_await service.getLiveChannelsByCategoryId(argument), channelName);
    if (request == "getVodCategories")
        co_return outcomeOf(co_await service.getVodCategories(), categoryName);
    if (request == "getVodStreams")
        co_return outcomeOf(co_await service.getVodStreams(), itemName);
    if (request == "getVodStreamsByCategoryId")
        co_return outcomeOf(co_await service.getVodStreamsByCategoryId(argument), itemName);
    if (request == "getSeriesCategories")
        co_return outcomeOf(co_await service.getSeriesCategories(), categoryName);
    if (request == "getSeriesStreams")
        co_return outcomeOf(co_await service.getSeriesStreams(), itemName);
    if (request == "getSeriesStreamsByCategoryId")
        co_return outcomeOf(co_await service.getSeriesStreamsByCategoryId(argument), itemName);
    if (request == "getVodInfo")
        co_return outcomeOf(co_await service.getVodInfo(argument), QStringLiteral("info"));
    if (request == "getSeriesInfo")
        co_return outcomeOf(co_await service.getSeriesInfo(argument), QStringLiteral("info"));
    // The guide takes a number: an argument that is not one becomes 0.
    if (request == "getEpgInfo")
        co_return outcomeOf(co_await service.getEpgInfo(argument.toLongLong()), [](const EpgEntry &entry) { return entry.title; });
    if (request == "getEpisodeInfo")
        co_return outcomeOf(co_await service.getEpisodeInfo(argument), QStringLiteral("title"));
    // Ends the whole run, so that a misspelt name in a table cannot pass for a failed request in a
    // test that expects failures.
    qFatal("unknown request %s", qPrintable(request));
}

// The id is sent as text and not as a number, and the category is fixed at "1".
QJsonObject channel(int id, const QString &name)
{
    return QJsonObject{{"stream_id", QString::number(id)}, {"name", name}, {"category_id", "1"}};
}
} // namespace

class TestXtreamApiService : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Stays the same for the whole run; clearKeys() empties it between tests, going past
    // m_storage.
    SecureStore m_store{freshTestSecureStore()};
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<SecureStorageService> m_storage;
    std::unique_ptr<BoxStore> m_boxes;
    std::unique_ptr<DeviceIdentity> m_identity;
    // Declared before the fixture so the fixture's connections close first.
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    // Lives for one test row: init() starts it and cleanup() drops it, together with its queued
    // answers and recorded requests.
    std::unique_ptr<XtreamFixture> m_fixture;
    // Obtained from m_boxes and not deleted here, so it must not be used once m_boxes is gone.
    Box *m_usersBox{nullptr};

    // Takes its texts by value, as they have to last across the awaited writes. The playlist name
    // is fixed, and concurrentCallersShareOneCredentialsRead() expects exactly this text.
    QCoro::Task<> storeCredentials(QString serverUrl, QString username, QString password)
    {
        co_await m_storage->write(SecureKeys::serverUrl, serverUrl);
        co_await m_storage->write(SecureKeys::username, username);
        co_await m_storage->write(SecureKeys::password, password);
        co_await m_storage->write(SecureKeys::playlistName, QStringLiteral("Fixture panel"));
    }

    void storeFixtureCredentials()
    {
        QCoro::waitFor(storeCredentials(m_fixture->serverUrl(), m_fixture->username(), m_fixture->password()));
    }

    // Removes only the keys listed here. A test that writes another one, such as the stream
    // format, has to remove it itself, or later tests would find it.
    void clearKeys()
    {
        for (const QString &key : {QString(SecureKeys::serverUrl), QString(SecureKeys::username),
                                   QString(SecureKeys::password), QString(SecureKeys::playlistName),
                                   QString(SecureKeys::contentFilter), QString(SecureKeys::epgTimeShift)})
            QVERIFY(QCoro::waitFor(m_store.remove(key)));
    }

    // The service is not told to load anything yet, so a test can watch the first read. It gets
    // plain pointers to the box store and the device identity, which therefore have to outlive it.
    std::unique_ptr<XtreamApiService> makeService(XtreamTimings timings = {})
    {
        return std::make_unique<XtreamApiService>(m_client, *m_storage, XtreamContext{m_boxes.get(), m_identity.get()}, timings);
    }

    /** @brief A service that has loaded the fixture's account. */
    std::unique_ptr<XtreamApiService> readyService(XtreamTimings timings = {})
    {
        // The storage has to be filled before the load, which would otherwise end without
        // credentials. Waiting for the load matters for calls such as buildMovieUrl(), which
        // return at once and cannot wait for it themselves.
        storeFixtureCredentials();
        auto service = makeService(timings);
        QCoro::waitFor(service->loadCredentials());
        return service;
    }

private Q_SLOTS:
    void initTestCase()
    {
        SecretGuard::install();
        const QString password = QString::fromLatin1(XtreamFixture::defaultPassword);
        // Both spellings of the password are registered, because it holds characters that
        // percent-encoding changes: a search for the plain form would miss it inside a URL.
        SecretGuard::watch(password);
        SecretGuard::watch(QString::fromLatin1(QUrl::toPercentEncoding(password)));
        m_preferences = std::make_unique<Preferences>(m_dir.filePath(QStringLiteral("prefs.ini")));
        m_storage = std::make_unique<SecureStorageService>(m_store, *m_preferences);
        m_boxes = std::make_unique<BoxStore>(m_dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        // Opened once and kept; value() is taken without a check, so the test relies on init()
        // above having succeeded.
        m_usersBox = m_boxes->open(QString::fromLatin1(usersBoxName)).value();
        m_identity = std::make_unique<DeviceIdentity>(m_store);
    }

    void init()
    {
        // Storage and box are emptied before the fixture starts, so that no row finds the account
        // of the row before it.
        clearKeys();
        QVERIFY(m_usersBox->clear());
        // The working agent belongs to the process and not to a service, and getMyProfile()
        // changes it. Without this line the result of profileAgentRotation() would reach into the
        // tests after it.
        WorkingUserAgent::set(QString::fromLatin1(WorkingUserAgent::defaultAgent));
        m_fixture = std::make_unique<XtreamFixture>();
        QVERIFY(m_fixture->start());
        // Drops what the set-up logged, since several tests count lines.
        SecretGuard::clearCaptured();
    }

    void cleanup() { m_fixture.reset(); }

    void cleanupTestCase()
    {
        clearKeys();
        // Identity and box store are released here, while the directory and the store they work on
        // still exist.
        m_identity.reset();
        m_boxes.reset();
    }

    // Builds the addresses and fetches the live and the movie one from the fixture, so a mistake
    // in the path or the encoding shows as a status other than 200.
    void streamAddressesReachTheServer()
    {
        auto service = readyService();
        const Result<QString> live = QCoro::waitFor(service->buildLiveStreamUrl(XtreamFixture::liveStreamId));
        QVERIFY2(live, qPrintable(live.error()));
        // Without a stored stream format the live address ends in ".ts".
        QVERIFY(live.value().endsWith(QStringLiteral("/%1.ts").arg(XtreamFixture::liveStreamId)));
        // The password holds "/", "+", "#": encoded per segment, the server still finds the stream.
        const Result<ApiResponse> fetched = QCoro::waitFor(m_client.get(live.value(), {}, ApiBody::raw));
        QCOMPARE(fetched.value().statusCode, 200);

        // Written after the credentials were loaded and still followed by the next address, so the
        // format is not fixed at loading time.
        QCoro::waitFor(m_storage->write(SecureKeys::streamFormat, QStringLiteral("HLS")));
        QVERIFY(QCoro::waitFor(service->buildLiveStreamUrl(1)).value().endsWith(QLatin1String(".m3u8")));
        // clearKeys() does not cover this key.
        QCoro::waitFor(m_storage->remove(SecureKeys::streamFormat));

        const Result<QString> movie = service->buildMovieUrl(XtreamFixture::movieStreamId, QStringLiteral("mp4"));
        QCOMPARE(QCoro::waitFor(m_client.get(movie.value(), {}, ApiBody::raw)).value().statusCode, 200);
        // An extension that is itself a full address is returned as it is; the id 7 and the
        // account play no part.
        QCOMPARE(service->buildMovieUrl(7, QStringLiteral("https://own.test/a.mp4")).value(), QStringLiteral("https://own.test/a.mp4"));
        // A blank in front does not turn the address into an extension of the account's path.
        QCOMPARE(service->buildMovieUrl(7, QStringLiteral(" http://evil.test/x")).value(), QStringLiteral("http://evil.test/x"));
        // This service has loaded no credentials, so a full address must be recognised before the
        // account is asked for. A tab in front is dropped like a blank.
        QCOMPARE(makeService()->buildEpisodeUrl(9, QStringLiteral("\thttp://evil.test/x")).value(),
                 QStringLiteral("http://evil.test/x"));
    }

    // buildEpisodeUrl() answers at once and cannot wait for a read of the secure storage. With no
    // loaded credentials it takes the account from users_box.
    void episodeAddressFallsBackToTheSavedAccount()
    {
        User saved;
        saved.id = 5;
        saved.name = QStringLiteral("Saved");
        saved.username = QStringLiteral("saved-user");
        saved.password = QStringLiteral("saved-pw");
        saved.url = QStringLiteral("http://saved.test");
        QVERIFY(RecordBox<UserAdapter>(m_usersBox).put(saved.id, saved));
        auto service = makeService();
        // The path is built from the kind, the user name, the password and the id with its
        // extension: /series/saved-user/saved-pw/9.mkv.
        QCOMPARE(service->buildEpisodeUrl(9, QStringLiteral("mkv")).value(), QStringLiteral("http://saved.test/series/saved-user/saved-pw/9.mkv"));
        QVERIFY(m_usersBox->clear());
        // A second service, so that nothing the first one may have kept of the saved account can
        // take part. With storage and box both empty there is an error and not a half-filled
        // address.
        auto empty = makeService();
        QCOMPARE(empty->buildEpisodeUrl(9, QStringLiteral("mkv")).error(), QStringLiteral("Credentials not fully loaded"));
    }

    void concurrentCallersShareOneCredentialsRead()
    {
        // Pasted addresses carry zero-width characters and blanks; the service cleans them.
        QCoro::waitFor(storeCredentials(QStringLiteral("\u200B ") + m_fixture->serverUrl() + QStringLiteral("\uFEFF "),
                                        m_fixture->username(), m_fixture->password()));
        auto service = makeService();
        // Both tasks are started before either is waited for. A coroutine runs up to its first
        // suspension when it is called, so the second caller arrives while the first one's read is
        // still going on.
        QCoro::Task<Result<QList<Category>>> first = service->getLiveCategories();
        QCoro::Task<Result<QList<Category>>> second = service->getLiveCategories();
        const Result<QList<Category>> firstResult = QCoro::waitFor(std::move(first));
        const Result<QList<Category>> secondResult = QCoro::waitFor(std::move(second));

        QVERIFY2(firstResult && secondResult, qPrintable(firstResult.error() + secondResult.error()));
        // One read serves both callers, while the two requests themselves are still sent
        // separately.
        QCOMPARE(SecretGuard::countLinesContaining(readingCredentials), 1);
        QCOMPARE(m_fixture->requestCount("get_live_categories"), 2);
        // The blanks and zero-width characters around the stored address are gone, and the path of
        // the panel's interface is added.
        QCOMPARE(service->baseUrl(), m_fixture->serverUrl() + QStringLiteral("/player_api.php"));
        QCOMPARE(service->credentials()->playlistName, QStringLiteral("Fixture panel"));
    }

    // With nothing stored the service reads a second time after a pause and only then gives up.
    void ensureCredentialsWithNothingStoredFailsAfterItsRetry()
    {
        auto service = makeService();
        QElapsedTimer clock;
        clock.start();
        const Result<void> result = QCoro::waitFor(service->ensureCredentials());
        QVERIFY(!result);
        QCOMPARE(result.error(), QStringLiteral("Credentials not loaded"));
        // The first read finds nothing quickly, so at least 450 ms can only come from the pause
        // before the second one.
        QVERIFY2(clock.elapsed() >= 450, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(SecretGuard::countLinesContaining(readingCredentials), 2);

        // A request without credentials fails with the same error, logs it with its own tag and
        // sends nothing to the server.
        const Outcome request = QCoro::waitFor(runRequest(*service, "getLiveCategories", {}));
        QCOMPARE(request.error, QStringLiteral("Credentials not loaded"));
        QVERIFY(SecretGuard::anyLineContains(QStringLiteral("GetLiveCategoriesError: Credentials not loaded")));
        QCOMPARE(m_fixture->requestCount("get_live_categories"), 0);
    }

    void resetLetsWaitersGoAndFallsBackToTheUsersBox()
    {
        auto service = makeService();
        // Two loads are under way when the reset comes: the first does the reading and the second
        // waits for it. The reset must let the waiting one end, or its caller would hang for good.
        QCoro::Task<> pending = service->loadCredentials();
        QCoro::Task<> waiter = service->loadCredentials();
        service->resetCredentials();
        QVERIFY(!service->hasCredentials());
        QTRY_VERIFY(waiter.isReady());

        // Nothing in the secure storage: the first complete Xtream account of users_box, not the playlist before it.
        RecordBox<UserAdapter> users(m_usersBox);
        // Three accounts in the order of their ids, of which only the last will do: the first is
        // an m3u playlist although all its fields are filled, the second has no password.
        User playlist{.id = 1, .name = "Playlist", .username = "u", .password = "p", .url = "http://m3u.test/list",
                      .sourceType = SourceType::m3uUrl};
        User incomplete{.id = 2, .name = "No password", .username = "x", .url = "http://x.test"};
        User xtream{.id = 3, .name = "Panel", .username = "viewer", .password = "pw", .url = " http://tv.test:8080\u200B"};
        QVERIFY(users.put(playlist.id, playlist) && users.put(incomplete.id, incomplete) && users.put(xtream.id, xtream));
        // Nobody calls loadCredentials() after this, so the credentials that turn up show that a
        // reset starts a new read by itself.
        service->resetCredentials();
        QTRY_VERIFY(service->hasCredentials());
        // The blank and the zero-width character around the saved address are removed here too,
        // just as for an address from the secure storage.
        QCOMPARE(*service->credentials(),
                 (XtreamCredentials{"http://tv.test:8080", "viewer", "pw", "Panel"}));
        QCOMPARE(service->baseUrl(), QStringLiteral("http://tv.test:8080/player_api.php"));

        // Newly stored credentials win over the box after the next reset.
        storeFixtureCredentials();
        service->resetCredentials();
        QTRY_COMPARE(service->baseUrl(), m_fixture->serverUrl() + QStringLiteral("/player_api.php"));
        // The first load was overtaken by the resets, and its task still has to come to an end.
        QCoro::waitFor(std::move(pending));
    }

    // "action" is the name under which the fixture records the request, and "extraKey" the query
    // item that has to carry the argument, empty where there is none. The names are those of the
    // fixture's catalogue after the content filter, in the server's order.
    void eachRequestAgainstThePanel_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("extraKey");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("live categories, adult dropped")
            << "getLiveCategories" << "" << "get_live_categories" << ""
            << QStringList{"UK | News", "Sports", "Kids"};
        QTest::newRow("live channels, is_adult \"1\" dropped")
            << "getLiveChannels" << "" << "get_live_streams" << ""
            << QStringList{"UK: News One FHD", "UK: News Two HD", "Sport Arena", "Cartoon Time"};
        QTest::newRow("live channels of a category")
            << "getLiveChannelsByCategoryId" << "1" << "get_live_streams" << "category_id"
            << QStringList{"UK: News One FHD", "UK: News Two HD"};
        QTest::newRow("movie categories, +18 dropped")
            << "getVodCategories" << "" << "get_vod_categories" << "" << QStringList{"Movies | Action", "Movies | Drama"};
        QTest::newRow("movies") << "getVodStreams" << "" << "get_vod_streams" << ""
                                << QStringList{"The Test Movie (2021)", "Second Feature"};
        QTest::newRow("movies of a category")
            << "getVodStreamsByCategoryId" << "11" << "get_vod_streams" << "category_id" << QStringList{"Second Feature"};
        QTest::newRow("series categories") << "getSeriesCategories" << "" << "get_series_categories" << ""
                                           << QStringList{"Series | Drama", "Series | Comedy"};
        QTest::newRow("series") << "getSeriesStreams" << "" << "get_series" << ""
                                << QStringList{"Test Series One", "Test Series Two", "Comedy Hour"};
        QTest::newRow("series of a category")
            << "getSeriesStreamsByCategoryId" << "13" << "get_series" << "category_id" << QStringList{"Comedy Hour"};
        QTest::newRow("movie info") << "getVodInfo" << "2001" << "get_vod_info" << "vod_id"
                                    << QStringList{"The Test Movie"};
        QTest::newRow("series info") << "getSeriesInfo" << "4001" << "get_series_info" << "series_id"
                                     << QStringList{"Test Series One"};
        // The titles travel as Base64 and are expected as readable text.
        QTest::newRow("guide, Base64 titles") << "getEpgInfo" << "1001" << "get_epg_info" << "channel_id"
                                              << QStringList{"Morning News", "Weather at Nine"};
        // This request has its id inside the action and not in a query item of its own, so
        // extraKey is empty.
        QTest::newRow("episode info") << "getEpisodeInfo" << "3001" << "get_episode/3001" << ""
                                      << QStringList{"Test Series One - S01E01"};
    }

    // Goes through the whole way of a request: name, call, query, answer, parsing and filter.
    void eachRequestAgainstThePanel()
    {
        QFETCH(QString, request);
        QFETCH(QString, argument);
        QFETCH(QString, action);
        QFETCH(QString, extraKey);
        QFETCH(QStringList, names);
        auto service = readyService();
        // Changed after the service was built, so the check below proves that the agent is looked
        // up when the request is sent.
        WorkingUserAgent::set(QStringLiteral("VLC/3.0.18 LibVLC/3.0.18"));

        const Outcome outcome = QCoro::waitFor(runRequest(*service, request, argument));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.names, names);

        const QList<RecordedRequest> sent = m_fixture->requests(action);
        // Exactly one request: a normal answer must not set off one of the fallbacks.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("User-Agent"), QByteArray("VLC/3.0.18 LibVLC/3.0.18"));
        // Decoded in full, because the password contains characters that are percent-encoded in
        // the query.
        QCOMPARE(sent.first().query.queryItemValue("password", QUrl::FullyDecoded), m_fixture->password());
        if (!extraKey.isEmpty())
            QCOMPARE(sent.first().query.queryItemValue(extraKey, QUrl::FullyDecoded), argument);
    }

    // The message is what the caller gets, the tag is what the log line adds in front of it. Both
    // are compared as text, so changing one in the service means changing its row here.
    void failuresAreLoggedWithTheirTag_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tag");
        QTest::newRow("live categories") << "getLiveCategories" << "" << "get_live_categories"
                                         << "Failed to load live categories" << "GetLiveCategoriesError";
        QTest::newRow("live channels") << "getLiveChannels" << "" << "get_live_streams" << "Failed to load live channels"
                                       << "GetLiveChannelsError";
        QTest::newRow("live channels of a category") << "getLiveChannelsByCategoryId" << "1" << "get_live_streams"
                                                     << "Failed to load live channels" << "GetLiveChannelsByCategoryIdError";
        QTest::newRow("movie categories") << "getVodCategories" << "" << "get_vod_categories"
                                          << "Failed to load VOD categories" << "GetVodCategoriesError";
        QTest::newRow("movies") << "getVodStreams" << "" << "get_vod_streams" << "Failed to load all VOD streams"
                                << "GetVodStreamsError";
        QTest::newRow("movies of a category") << "getVodStreamsByCategoryId" << "10" << "get_vod_streams"
                                              << "Failed to load VOD streams" << "GetVodStreamsByCategoryIdError";
        QTest::newRow("series categories") << "getSeriesCategories" << "" << "get_series_categories"
                                           << "Failed to load Series categories" << "GetSeriesCategoriesError";
        QTest::newRow("series") << "getSeriesStreams" << "" << "get_series" << "Failed to load all Series streams"
                                << "GetSeriesStreamsError";
        QTest::newRow("series of a category") << "getSeriesStreamsByCategoryId" << "12" << "get_series"
                                              << "Failed to load Series streams" << "GetSeriesStreamsByCategoryIdError";
        QTest::newRow("movie info") << "getVodInfo" << "2001" << "get_vod_info" << "Failed to load VOD info"
                                    << "GetVodInfoError";
        // This tag does not follow the "...Error" pattern of its neighbours.
        QTest::newRow("series info") << "getSeriesInfo" << "4001" << "get_series_info" << "Failed to load series info"
                                     << "GetSeriesInfo Exception";
        QTest::newRow("guide") << "getEpgInfo" << "1001" << "get_epg_info" << "Failed to load EPG info"
                               << "GetEpgInfoError";
        // An empty tag means that the line is only searched for the message.
        QTest::newRow("episode info, no tag") << "getEpisodeInfo" << "3001" << "get_episode/3001"
                                              << "Failed to load episode info" << "";
    }

    void failuresAreLoggedWithTheirTag()
    {
        QFETCH(QString, request);
        QFETCH(QString, argument);
        QFETCH(QString, action);
        QFETCH(QString, message);
        QFETCH(QString, tag);
        auto service = readyService();
        // The status decides and not the body: it is valid JSON, but its text does not reach the
        // caller, who gets the fixed message of the request.
        m_fixture->enqueue(action, XtreamFixture::jsonAnswer(R"({"error":"maintenance"})", 503));

        const Outcome outcome = QCoro::waitFor(runRequest(*service, request, argument));
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, message);
        QVERIFY(SecretGuard::anyLineContains(tag.isEmpty() ? message : tag + ": " + message));
    }

    void clientFailuresAreLoggedRedacted()
    {
        auto service = readyService();
        // A status beyond 599 makes Qt fail the reply with an error text that repeats the whole URL.
        m_fixture->enqueue("get_vod_streams", FixtureResponse{.status = 700, .body = "?"});
        const Result<QList<QJsonObject>> result = QCoro::waitFor(service->getVodStreams());
        QVERIFY(!result);
        // Only the tag is looked for, since the rest of the line is Qt's own error text.
        QVERIFY2(SecretGuard::anyLineContains(QStringLiteral("GetVodStreamsError: ")),
                 qPrintable(SecretGuard::captured().join('\n')));
        // The error handed to the caller is checked apart from the log, because it may be shown or
        // logged again elsewhere. The password must be in it neither plain nor percent-encoded.
        QVERIFY(!result.error().contains(m_fixture->password()));
        QVERIFY(!result.error().contains(QString::fromLatin1(QUrl::toPercentEncoding(m_fixture->password()))));
    }

    // Each request gets two answers of the wrong kind: a JSON object, which the log calls "map",
    // and an HTML page, which it calls "text".
    void listsOfTheWrongShapeAreEmpty_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("typeName");
        // Only requests that give a list. The one for the series of a category is left out,
        // because a map makes it send a second request; that has a test of its own.
        const QList<std::array<const char *, 3>> lists{
            {"getLiveCategories", "get_live_categories", "GetLiveCategoriesError"},
            {"getLiveChannels", "get_live_streams", "GetLiveChannelsError"},
            {"getLiveChannelsByCategoryId", "get_live_streams", "GetLiveChannelsByCategoryIdError"},
            {"getVodCategories", "get_vod_categories", "GetVodCategoriesError"},
            {"getVodStreams", "get_vod_streams", "GetVodStreamsError"},
            {"getVodStreamsByCategoryId", "get_vod_streams", "GetVodStreamsByCategoryIdError"},
            {"getSeriesCategories", "get_series_categories", "GetSeriesCategoriesError"},
            {"getSeriesStreams", "get_series", "GetSeriesStreamsError"},
        };
        for (const auto &[request, action, tag] : lists) {
            QTest::addRow("%s, map", request) << request << action << tag << false << "map";
            QTest::addRow("%s, html", request) << request << action << tag << true << "text";
        }
    }

    // An answer of the wrong shape counts as an empty list and not as a failure, so the log line
    // is the only trace of it.
    void listsOfTheWrongShapeAreEmpty()
    {
        QFETCH(QString, request);
        QFETCH(QString, action);
        QFETCH(QString, tag);
        QFETCH(bool, html);
        QFETCH(QString, typeName);
        auto service = readyService();
        m_fixture->enqueue(action, html ? XtreamFixture::htmlAnswer() : XtreamFixture::jsonAnswer(R"({"user_info":{"auth":1}})"));

        // The argument matters only to the two requests for a category; the others ignore it.
        const Outcome outcome = QCoro::waitFor(runRequest(*service, request, "1"));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QVERIFY(outcome.names.isEmpty());
        QVERIFY2(SecretGuard::anyLineContains(tag + ": Expected List, got " + typeName),
                 qPrintable(SecretGuard::captured().join('\n')));
    }

    // Three of the five elements are no objects (a number, a text and null) and are left out,
    // while "One" and "Three" keep their order.
    void oneItemOfTheWrongShapeIsSkippedNotTheList()
    {
        auto service = readyService();
        const QJsonArray live{1, channel(1, "One"), "two", QJsonValue::Null, channel(3, "Three")};
        m_fixture->enqueue("get_live_streams", XtreamFixture::jsonAnswer(QJsonDocument(live).toJson()));
        const Outcome channels = QCoro::waitFor(runRequest(*service, "getLiveChannels", {}));
        QCOMPARE(channels.names, (QStringList{"One", "Three"}));

        const QJsonArray movies{QJsonObject{{"name", "Kept"}}, QJsonArray{}, QJsonObject{{"name", "Also kept"}}};
        m_fixture->enqueue("get_vod_streams", XtreamFixture::jsonAnswer(QJsonDocument(movies).toJson()));
        const Outcome vod = QCoro::waitFor(runRequest(*service, "getVodStreams", {}));
        QCOMPARE(vod.names, (QStringList{"Kept", "Also kept"}));
        // The position is counted from 0 in the server's list, so the array between the two movies
        // is element 1.
        QVERIFY(SecretGuard::anyLineContains("skipped element 1"));
    }

    // The rows wrap the same guide item in the shapes a server may choose. An empty "warning"
    // means that no complaint about a missing list may be logged.
    void guideShapes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("warning");
        // Shared by the rows, so that they differ only in what surrounds the item.
        const QByteArray item = R"({"id":"1","title":"TmV3cw==","start_timestamp":"1704096000","stop_timestamp":"1704099600"})";
        QTest::newRow("epg_listings") << "{\"epg_listings\":[" + item + "]}" << QStringList{"News"} << "";
        QTest::newRow("empty epg_listings") << QByteArray(R"({"epg_listings":[]})") << QStringList{} << "";
        QTest::newRow("the list under data") << "{\"data\":[" + item + "]}" << QStringList{"News"} << "";
        QTest::newRow("a bare list") << "[" + item + "]" << QStringList{"News"} << "";
        // Account data instead of a guide is taken as a sign that the panel does not know the
        // action, so the titles come from the short guide of the fixture.
        QTest::newRow("user_info instead of a guide: the short guide's")
            << QByteArray(R"({"user_info":{"auth":1,"status":"Active"},"server_info":{"port":"80"}})")
            << QStringList{"Morning News", "Weather at Nine"} << "";
        // An empty map counts as an empty guide: no titles, but no warning either, unlike the map
        // with an unknown key below.
        QTest::newRow("empty map") << QByteArray("{}") << QStringList{} << "";
        // The item stands third, between a number, a text and null. The first line logged for a
        // skipped element is about number 0.
        QTest::newRow("wrong items skipped, not the guide")
            << "{\"epg_listings\":[7,\"x\"," + item + ",null]}" << QStringList{"News"} << "skipped element 0";
        QTest::newRow("a map without a list") << QByteArray(R"({"error":"none"})") << QStringList{}
                                              << "GetEpgInfoError: Expected List, got map";
        QTest::newRow("html") << XtreamFixture::htmlAnswer().body << QStringList{}
                              << "GetEpgInfoError: Expected List, got text";
    }

    // Each shape ends in success, if need be with an empty guide; what differs is the log.
    void guideShapes()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, titles);
        QFETCH(QString, warning);
        auto service = readyService();
        m_fixture->enqueue("get_epg_info", XtreamFixture::jsonAnswer(body));

        const Outcome outcome = QCoro::waitFor(runRequest(*service, "getEpgInfo", "1001"));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.names, titles);
        // For rows without a warning only the "Expected List" complaint is ruled out; other lines
        // may be there.
        if (warning.isEmpty())
            QVERIFY2(!SecretGuard::anyLineContains("Expected List"), qPrintable(SecretGuard::captured().join('\n')));
        else
            QVERIFY2(SecretGuard::anyLineContains(warning), qPrintable(SecretGuard::captured().join('\n')));
    }

    // The stored shift is in hours and is added to the server's time: with "2" the first entry
    // moves from 1704096000 to 1704103200.
    void guideTimesFollowTheUsersShift()
    {
        QCoro::waitFor(m_storage->write(SecureKeys::epgTimeShift, QStringLiteral("2")));
        auto service = readyService();
        const Result<QList<EpgEntry>> guide = QCoro::waitFor(service->getEpgInfo(XtreamFixture::liveStreamId));
        // The size is checked together with the result, because first() below needs an entry.
        QVERIFY(guide && guide.value().size() == 2);
        QCOMPARE(guide.value().first().start.toSecsSinceEpoch(), 1704096000 + 2 * 3600);
    }

    // The category is compared by its value and not by its JSON type, so "12" has to find both
    // series. An unknown category gives an empty list and no error.
    void seriesOfACategoryFallsBackWhenTheServerAnswersAMap_data()
    {
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QStringList>("names");
        // The panel's series 4001 has "category_id" "12" (text), 4002 has 12 (a number).
        QTest::newRow("12 as text and as number") << "12" << QStringList{"Test Series One", "Test Series Two"};
        QTest::newRow("13") << "13" << QStringList{"Comedy Hour"};
        QTest::newRow("no such category") << "99" << QStringList{};
    }

    void seriesOfACategoryFallsBackWhenTheServerAnswersAMap()
    {
        QFETCH(QString, categoryId);
        QFETCH(QStringList, names);
        auto service = readyService();
        // Only the first request gets this map; the second one is answered from the fixture's
        // catalogue.
        m_fixture->enqueue("get_series", XtreamFixture::jsonAnswer(R"({"user_info":{"auth":1}})"));

        const Outcome outcome = QCoro::waitFor(runRequest(*service, "getSeriesStreamsByCategoryId", categoryId));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.names, names);
        // The second request asks for all series, without a category, and the service then picks
        // out the right ones itself. The absent query item proves that it did not just repeat the
        // first request.
        QCOMPARE(m_fixture->requestCount("get_series"), 2);
        QCOMPARE(m_fixture->requests("get_series").last().query.hasQueryItem("category_id"), false);
        QVERIFY(SecretGuard::anyLineContains("GetSeriesStreamsByCategoryIdWarning: Server returned Map instead of List for category "
                                             + categoryId + ". Falling back to getSeriesStreams + client-side filter."));
    }

    // Some answers hold the series object as a JSON string, that is, as JSON text inside quotes,
    // which has to be decoded twice.
    void seriesInfoGivenAsJsonText()
    {
        auto service = readyService();
        const QByteArray object = R"({"info":{"name":"From text"},"episodes":{}})";
        // QJsonDocument cannot write a lone string, so the text is put into an array and the
        // brackets are cut off again: ["..."] becomes "...", with the inner quotes escaped
        // correctly.
        const QByteArray asJsonString = QJsonDocument(QJsonArray{QString::fromUtf8(object)}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        m_fixture->enqueue("get_series_info", XtreamFixture::jsonAnswer(asJsonString));
        QCOMPARE(QCoro::waitFor(runRequest(*service, "getSeriesInfo", "4001")).names, QStringList{"From text"});

        // An HTML page is text as well but holds no JSON, so the second decoding fails. That is an
        // error for the caller, unlike the lists, where the wrong shape just gives an empty one.
        m_fixture->enqueue("get_series_info", XtreamFixture::htmlAnswer());
        const Outcome html = QCoro::waitFor(runRequest(*service, "getSeriesInfo", "4001"));
        QCOMPARE(html.error, QStringLiteral("Invalid data format for series info"));
        QVERIFY(SecretGuard::anyLineContains("Failed to decode string response: "));
    }

    // The account data is sent once as a plain object and once as JSON text, since both ways of
    // decoding have to turn it down.
    void seriesInfoAnsweredWithTheAccountDataIsNoSeries_data()
    {
        QTest::addColumn<bool>("asText");
        QTest::newRow("an object") << false;
        QTest::newRow("the JSON text of one") << true;
    }

    void seriesInfoAnsweredWithTheAccountDataIsNoSeries()
    {
        QFETCH(bool, asText);
        auto service = readyService();
        // What panels send for an action they do not know: the account data, password included.
        const QString accountData = QString::fromUtf8(QJsonDocument(QJsonObject{
            {"user_info", QJsonObject{{"username", m_fixture->username()}, {"password", m_fixture->password()}, {"auth", 1}}},
        }).toJson(QJsonDocument::Compact));
        // The same way of writing a lone JSON string as in seriesInfoGivenAsJsonText().
        const QByteArray body = asText ? QJsonDocument(QJsonArray{accountData}).toJson(QJsonDocument::Compact).mid(1).chopped(1)
                                       : accountData.toUtf8();
        m_fixture->enqueue("get_series_info", XtreamFixture::jsonAnswer(body));

        const Outcome outcome = QCoro::waitFor(runRequest(*service, "getSeriesInfo", "4001"));
        // The account data is a proper object and would pass a mere type check. It must not be
        // handed on as a series, not least because it contains the password.
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.error, QStringLiteral("Invalid data format for series info"));
        QVERIFY(SecretGuard::anyLineContains("GetSeriesInfo Exception: Invalid data format for series info"));
    }

    // "unknownActions" are taken out of the fixture, so it answers them like a panel that has
    // never heard of them. If the short guide is unknown too, the result is an empty guide after a
    // single attempt and not a loop.
    void guideFallsBackToTheShortGuideOnce_data()
    {
        QTest::addColumn<QStringList>("unknownActions");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("shortGuideRequests");
        QTest::newRow("full guide known") << QStringList{} << QStringList{"Morning News", "Weather at Nine"} << 0;
        QTest::newRow("only the short guide known")
            << QStringList{"get_epg_info"} << QStringList{"Morning News", "Weather at Nine"} << 1;
        QTest::newRow("neither known") << QStringList{"get_epg_info", "get_short_epg"} << QStringList{} << 1;
    }

    void guideFallsBackToTheShortGuideOnce()
    {
        QFETCH(QStringList, unknownActions);
        QFETCH(QStringList, titles);
        QFETCH(int, shortGuideRequests);
        // Done before the service sends anything for the guide, so its first request already meets
        // the missing action.
        for (const QString &action : unknownActions)
            m_fixture->forgetAction(action);
        auto service = readyService();

        const Outcome outcome = QCoro::waitFor(runRequest(*service, "getEpgInfo", QString::number(XtreamFixture::liveStreamId)));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.names, titles);
        const QList<RecordedRequest> shortGuide = m_fixture->requests("get_short_epg");
        QCOMPARE(shortGuide.size(), shortGuideRequests);
        // The short guide names the channel in "stream_id", while the full guide does so in
        // "channel_id".
        if (!shortGuide.isEmpty())
            QCOMPARE(shortGuide.first().query.queryItemValue("stream_id"), QString::number(XtreamFixture::liveStreamId));
    }

    void keepListItem_data()
    {
        QTest::addColumn<QString>("userFilter");
        QTest::addColumn<QJsonValue>("item");
        QTest::addColumn<bool>("kept");
        // Has blanks, mixed case and empty parts on purpose. The empty parts must be dropped,
        // because an empty keyword is contained in every name and would block them all.
        const QString words = QStringLiteral(" News , SPORT,, ");
        const auto named = [](const QString &name) { return QJsonValue(QJsonObject{{"category_name", name}}); };
        QTest::newRow("plain category") << words << named("Kids") << true;
        QTest::newRow("user keyword, other case") << words << named("UK | NEWS") << false;
        // "SPORT" is found inside "Sports": keywords match parts of words and ignore case.
        QTest::newRow("second user keyword") << words << named("Sports HD") << false;
        // Blocked without any user keyword, because "Essex" contains the built-in word "sex";
        // parts of words count here as well.
        QTest::newRow("Essex News: sex and news") << QString() << named("Essex News") << false;
        QTest::newRow("+18") << QString() << named("Movies +18") << false;
        // The flag may come as a number or as text. 1 blocks in both forms, "0" does not.
        QTest::newRow("is_adult number 1") << QString() << QJsonValue(QJsonObject{{"is_adult", 1}}) << false;
        QTest::newRow("is_adult text 1") << QString() << QJsonValue(QJsonObject{{"is_adult", "1"}}) << false;
        QTest::newRow("is_adult text 0") << QString() << QJsonValue(QJsonObject{{"is_adult", "0"}}) << true;
        // Keywords are compared with category_name only, so "News" in an item's own name does not
        // block it.
        QTest::newRow("no category name") << words << QJsonValue(QJsonObject{{"name", "News at ten"}}) << true;
        // Anything that is not an object is dropped, whatever its text says.
        QTest::newRow("not an object") << QString() << QJsonValue("adult") << false;
    }

    void keepListItem()
    {
        QFETCH(QString, userFilter);
        QFETCH(QJsonValue, item);
        QFETCH(bool, kept);
        // A null QString stands for a user who has set no filter and is passed on as no value,
        // which is not the same as an empty text.
        const ContentFilter filter = ContentFilter::fromUserText(userFilter.isNull() ? std::nullopt : std::optional(userFilter));
        QCOMPARE(filter.keepListItem(item), kept);
    }

    // The user's words are trimmed, set in lower case and added behind the five built-in ones.
    // "adult" is built in already and must not appear twice.
    void contentFilterComesFromTheSecureStorage()
    {
        QCoro::waitFor(m_storage->write(SecureKeys::contentFilter, QStringLiteral(" News , SPORT,, adult")));
        auto service = readyService();
        QCoro::waitFor(service->loadContentFilterKeywords());
        QCOMPARE(service->contentFilter().blockedKeywords(),
                 (QStringList{"adult", "xxx", "porn", "sex", "+18", "news", "sport"}));
        // The panel's categories are "UK | News", "Sports" and "Kids" once the adult one is gone;
        // "news" and "sport" take out the first two.
        QCOMPARE(QCoro::waitFor(runRequest(*service, "getLiveCategories", {})).names, QStringList{"Kids"});
    }

    // Live channels go through the whole content filter, their category name included.
    void liveChannelsFollowTheContentFilter_data()
    {
        QTest::addColumn<QString>("request");
        QTest::newRow("all channels") << "getLiveChannels";
        QTest::newRow("channels of a category") << "getLiveChannelsByCategoryId";
    }

    void liveChannelsFollowTheContentFilter()
    {
        QFETCH(QString, request);
        QCoro::waitFor(m_storage->write(SecureKeys::contentFilter, QStringLiteral("sport")));
        auto service = readyService();
        QCoro::waitFor(service->loadContentFilterKeywords());
        // Each item tries one rule: a harmless category with flag "0", a built-in word in the
        // category, the user's word "sport" in the category, the adult flag as a number, and no
        // category at all. Only the first and the last may stay.
        const QJsonArray live{
            QJsonObject{{"name", "Kept"}, {"category_name", "UK | News"}, {"is_adult", "0"}},
            QJsonObject{{"name", "Adult category"}, {"category_name", "XXX | Night"}, {"is_adult", 0}},
            QJsonObject{{"name", "User keyword"}, {"category_name", "Sports HD"}},
            QJsonObject{{"name", "Adult flag"}, {"is_adult", 1}},
            QJsonObject{{"name", "No category"}, {"stream_id", 7}},
        };
        m_fixture->enqueue("get_live_streams", XtreamFixture::jsonAnswer(QJsonDocument(live).toJson()));
        const Outcome outcome = QCoro::waitFor(runRequest(*service, request, "1"));
        QVERIFY2(outcome.ok, qPrintable(outcome.error));
        QCOMPARE(outcome.names, (QStringList{"Kept", "No category"}));
    }

    // A long list is parsed in pieces of 500 with the event loop running in between, so that the
    // application stays responsive. The test looks at the result and at the moments when the loop
    // ran.
    void chunkedParseKeepsOrderAndYieldsToTheLoop()
    {
        QJsonArray list;
        for (int i = 0; i < 1201; ++i)
            list.append(QJsonObject{{"n", i}});
        // One item that the filter drops and one that is no object. Both lie in the first chunk,
        // and chunks are still counted by positions in the server's list.
        list[3] = QJsonObject{{"n", 3}, {"is_adult", 1}};
        list[4] = QStringLiteral("not an item");

        int ticks = 0;
        QTimer probe;
        // A timer with interval 0 fires once per pass of the event loop, so "ticks" grows only
        // while the parser has given up control.
        probe.setInterval(0);
        connect(&probe, &QTimer::timeout, this, [&ticks] { ++ticks; });
        probe.start();
        // Holds the tick count at the moment each item was parsed. Items that never reach the
        // callback keep -1.
        QList<int> ticksSeen(1201, -1);
        // Parsing needs no credentials, so the service is not loaded.
        auto service = makeService();
        // The callback writes to locals by reference, which is sound because waitFor() does not
        // return before the parsing has ended.
        const QList<int> parsed = QCoro::waitFor(service->parseListInChunks(list, "test", [&](const QJsonObject &item) {
            const int n = item.value("n").toInt();
            ticksSeen[n] = ticks;
            return n;
        }));

        // 1199 numbers, 0 to 1200 without 3 and 4, in the order of the input.
        QList<int> expected;
        for (int i = 0; i < 1201; ++i) {
            if (i != 3 && i != 4)
                expected.append(i);
        }
        QCOMPARE(parsed, expected);
        // One chunk runs without the loop; the loop runs between chunks 0-499, 500-999 and 1000-1200.
        QCOMPARE(ticksSeen[0], ticksSeen[499]);
        // Between two chunks at least one pass of the loop has to happen; how many there are is
        // left open.
        QVERIFY(ticksSeen[500] > ticksSeen[499]);
        QCOMPARE(ticksSeen[500], ticksSeen[999]);
        QVERIFY(ticksSeen[1000] > ticksSeen[999]);
        QCOMPARE(ticksSeen[1000], ticksSeen[1200]);
    }

    // The sign-in tries several user agents in turn. A refusal by status 401, 403, 405 or 461, or
    // a page that is no JSON, moves on to the next one; a 500 or a proper answer ends the search.
    void profileAgentRotation_data()
    {
        QTest::addColumn<QList<int>>("script"); // statuses in order; 0 is an HTML page with status 200
        QTest::addColumn<bool>("wrongPassword");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("error");
        using S = MyProfileResult::Status;
        // The three queued refusals are used up by the first three agents; the fourth gets the
        // fixture's own answer, which makes four requests.
        QTest::newRow("403 three times, then an answer")
            << QList<int>{403, 403, 403} << false << int(S::answered) << 4 << "";
        QTest::newRow("461 and 405 move on too") << QList<int>{461, 405} << false << int(S::answered) << 3 << "";
        QTest::newRow("500 is passed on at once")
            << QList<int>{500} << false << int(S::failed) << 1 << "Failed to login. Status: 500";
        // Five queued pages, one for each agent, so the search ends because no agent is left.
        QTest::newRow("HTML from every agent") << QList<int>{0, 0, 0, 0, 0} << false << int(S::failed) << 5
                                               << "Invalid data format for login";
        // When every agent was refused and the last status is 401, the credentials are held
        // responsible and not the connection.
        QTest::newRow("401 and 403 from every agent") << QList<int>{401, 403, 401, 403, 401} << false
                                                      << int(S::credentialsRejected) << 5 << "Failed to login. Status: 401";
        // The earlier 401 does not count any more: the 500 ends the search at the second request
        // and decides the result.
        QTest::newRow("refusals, then 500") << QList<int>{401, 500} << false << int(S::failed) << 2
                                            << "Failed to login. Status: 500";
        // The server answers properly but with auth 0. Another agent would not change that, so
        // there is only one request.
        QTest::newRow("auth 0 answer") << QList<int>{} << true << int(S::credentialsRejected) << 1
                                       << "The server refused the user name or password";
    }

    void profileAgentRotation()
    {
        QFETCH(QList<int>, script);
        QFETCH(bool, wrongPassword);
        QFETCH(int, status);
        QFETCH(int, requests);
        QFETCH(QString, error);
        auto service = readyService();
        // Queued answers are used in order, one per request. When the script is shorter than the
        // search, the fixture's own answer follows.
        for (const int answer : script)
            m_fixture->enqueue("my_profile", answer == 0 ? XtreamFixture::htmlAnswer() : FixtureResponse{.status = answer});

        const MyProfileResult result = QCoro::waitFor(
            service->getMyProfile(m_fixture->username(), wrongPassword ? QStringLiteral("wrong") : m_fixture->password()));
        QCOMPARE(int(result.status), status);
        QCOMPARE(result.error, error);
        QCOMPARE(m_fixture->requestCount("my_profile"), requests);

        // The n-th request has to carry the n-th agent of the list, so the expected agents are its
        // first "requests" elements.
        const QStringList agents = profileUserAgents();
        QList<QByteArray> expectedAgents;
        for (int i = 0; i < requests; ++i)
            expectedAgents.append(agents[i].toUtf8());
        QCOMPARE(m_fixture->userAgents("my_profile"), expectedAgents);
        // The agent tried last stays set for the whole process, even if the sign-in failed.
        QCOMPARE(WorkingUserAgent::get(), agents[requests - 1]);
        // Every failed agent but one passed on at once is followed by the move-on line.
        const bool allFailed = requests == 5 && status != int(MyProfileResult::Status::answered);
        // Three refusals and an answer make 4 requests and 3 lines, a lone 500 makes 1 request and
        // no line, and five failures make 5 lines, as the last agent logs it too.
        QCOMPARE(SecretGuard::countLinesContaining("Trying next User-Agent..."), allFailed ? 5 : requests - 1);
        if (result.ok())
            QCOMPARE(result.answer.value("user_info").toObject().value("auth").toInt(), 1);
    }

    // Checks names, order and values of the query items of the sign-in request.
    void profileRequestCarriesTheDeviceFields()
    {
        auto service = readyService();
        const MyProfileResult result = QCoro::waitFor(service->getMyProfile(m_fixture->username(), m_fixture->password()));
        QVERIFY(result.ok());
        const RecordedRequest sent = m_fixture->requests("my_profile").first();
        // Compared as a list, so a new item or another order of the items fails here.
        const QStringList keys{"action", "username", "password", "device_id", "os_name", "os_version", "hardware"};
        QStringList sentKeys;
        for (const auto &[key, value] : sent.query.queryItems())
            sentKeys.append(key);
        QCOMPARE(sentKeys, keys);
        QCOMPARE(sent.query.queryItemValue("username", QUrl::FullyDecoded), m_fixture->username());
        QCOMPARE(sent.query.queryItemValue("password", QUrl::FullyDecoded), m_fixture->password());
        QVERIFY(!sent.query.queryItemValue("device_id").isEmpty());
        QCOMPARE(sent.query.queryItemValue("os_name"), QStringLiteral("Unknown"));

        // What the sign-in may log of the answer.
        QCOMPARE(result.answer.value("user_info").toObject().value("password").toString(), m_fixture->password());
        // The answer itself keeps the password, and only the copy meant for the log loses it. The
        // user name stays, so the copy is still of use for finding a fault.
        const QJsonObject loggable = withoutPasswords(result.answer);
        QVERIFY(!compactJson(loggable).contains(m_fixture->password()));
        QCOMPARE(loggable.value("user_info").toObject().value("username").toString(), m_fixture->username());
    }

    // Tests the fixture and not the service: other tests can only trust a status 200 or 403 if the
    // fixture serves the right file for each kind of path.
    void fixtureServesTheCatalogueStreams_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("media");
        QTest::newRow("live") << "live" << XtreamFixture::liveStreamId << "ts" << "clip.ts";
        QTest::newRow("movie") << "movie" << XtreamFixture::movieStreamId << "mp4" << "clip.mp4";
        QTest::newRow("mkv movie") << "movie" << XtreamFixture::mkvMovieStreamId << "mkv" << "two_audio.mkv";
        QTest::newRow("episode") << "series" << XtreamFixture::episodeId << "mp4" << "long.mp4";
    }

    void fixtureServesTheCatalogueStreams()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, id);
        QFETCH(QString, extension);
        QFETCH(QString, media);
        QFile clip(TestMedia::path(media));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        // Encodes each part by itself. The password contains "/", which would otherwise split the
        // path into one segment too many.
        const auto segment = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
        const QString path = '/' + kind + '/' + segment(m_fixture->username()) + '/' + segment(m_fixture->password())
                             + '/' + QString::number(id) + '.' + extension;
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(QUrl(m_fixture->serverUrl() + path)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // Compares the bytes and not just the status, so that a mix-up of two clips is noticed.
        QCOMPARE(reply->readAll(), clip.readAll());
        // The reply belongs to the caller and is deleted before the variable is used for the
        // second request.
        delete reply;

        // Credentials the panel no longer accepts.
        m_fixture->setCredentials(QStringLiteral("other"), QStringLiteral("other-pw"));
        // The same path as before with the credentials now out of date: the fixture must refuse
        // it, or tests of wrong credentials would prove nothing.
        reply = network.get(QNetworkRequest(QUrl(m_fixture->serverUrl() + path)));
        QTRY_VERIFY(reply->isFinished());
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 403);
        delete reply;
    }

    // A server that accepts the request and then stays silent must not hold up the sign-in once
    // for every agent.
    void blackHoledServerDoesNotHoldTheSignIn()
    {
        auto service = readyService(XtreamTimings{.profileLimit = 400ms});
        // One silent answer for each of the five agents, so a search that went on would stay
        // silent as well and show in the time and in the request count.
        for (int i = 0; i < 5; ++i)
            m_fixture->enqueue("my_profile", FixtureResponse{.stall = true});
        QElapsedTimer clock;
        clock.start();
        const MyProfileResult result = QCoro::waitFor(service->getMyProfile(m_fixture->username(), m_fixture->password()));
        QCOMPARE(result.status, MyProfileResult::Status::failed);
        // Five waits of 400 ms would take 2000 ms, so a shorter time means that the limit did not
        // run anew for each agent.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(result.error.contains("did not answer"));
        // Running out of time ends the search, since another user agent does not make a silent
        // server answer.
        QCOMPARE(m_fixture->requestCount("my_profile"), 1);
    }

    // Covers requests that can do more after their first answer, such as a second request for the
    // series of a category, next to simple ones.
    void serviceDestroyedWhileTheServerAnswers_data()
    {
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("action");
        QTest::newRow("categories") << "getLiveCategories" << "get_live_categories";
        QTest::newRow("stream list") << "getVodStreams" << "get_vod_streams";
        QTest::newRow("series of a category") << "getSeriesStreamsByCategoryId" << "get_series";
        QTest::newRow("series info") << "getSeriesInfo" << "get_series_info";
        QTest::newRow("guide") << "getEpgInfo" << "get_epg_info";
    }

    // The service may be destroyed while a request is under way. The waiting caller must still get
    // a result, namely a failure, and the coroutine must not touch the service again.
    void serviceDestroyedWhileTheServerAnswers()
    {
        QFETCH(QString, request);
        QFETCH(QString, action);
        auto service = readyService();
        std::optional<Outcome> outcome;
        // Everything is passed as a parameter and nothing is captured: the closure is a temporary
        // that is gone after this statement, while parameters live in the coroutine's own frame.
        // The task is not kept, and the coroutine runs on without it.
        [](XtreamApiService *running, QString name, std::optional<Outcome> *result) -> QCoro::Task<> {
            *result = co_await runRequest(*running, name, QStringLiteral("1"));
        }(service.get(), request, &outcome);
        // Proves that the request is still open, so that the reset below really happens in the
        // middle of it.
        QVERIFY(!outcome);
        service.reset();
        // The coroutine writes into the local "outcome", so the test has to wait for it before it
        // returns.
        QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 10000);
        QVERIFY(!outcome->ok);
        // No second request may follow. For the series of a category the fallback would use the
        // same action and raise this count to 2.
        QCOMPARE(m_fixture->requestCount(action), 1);
    }
};

// Needs the event loop for network and timers but no display. The moc include below belongs to the
// Q_OBJECT class declared in this .cpp file.
QTEST_GUILESS_MAIN(TestXtreamApiService)
#include "test_xtream_api_service.moc"
