/*
 * Checks how a title's detail is read, enriched, shown and played: provider answers become a movie
 * or series detail, a metadata service adds pictures and texts, and the controller turns the
 * result into player routes. Two fixture servers answer, one for the panel and the playlists, one
 * for the metadata. A typical test sets the answers, builds a controller, awaits one of its
 * coroutines and then reads the controller's state, its signals and the recorded requests. The
 * stores, the watchlist, the navigator and the stop counter are shared by the whole class, while
 * the panel fixture and both services are made anew before each test. The signed-in account lives
 * in the stores, so playlist tests write theirs there before they refresh the data.
 */
#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/user_adapter.h"
#include "accounts/watch/watchlist_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/navigation/app_navigator.h"
#include "core/storage/box_store.h"
#include "core/storage/record_box.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/users_box_opener.h"
#include "core/vod/smart_preview_resume_setting.h"
#include "fixtures/counted_playback_stops.h"
#include "fixtures/engine_test_support.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"
#include "fixtures/xtream_fixture.h"
#include "player/controller/player_controller.h"
#include "vod/detail/detail_enrichment.h"
#include "vod/detail/media_detail.h"
#include "vod/detail/tmdb_api_service.h"
#include "vod/vod_controller.h"
#include "vod/vod_metadata.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {
// Text that is no JSON object, a list included, gives an empty object and no error, so a typing
// slip in a fixture shows up as missing fields in a comparison.
QJsonObject json(const QByteArray &text)
{
    return QJsonDocument::fromJson(text).object();
}

// Order and empty names are kept, since the split of a cast text is compared entry by entry.
QStringList names(const QList<CastMember> &cast)
{
    QStringList result;
    for (const CastMember &member : cast)
        result.append(member.name);
    return result;
}

// Keeps the order of the seasons, so comparing the result checks their sorting as well as their
// numbers.
QList<qint64> seasonNumbers(const QList<Season> &seasons)
{
    QList<qint64> numbers;
    for (const Season &season : seasons)
        numbers.append(season.seasonNumber);
    return numbers;
}

// The metadata service the test holds when asked; no genre file.
class HeldMetadata : public VodMetadata
{
public:
    explicit HeldMetadata(const std::unique_ptr<TmdbApiService> &tmdb) : m_tmdb(tmdb) {}

    GenreLookup genres() const override { return {}; }
    // Looked up at each call, so a controller gets the service that init() made last.
    TmdbApiService *tmdb() const override { return m_tmdb.get(); }

private:
    // A reference to the owning pointer, not to the service: m_heldMetadata is constructed once,
    // while m_tmdb is still null, and init() later swaps the service behind it. The pointer's
    // owner must outlive this object.
    const std::unique_ptr<TmdbApiService> &m_tmdb;
};

// The smart preview resume switch as the test sets it.
class HeldPreviewResume : public SmartPreviewResumeSetting
{
public:
    explicit HeldPreviewResume(const bool &on) : m_on(on) {}

    // Finishes without suspending and gives the flag as it stands at the call, so a test may
    // change the switch at any time before the controller asks.
    QCoro::Task<bool> readSmartPreviewResume() override { co_return bool(m_on); }

private:
    // Bound to the test's own flag; a copy would freeze the value the flag had when the class was
    // constructed.
    const bool &m_on;
};

// Metadata paths taken as they are.
class PathsAsUrls : public MetadataImageUrls
{
public:
    // Leaves "/h" as "/h", so the merge test can tell which entry matched without knowing an image
    // base.
    QString imageUrl(const QString &path) const override { return path; }
};

// Seasons 1 (a = 11, b = 12), 2 (c = 21), 3 (empty), 4 (d = 41).
const QByteArray steppingSeries = R"({"info":{"name":"Lost"},"episodes":{
    "1":[{"id":"11","episode_num":1,"title":"Pilot"},{"id":"12","episode_num":2,"title":"B"}],
    "2":[{"id":"21","episode_num":1,"title":"C"}],
    "3":[],
    "4":[{"id":"41","episode_num":1,"title":"D"}]}})";
} // namespace

// The order of the fields matters, because members are initialised from top to bottom: m_stores
// comes before m_watchlist, m_tmdb before m_heldMetadata, m_stops before m_player and
// m_smartPreviewResume before m_previewResume, each later one being built on the earlier.
// Controllers are locals of the tests, so they are gone before cleanup() releases the service they
// were given.
class TestTitleDetail : public QObject
{
    Q_OBJECT

private:
    TestStores m_stores;
    // Made in initTestCase() because it needs the directory of m_stores and has to be initialised
    // before a box is opened. It stays for the whole class, so accounts put into the users box
    // outlast a single test.
    std::unique_ptr<BoxStore> m_boxes;
    ApiClient m_client{BackendConfig(QUrl(QStringLiteral("https://backend.zelto.example")), {})};
    std::unique_ptr<XtreamFixture> m_fixture;
    std::unique_ptr<XtreamApiService> m_xtream;
    CredentialsReadySignal m_ready;
    // Started once and kept, unlike m_fixture; init() clears its recorded requests, so a count in
    // a test covers that test alone.
    HttpFixtureServer m_metadata;
    std::unique_ptr<TmdbApiService> m_tmdb;
    HeldMetadata m_heldMetadata{m_tmdb};
    WatchlistController m_watchlist{m_stores.preferences, m_stores.storage};
    AppNavigator m_navigator;
    // Raised through m_player when the controller stops playback. Tests compare exact counts,
    // which is why init() sets it back to 0.
    int m_stops{0};
    CountedPlaybackStops m_player{m_stops};
    bool m_smartPreviewResume{true};
    HeldPreviewResume m_previewResume{m_smartPreviewResume};

    // The slash at the end is cut so that tests can append "/t/p/w500/..." without doubling it.
    // The services get the same text as their image base, so expected and real addresses are built
    // alike.
    QString imageBase() const { return m_metadata.url().toString(QUrl::StripTrailingSlash); }

    // Gives a controller that already knows its kind of source. init() has signed in account 1,
    // the panel, by then; a test that signs in a playlist afterwards calls refreshAllData() to
    // make the controller take up the new account.
    std::unique_ptr<VodController> makeController()
    {
        auto vod = std::make_unique<VodController>(VodServices{
            .xtream = *m_xtream,
            .client = m_client,
            .boxes = *m_boxes,
            .secure = m_stores.storage,
            .preferences = m_stores.preferences,
            .credentialsReady = m_ready,
            .metadata = &m_heldMetadata,
            .player = &m_player,
            .navigator = &m_navigator,
            .watchlist = &m_watchlist,
            .smartPreviewResume = &m_previewResume,
        });
        // Awaited here so that no test asks for titles while the kind of source is still being
        // read.
        QCoro::waitFor(vod->detectSourceKind());
        return vod;
    }

    /** @brief A playlist account whose list the fixture serves at @p path becomes the signed-in one. */
    void signInPlaylist(qint64 id, const QString &path, const QByteArray &body)
    {
        User playlist;
        playlist.id = id;
        playlist.name = QStringLiteral("List");
        playlist.sourceType = SourceType::m3uUrl;
        playlist.url = m_fixture->server().url(path).toString();
        // The list is routed before the account becomes current, so a refresh that follows finds
        // it served.
        m_fixture->server().route("GET", path, FixtureResponse{.body = body});
        // The record goes in before the current user id names it; the other way round, a reader
        // could meet an id without an account. On failure the macro leaves this helper only, and
        // the calling test runs on, marked as failed.
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(playlist.id, playlist));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QString::number(id))));
    }

    // Adds the path prefix that the service's base address brings along, so callers write bare
    // metadata paths. Routing the same path again replaces the earlier answer, as the series test
    // does with its bundle.
    void answerMetadata(const QString &path, const QByteArray &body, int delayMs = 0)
    {
        m_metadata.route("GET", QStringLiteral("/api/tmdb") + path, FixtureResponse{.body = body, .delayMs = delayMs});
    }

private Q_SLOTS:
    // Prepares what lasts for the whole class. The users box has to be open before init() puts the
    // first account into it.
    void initTestCase()
    {
        m_boxes = std::make_unique<BoxStore>(m_stores.dir.filePath(QStringLiteral("boxes")));
        QVERIFY(m_boxes->init());
        QVERIFY(m_boxes->open(QString::fromLatin1(usersBoxName)));
        QVERIFY(m_metadata.start());
        // Marked once, as every controller built here that needs the signal is handed this same
        // object.
        m_ready.markCredentialsReady();
    }

    // Runs before each test and before each row of a data-driven one, so a row never meets the
    // panel fixture, the services or the current account of the row before it.
    void init()
    {
        m_fixture = std::make_unique<XtreamFixture>();
        QVERIFY(m_fixture->start());
        // Address, user name and password are stored before the service exists, because
        // loadCredentials() below takes them from this storage. The fixture is new each time, so
        // the values of the last test would not do.
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::serverUrl, m_fixture->serverUrl())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::username, m_fixture->username())));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::password, m_fixture->password())));
        m_xtream = std::make_unique<XtreamApiService>(m_client, m_stores.storage, XtreamContext{m_boxes.get()});
        QCoro::waitFor(m_xtream->loadCredentials());
        // A fresh service each time: its answers are kept for the process.
        m_tmdb = std::make_unique<TmdbApiService>(m_client, TmdbApiService::Options{
            .baseUrl = TmdbApiService::proxyBaseOf(m_metadata.url().toString()),
            .imageBase = imageBase(),
        });
        m_metadata.clearRequests();
        // episodeRouteArguments() reports the player as the current route; left standing, that
        // would keep later tests from getting a route for a pushed episode.
        m_navigator.reportCurrentRoute(QString());
        m_stops = 0;
        // playSavesWhatPlayedBeforeOnce() points this at a player on its own stack, so the pointer
        // must not be carried into another test.
        m_player.player = nullptr;
        // Account 1 is the panel. It is signed in again each time because a playlist test leaves
        // its own account as the current one.
        User xtream;
        xtream.id = 1;
        xtream.name = QStringLiteral("Panel");
        xtream.url = m_fixture->serverUrl();
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(xtream.id, xtream));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QStringLiteral("1"))));
    }

    // The service goes before the fixture, so it does not outlive the server whose address it was
    // given.
    void cleanup()
    {
        m_xtream.reset();
        m_fixture.reset();
    }

    // Each row names one field of the variant map and the value expected there. An invalid
    // QVariant as the expected value means that the field has to be null.
    void detailReadsLeniently_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("empty answer has a rating of 0") << QByteArray("{}") << "rating" << QVariant("0");
        // Shows two rules at once: a list in place of the info object is read as no info, so the
        // outer name counts, and the "[EN] " tag in front of that name is dropped.
        QTest::newRow("info as a list counts as empty") << QByteArray(R"({"info":[],"name":"[EN] Heat"})") << "name" << QVariant("Heat");
        QTest::newRow("name of info") << QByteArray(R"({"info":{"name":"Show"},"movie_data":{"name":"Other"}})") << "name" << QVariant("Show");
        QTest::newRow("rating as a number") << QByteArray(R"({"info":{"rating":7.5}})") << "rating" << QVariant("7.5");
        QTest::newRow("category as text") << QByteArray(R"({"category_id":"12"})") << "categoryId" << QVariant(12);
        QTest::newRow("category of movie_data") << QByteArray(R"({"movie_data":{"category_id":9}})") << "categoryId" << QVariant(9);
        // The first id key that is present settles the matter even if its value is no use: "0"
        // means no id, and the 123 under the second key is not tried.
        QTest::newRow("first present metadata id decides") << QByteArray(R"({"tmdb_id":"0","movie_db_id":"123"})") << "tmdbId" << QVariant();
        QTest::newRow("metadata id as text") << QByteArray(R"({"info":{"tmdb_id":"550"}})") << "tmdbId" << QVariant(550);
        QTest::newRow("first backdrop of a list") << QByteArray(R"({"info":{"backdrop_path":["a.jpg","b.jpg"]}})") << "backdrop" << QVariant("a.jpg");
        // An empty list inside info does not count as a backdrop, so the one next to info is used.
        QTest::newRow("backdrop of the answer") << QByteArray(R"({"info":{"backdrop_path":[]},"backdrop_path":"c.jpg"})") << "backdrop" << QVariant("c.jpg");
        QTest::newRow("cover before thumbnail") << QByteArray(R"({"info":{"thumbnail":"t","cover":"c"}})") << "cover" << QVariant("c");
        // Together with the next two rows this fixes the order for the plot: the description in
        // info, then the plot of the answer itself, then the plot in info.
        QTest::newRow("plot from the description") << QByteArray(R"({"plot":"p","info":{"description":"d"}})") << "plot" << QVariant("d");
        QTest::newRow("plot of info last") << QByteArray(R"({"info":{"plot":"i"}})") << "plot" << QVariant("i");
        QTest::newRow("plot of the answer before info") << QByteArray(R"({"plot":"p","info":{"plot":"i"}})") << "plot" << QVariant("p");
        QTest::newRow("genre of info") << QByteArray(R"({"info":{"genre":"Drama"}})") << "genre" << QVariant("Drama");
        QTest::newRow("release date as a number") << QByteArray(R"({"releaseDate":2019})") << "releaseDate" << QVariant("2019");
        QTest::newRow("director of info") << QByteArray(R"({"info":{"director":"D"}})") << "director" << QVariant("D");
    }

    // Whether the field is null is compared first, since a null value and an empty text would look
    // the same once turned to text. The values are then compared as text, so the expected int 550
    // matches whichever integer type the map holds.
    void detailReadsLeniently()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        const QVariantMap detail = MediaDetail::fromJson(json(answer)).toVariantMap();
        QCOMPARE(detail.value(field).isNull(), expected.isNull());
        if (!expected.isNull())
            QCOMPARE(detail.value(field).toString(), expected.toString());
    }

    // The two lists are split by different rules. Cast names are trimmed and the empty piece after
    // the last comma stays, so "Ann, Bob, " gives three names; genres keep their leading blank but
    // lose empty pieces, so "Action, Drama,,Comedy" also gives three. Code that compares genres
    // has to expect " Drama" with its blank.
    void castAndGenresSplitAsListed()
    {
        const MediaDetail text = MediaDetail::fromJson(json(R"({"cast":"Ann, Bob, ","genre":"Action, Drama,,Comedy"})"));
        QCOMPARE(names(text.cast), (QStringList{"Ann", "Bob", ""}));
        QCOMPARE(text.genreList(), (QStringList{"Action", " Drama", "Comedy"}));
        const MediaDetail list = MediaDetail::fromJson(
            json(R"({"cinemastyle_cast":[{"name":"Cy","character":"Hero","img":"cy.jpg"},{"name":7}]})"));
        QCOMPARE(list.cast.size(), 2);
        // The provider's picture goes into img; the last member, imageUrl, stays unset until the
        // metadata supplies one.
        QCOMPARE(list.cast.first(), (CastMember{"Cy", "Hero", "cy.jpg", std::nullopt}));
        // A name sent as a number is turned into text and its entry is kept.
        QCOMPARE(list.cast.last().name, QStringLiteral("7"));
    }

    // Columns are the season numbers in the expected order and, at the same positions, how many
    // episodes each season holds.
    void seasonsAndEpisodesRead_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::addColumn<QList<qint64>>("episodeCounts");
        // Numbers decide the order, not text: as text, "10" would come before "2". The empty
        // season 1 is kept with 0 episodes.
        QTest::newRow("map sorted by number") << QByteArray(R"({"episodes":{"10":[{}],"2":[{},{}],"1":[]}})")
                                              << QList<qint64>{1, 2, 10} << QList<qint64>{0, 2, 1};
        // "S1" is not read as 1. The season gets number 0 and sorts before season 2, with its
        // episode intact.
        QTest::newRow("key that is no number comes first as 0") << QByteArray(R"({"episodes":{"2":[{}],"S1":[{}]}})")
                                                                << QList<qint64>{0, 2} << QList<qint64>{1, 1};
        QTest::newRow("list is season 1") << QByteArray(R"({"episodes":[{},{},{}]})") << QList<qint64>{1} << QList<qint64>{3};
        QTest::newRow("no episodes") << QByteArray(R"({"info":{}})") << QList<qint64>{} << QList<qint64>{};
        // Bad parts are dropped at the smallest level: the text in place of season 1 leaves an
        // empty season, and the 5 in season 2 is skipped while the object beside it is kept.
        QTest::newRow("season that is no list is empty") << QByteArray(R"({"episodes":{"1":"x","2":[5,{}]}})")
                                                         << QList<qint64>{1, 2} << QList<qint64>{0, 1};
    }

    // Feeds buildSeasons() directly, without a request. The selected index is 0 after each row,
    // also when there are no seasons at all, so 0 alone does not prove that a season exists.
    void seasonsAndEpisodesRead()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QList<qint64>, numbers);
        QFETCH(QList<qint64>, episodeCounts);
        auto vod = makeController();
        vod->buildSeasons(json(answer));
        QCOMPARE(seasonNumbers(vod->seasons()), numbers);
        QList<qint64> counts;
        for (const Season &season : vod->seasons())
            counts.append(season.episodes.size());
        QCOMPARE(counts, episodeCounts);
        QCOMPARE(vod->selectedSeasonIndex(), 0);
    }

    void episodeFieldsRead_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("id as text") << QByteArray(R"({"id":"3001"})") << "id" << QVariant(3001);
        // A missing episode number is read as 0, just as a missing length is in the last row.
        QTest::newRow("no number") << QByteArray(R"({"id":"x"})") << "episodeNum" << QVariant(0);
        QTest::newRow("number as text") << QByteArray(R"({"episode_num":"2"})") << "episodeNum" << QVariant(2);
        QTest::newRow("title from the name") << QByteArray(R"({"name":"N"})") << "title" << QVariant("N");
        QTest::newRow("image of info") << QByteArray(R"({"info":{"cover":"c"}})") << "image" << QVariant("c");
        QTest::newRow("default container") << QByteArray("{}") << "containerExtension" << QVariant("mp4");
        QTest::newRow("length of duration_secs") << QByteArray(R"({"info":{"duration_secs":2700}})") << "durationSeconds" << QVariant(2700);
        // A length of "0" counts as not given, and the runtime, counted in minutes, takes over: 45
        // * 60 = 2700 seconds.
        QTest::newRow("length of the runtime") << QByteArray(R"({"info":{"duration_secs":"0","episode_runtime":"45"}})")
                                               << "durationSeconds" << QVariant(2700);
        QTest::newRow("no length") << QByteArray(R"({"info":[]})") << "durationSeconds" << QVariant(0);
    }

    // Compared as text, so a row need not care about the exact number type in the map.
    void episodeFieldsRead()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        QCOMPARE(Episode::fromJson(json(record)).toVariantMap().value(field).toString(), expected.toString());
        // A rating given as text is read, not refused.
        QCOMPARE(Episode::fromJson(json(R"({"rating":"7.5"})")).rating, 7.5);
    }

    // withYear is the answer to a request that carries a year; a request without one gets ids 1
    // and 3. An expected 2 therefore means that the year search won, and an expected 1 that the
    // plain search did. An empty yearKey marks a title without a year.
    void searchAsksWithTheYearThenWithout_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("withYear");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("yearKey");
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("expected");
        const QByteArray none = R"({"results":[]})";
        const QByteArray found = R"({"results":[{"id":2}]})";
        QTest::newRow("movie with year") << "[EN] Dune (2021)" << "movie" << found << "Dune" << "year" << "en" << qint64(2);
        QTest::newRow("no match with year") << "[EN] Dune (2021)" << "movie" << none << "Dune" << "year" << "en" << qint64(1);
        // From a range of years the title alone goes into the query, "Breaking Bad", and the year
        // is sent under the key used for series instead of the one for movies.
        QTest::newRow("series range") << "Breaking Bad (2008-2013)" << "tv" << found << "Breaking Bad"
                                      << "first_air_date_year" << "en" << qint64(2);
        // Arabic script in the title switches the requested language to "ar". There is no year
        // here, so a single request is expected.
        QTest::newRow("arabic title") << QStringLiteral("فيلم") << "movie" << none << QStringLiteral("فيلم") << "" << "ar" << qint64(1);
    }

    void searchAsksWithTheYearThenWithout()
    {
        QFETCH(QString, title);
        QFETCH(QString, kind);
        QFETCH(QByteArray, withYear);
        QFETCH(QString, query);
        QFETCH(QString, yearKey);
        QFETCH(QString, language);
        QFETCH(qint64, expected);
        // One handler serves both searches and tells them apart by the year key, since they go to
        // the same path.
        m_metadata.route("GET", QStringLiteral("/api/tmdb/search/") + kind, [&](const RecordedRequest &request) {
            const bool yearAsked = request.query.hasQueryItem(QStringLiteral("year"))
                                   || request.query.hasQueryItem(QStringLiteral("first_air_date_year"));
            return FixtureResponse{.body = yearAsked ? withYear : QByteArray(R"({"results":[{"id":1},{"id":3}]})")};
        });
        // The plain answer lists 1 before 3, so an expected 1 also shows that the first result is
        // taken.
        QCOMPARE(QCoro::waitFor(m_tmdb->searchContent(title, kind)), std::optional<qint64>(expected));
        const QList<RecordedRequest> requests = m_metadata.requests();
        // A title with a year costs two requests, even in the rows where the year search finds a
        // match. The answer to the year search is preferred, and the plain one counts when that is
        // empty.
        QCOMPARE(requests.size(), yearKey.isEmpty() ? 1 : 2);
        for (const RecordedRequest &request : requests) {
            QCOMPARE(request.query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), query);
            QCOMPARE(request.query.queryItemValue(QStringLiteral("language")), language);
        }
        // The request recorded last is the one with the year, under the key that belongs to the
        // kind of title.
        if (!yearKey.isEmpty())
            QVERIFY(!requests.last().query.queryItemValue(yearKey).isEmpty());
        // The answers are kept for the process.
        QCoro::waitFor(m_tmdb->searchContent(title, kind));
        // The same search a second time adds no request, so the count still equals the one taken
        // before.
        QCOMPARE(m_metadata.requests().size(), requests.size());
    }

    // Addresses of the image host are repaired, bare paths are completed, and the rest passes
    // through.
    void imageAddressesNormalised_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("without /t/p/") << "https://image.tmdb.org/w500/a.jpg" << "https://image.tmdb.org/t/p/w500/a.jpg";
        QTest::newRow("http made https") << "http://image.tmdb.org/t/p/w500/a.jpg" << "https://image.tmdb.org/t/p/w500/a.jpg";
        // Another host keeps even its plain http; the change to https applies to the image host
        // alone.
        QTest::newRow("other host") << "http://cdn.example.net/a.jpg" << "http://cdn.example.net/a.jpg";
        QTest::newRow("bare still path") << "/s.jpg" << "https://image.tmdb.org/t/p/w500/s.jpg";
    }

    // Called without an image base, so the bare path is completed with the public image host.
    // missingEpisodeArtworkIsLookedUpInTurn() passes the fixture's base as the second argument
    // instead.
    void imageAddressesNormalised()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(normalizeTmdbImageUrl(url), expected);
    }

    // An empty picture in the last column means that no picture may be set, either because nothing
    // matched or because the match has none.
    void bundleCastMatchesByNameThenLoosely_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QByteArray>("bundle");
        QTest::addColumn<QString>("picture");
        // The equal name wins although a looser match stands before it in the list. Blanks around
        // the name and upper or lower case do not matter, so " TOM " equals "Tom".
        QTest::newRow("exact name first") << "Tom" << QByteArray(R"([{"name":"Tom Hanks","profile_path":"/h"},{"name":" TOM ","profile_path":"/t"}])") << "/t";
        QTest::newRow("contained name") << "Tom" << QByteArray(R"([{"name":"Tom Hanks","profile_path":"/h"}])") << "/h";
        // "Alan" contains "Al", but an entry this short is not used for a loose match; otherwise
        // it would hand its picture to many unrelated names.
        QTest::newRow("short entry never loose") << "Alan" << QByteArray(R"([{"name":"Al","profile_path":"/a"}])") << "";
        // Even an equal name does not match when it is a single letter.
        QTest::newRow("one letter never matched") << "T" << QByteArray(R"([{"name":"T","profile_path":"/t"}])") << "";
        QTest::newRow("match without picture") << "Tom" << QByteArray(R"([{"name":"Tom"}])") << "";
    }

    void bundleCastMatchesByNameThenLoosely()
    {
        QFETCH(QString, local);
        QFETCH(QByteArray, bundle);
        QFETCH(QString, picture);
        QList<QJsonObject> entries;
        for (const QJsonValue &entry : QJsonDocument::fromJson(bundle).array())
            entries.append(entry.toObject());
        // The local member starts with a role and a picture of its own but no imageUrl. The merge
        // may fill imageUrl only, which is why img and character are checked again below for each
        // row.
        const QList<CastMember> merged = DetailEnrichment::mergeBundleCast({{local, "Role", "own.jpg", std::nullopt}}, entries,
                                                                            PathsAsUrls());
        QCOMPARE(merged.first().imageUrl.value_or(QString()), picture);
        QCOMPARE(merged.first().img, QStringLiteral("own.jpg"));
        QCOMPARE(merged.first().character, QStringLiteral("Role"));
    }

    // Follows one controller through two movies, the first with a cast and a metadata id of its
    // own, the second with neither.
    void movieDetailEnrichedFromTheCredits()
    {
        // The raw string needs the delimiter j because the text contains a closing bracket
        // followed by a quote, in "(1995)", which would end a plain raw string there.
        m_fixture->setBody(QStringLiteral("get_vod_info"),
                           R"j({"info":{"name":"[EN] Heat (1995)","cast":"Al Pacino, Val Kilmer","genre":"Crime, Drama",)j"
                           R"("category_id":"0","tmdb_id":"949","description":"<b>Cops</b>"}})");
        // The credits are routed under 949, the id from the provider's own answer, so no search is
        // needed for this movie.
        answerMetadata(QStringLiteral("/movie/949/credits"),
                       R"({"cast":[{"name":"Al Pacino","character":"Hanna","profile_path":"/al.jpg"},)"
                       R"({"name":"Val Kilmer","character":"Chris"}]})");
        auto vod = makeController();
        QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("77")));
        QVERIFY(vod->movieDetail());
        QCOMPARE(vod->selectedMediaId(), 77);
        // The description is handed on with its markup unchanged; a view that shows it has to deal
        // with the tags.
        QCOMPARE(vod->movieDescription(), QStringLiteral("<b>Cops</b>"));
        QCOMPARE(vod->genres(), (QStringList{"Crime", " Drama"}));
        QCOMPARE(vod->cast().size(), 2);
        // The bare "/al.jpg" is completed with the service's image base and the w500 size, and the
        // role, which a cast given as text cannot carry, comes from the credits.
        QCOMPARE(vod->cast().first().imageUrl, std::optional<QString>(imageBase() + QStringLiteral("/t/p/w500/al.jpg")));
        QCOMPARE(vod->cast().first().character, QStringLiteral("Hanna"));
        // A match without a picture keeps what the member had.
        QCOMPARE(vod->cast().last().imageUrl, std::nullopt);
        QCOMPARE(vod->cast().last().character, QStringLiteral("Chris"));
        // A detail is known by kind and id together: the same "77" asked for as a series is not
        // held.
        QVERIFY(vod->holdsDetailOf(true, QStringLiteral("77")));
        QVERIFY(!vod->holdsDetailOf(false, QStringLiteral("77")));

        // Without local cast the first 8 of the credits are taken; the search finds the title.
        QJsonArray credits;
        // Ten entries, two more than may be kept, so the cut at 8 shows.
        for (int index = 0; index < 10; ++index)
            credits.append(QJsonObject{{"name", QStringLiteral("Actor %1").arg(index)}});
        answerMetadata(QStringLiteral("/movie/5/credits"), QJsonDocument(QJsonObject{{"cast", credits}}).toJson());
        answerMetadata(QStringLiteral("/search/movie"), R"({"results":[{"id":5}]})");
        // This answer has neither a cast nor a metadata id. The id 5 comes from the search by
        // name, and the credits of 5 then make up the whole cast.
        m_fixture->setBody(QStringLiteral("get_vod_info"), R"({"info":{"name":"Nameless"}})");
        QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("78")));
        QCOMPARE(vod->cast().size(), 8);
        QCOMPARE(vod->cast().first().name, QStringLiteral("Actor 0"));
    }

    // The list entry of each title has a plot and the rating 7.5; the last two columns say what
    // the detail shows once the answer is merged with it.
    void detailKeepsWhatTheListKnows_data()
    {
        QTest::addColumn<bool>("isMovie");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("plot");
        QTest::addColumn<QString>("rating");
        QTest::newRow("film answer without plot or rating") << true << QByteArray(R"({"info":{"name":"Film"}})")
                                                              << QStringLiteral("From the list.") << QStringLiteral("7.5");
        // A rating of 0 in the answer counts as no rating and does not replace the 7.5 of the
        // list.
        QTest::newRow("series answer with rating 0") << false << QByteArray(R"({"info":{"name":"Show","rating":"0"},"episodes":[]})")
                                                     << QStringLiteral("From the list.") << QStringLiteral("7.5");
        QTest::newRow("a better answer wins")
            << true << QByteArray(R"({"info":{"name":"Film","description":"From the answer.","rating":"8.1"}})")
            << QStringLiteral("From the answer.") << QStringLiteral("8.1");
    }

    void detailKeepsWhatTheListKnows()
    {
        QFETCH(bool, isMovie);
        QFETCH(QByteArray, answer);
        QFETCH(QString, plot);
        QFETCH(QString, rating);
        // The two lists differ in form on purpose of coverage: the film has its id as text and its
        // rating as a number, the series the other way round, and both must be found under id 5.
        const QByteArray listed = isMovie ? R"([{"stream_id":"5","name":"Film","plot":"From the list.","rating":7.5,"category_id":"1"}])"
                                          : R"([{"series_id":5,"name":"Show","plot":"From the list.","rating":"7.5","category_id":"1"}])";
        m_fixture->setBody(isMovie ? QStringLiteral("get_vod_streams") : QStringLiteral("get_series"), listed);
        m_fixture->setBody(isMovie ? QStringLiteral("get_vod_info") : QStringLiteral("get_series_info"), answer);
        auto vod = makeController();
        // The list has to be loaded before the detail, because the plot and the rating that fill
        // the gaps are taken from the entry loaded here.
        QCoro::waitFor(isMovie ? vod->fetchMoviesForCategory(QStringLiteral("-1")) : vod->fetchSeriesForCategory(QStringLiteral("-1")));
        if (isMovie)
            QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("5")));
        else
            QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("5"), QStringLiteral("Show")));
        const std::optional<MediaDetail> &detail = isMovie ? vod->movieDetail() : vod->seriesDetail();
        QVERIFY(detail);
        QCOMPARE(detail->plot, plot);
        QCOMPARE(detail->rating, rating);
        // The description shown by the controller has to follow the merged plot, not the bare
        // answer.
        QCOMPARE(isMovie ? vod->movieDescription() : vod->seriesDescription(), plot);
    }

    // A playlist lists episodes: those of one group naming one show make one series, in season order.
    void playlistEpisodesMakeTheirSeries()
    {
        auto vod = makeController();
        // The entries are out of order, with season 2 first, and the show is written both "Show
        // S.." and "Show - S..", so grouping and sorting cannot succeed just by keeping the order
        // of the file.
        signInPlaylist(4, QStringLiteral("/shows.m3u"),
                       "#EXTM3U\n"
                       "#EXTINF:-1 group-title=\"TV Series\",Show S02E01\nhttp://127.0.0.1:1/s/21.mkv\n"
                       "#EXTINF:-1 group-title=\"TV Series\",Show - S01 E02\nhttp://127.0.0.1:1/s/12.mp4\n"
                       "#EXTINF:-1 group-title=\"TV Series\",Show S01E01\nhttp://127.0.0.1:1/s/11.mp4\n"
                       "#EXTINF:-1 group-title=\"TV Series\",Other Show\nhttp://127.0.0.1:1/s/o.mp4\n"
                       "#EXTINF:-1 group-title=\"Kids Series\",Show S01E01\nhttp://127.0.0.1:1/k/11.mp4\n");
        QCoro::waitFor(vod->refreshAllData());
        // The category at index 0 holds the titles of both groups, hence three rows: Show and
        // Other Show from one group, and Show from the other.
        vod->selectSeriesCategoryAt(0);
        QTRY_COMPARE(vod->series()->rowCount(), 3);
        const VodItemList series = vod->series()->items();
        QCOMPARE(series.text(0, VodItemList::nameText), QStringLiteral("Show"));
        QCOMPARE(series.text(1, VodItemList::nameText), QStringLiteral("Other Show"));
        // Both rows are called Show, but the group is part of what makes a series, so they must
        // not share an id.
        QVERIFY(series.id(0) != series.id(2));

        QCoro::waitFor(vod->fetchFullSeriesDetails(QString::number(series.id(0)), QStringLiteral("Show")));
        // The seasons come out of the parsed playlist; the panel is not asked.
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_series_info")), 0);
        QCOMPARE(vod->seasons().size(), 2);
        QCOMPARE(vod->seasons().at(0).seasonNumber, 1);
        QList<qint64> numbers;
        for (const Episode &episode : vod->seasons().at(0).episodes)
            numbers.append(episode.episodeNum);
        // Seasons are sorted, but episodes within one stay in playlist order: S01E02 stands before
        // S01E01 in the file, so 2 comes before 1.
        QCOMPARE(numbers, (QList<qint64>{2, 1}));
        const Episode second = vod->seasons().at(1).episodes.first();
        // The extension is taken from the entry's address, which ends in .mkv, and not from the
        // default mp4.
        QCOMPARE(second.containerExtension, QStringLiteral("mkv"));
        QCOMPARE(vod->episodeStreamUrlOf(QString::number(second.id)), QStringLiteral("http://127.0.0.1:1/s/21.mkv"));
        // The spy has to exist before the play call, as it records only what is emitted
        // afterwards.
        QSignalSpy routes(vod.get(), &VodController::playerRouteRequested);
        vod->playEpisodeWithId(QString::number(second.id), QStringLiteral("Show"));
        QCOMPARE(routes.size(), 1);
        const QVariantMap arguments = routes.first().at(0).toMap();
        QCOMPARE(arguments.value(QStringLiteral("fullUrl")).toString(), QStringLiteral("http://127.0.0.1:1/s/21.mkv"));
        QCOMPARE(arguments.value(QStringLiteral("seriesId")).toString(), QString::number(series.id(0)));

        // Parsed again, the playlist gives the same ids.
        const qint64 seriesId = series.id(0);
        QCoro::waitFor(vod->refreshAllData());
        vod->selectSeriesCategoryAt(0);
        QTRY_COMPARE(vod->series()->rowCount(), 3);
        // Saved watch entries refer to a title by its id, so an id that changed with each refresh
        // would cut them off from their title.
        QCOMPARE(vod->series()->items().id(0), seriesId);
    }

    // Both ways of finding more about the movie go wrong here, one with an error and one by
    // silence, and the fetch still has to finish with what the provider sent.
    void failingMetadataKeepsTheProviderDetail()
    {
        m_fixture->setBody(QStringLiteral("get_vod_info"),
                           R"({"info":{"name":"Kept","cast":"Ann","tmdb_id":"31","cover_big":"poster.jpg"}})");
        m_metadata.route("GET", QStringLiteral("/api/tmdb/movie/31/credits"), FixtureResponse{.status = 500});
        // This search does not answer at all, so only the service's own time limit can end the
        // wait.
        m_metadata.route("GET", QStringLiteral("/api/tmdb/search/movie"), FixtureResponse{.stall = true});
        // A service of its own with a limit of 200 ms keeps the stalled request short. It is
        // declared before the holder and the controller, so it is destroyed after both.
        const auto bounded = std::make_unique<TmdbApiService>(m_client, TmdbApiService::Options{
            .baseUrl = TmdbApiService::proxyBaseOf(m_metadata.url().toString()),
            .imageBase = imageBase(),
            .requestLimit = 200ms,
        });
        const HeldMetadata metadata(bounded);
        // Built without player, navigator, watchlist and resume switch, which shows that fetching
        // a detail works when these pointers are left null.
        auto vod = std::make_unique<VodController>(VodServices{
            .xtream = *m_xtream, .client = m_client, .boxes = *m_boxes, .secure = m_stores.storage,
            .preferences = m_stores.preferences, .credentialsReady = m_ready, .metadata = &metadata});
        QCoro::waitFor(vod->detectSourceKind());
        QCoro::waitFor(vod->fetchMovieDetails(QStringLiteral("31")));
        QCOMPARE(vod->movieDetail()->cover, QStringLiteral("poster.jpg"));
        // The member is exactly as the provider named it, without a picture.
        QCOMPARE(vod->cast(), (QList<CastMember>{{"Ann", "", "", std::nullopt}}));
    }

    // First the bundle answers everything in one request, then it fails and the single requests
    // take its place. Both halves get the same panel answer, so any difference comes from the
    // metadata.
    void seriesEnrichedFromTheBundle()
    {
        m_fixture->setBody(QStringLiteral("get_series_info"),
                           R"({"info":{"name":"Show","cast":"Ann Lee, Bo","category_id":"0"},"episodes":{)"
                           R"("1":[{"id":"101","episode_num":1,"title":"One","cover":"own1.jpg"},)"
                           R"({"id":"102","episode_num":"2","title":"Two","cover":"own2.jpg"}],)"
                           R"("2":[{"id":"201","episode_num":1,"title":"Three"}]}})");
        // The seasons come in two forms: season 1 is an object with an episode list, season 2 is
        // the list itself. Both have to be accepted.
        answerMetadata(QStringLiteral("/series-bundle"),
                       R"({"success":true,"credits":{"cast":[{"name":"Ann Lee","profile_path":"/ann.jpg"}]},)"
                       R"("seasons":{"1":{"episodes":[{"episode_number":1,"still_path":"/s1.jpg","overview":"Plain","name":"Uno"},)"
                       R"({"episode_number":2,"name":"Dos"}]},"2":[{"episode_number":1,"still_path":""}]}})");
        auto vod = makeController();
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("900"), QStringLiteral("[EN] Show")));
        QCOMPARE(vod->seriesDetail()->name, QStringLiteral("Show"));
        // The bundle is the last request recorded, so nothing more was asked once it had
        // succeeded. The title goes out without its "[EN] " tag, and the season numbers are joined
        // by a comma.
        const RecordedRequest bundle = m_metadata.requests().last();
        QCOMPARE(bundle.query.queryItemValue(QStringLiteral("title")), QStringLiteral("Show"));
        QCOMPARE(bundle.query.queryItemValue(QStringLiteral("seasons")), QStringLiteral("1,2"));
        QCOMPARE(vod->cast().first().imageUrl, std::optional<QString>(imageBase() + QStringLiteral("/t/p/w500/ann.jpg")));
        // Bo is missing from the bundle's credits and stays in the cast without a picture.
        QCOMPARE(vod->cast().last().imageUrl, std::nullopt);
        const QList<Episode> first = vod->seasons().first().episodes;
        QCOMPARE(first.at(0).image, imageBase() + QStringLiteral("/t/p/w500/s1.jpg"));
        // The still replaces the shown image and is also kept by itself in tmdbStill.
        QCOMPARE(first.at(0).tmdbStill, first.at(0).image);
        // The name of the first episode is taken together with its overview, so "One" becomes
        // "Uno".
        QCOMPARE(first.at(0).title, QStringLiteral("Uno"));
        QCOMPARE(first.at(0).overview, QStringLiteral("Plain"));
        // No still keeps the provider's image; a name without an overview is not taken.
        QCOMPARE(first.at(1).image, QStringLiteral("own2.jpg"));
        QCOMPARE(first.at(1).title, QStringLiteral("Two"));
        // The bundle has neither a name nor a still of use for this episode, so the provider's
        // title stays.
        QCOMPARE(vod->seasons().last().episodes.first().title, QStringLiteral("Three"));

        // A failing bundle falls back to the search, the credits and the seasons.
        m_metadata.route("GET", QStringLiteral("/api/tmdb/series-bundle"), FixtureResponse{.body = R"({"success":false})"});
        // The bundle's failure is told by its success flag, not by the HTTP status. The search
        // then gives id 66, on which the paths of the credits and of both seasons are built.
        answerMetadata(QStringLiteral("/search/tv"), R"({"results":[{"id":66}]})");
        answerMetadata(QStringLiteral("/tv/66/credits"), R"({"cast":[{"name":"Bo","profile_path":"/bo.jpg"}]})");
        answerMetadata(QStringLiteral("/tv/66/season/1"), R"({"episodes":[{"episode_number":2,"still_path":"/s2.jpg"}]})");
        answerMetadata(QStringLiteral("/tv/66/season/2"), R"({"episodes":[]})");
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("901"), QStringLiteral("Other")));
        QCOMPARE(vod->cast().last().imageUrl, std::optional<QString>(imageBase() + QStringLiteral("/t/p/w500/bo.jpg")));
        // Only episode 2 has a still this time, so it is the one whose own2.jpg is replaced.
        QCOMPARE(vod->seasons().first().episodes.at(1).image, imageBase() + QStringLiteral("/t/p/w500/s2.jpg"));
    }

    // An empty panel makes the panel request fail, and empty metadata makes the search find
    // nothing. Each text in found is one expected signal, written as image, bar, description, with
    // %1 in place of the still's address.
    void missingEpisodeArtworkIsLookedUpInTurn_data()
    {
        QTest::addColumn<QByteArray>("panel");
        QTest::addColumn<QByteArray>("metadata");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("the panel has both") << QByteArray(R"({"movie_cover":"panel.jpg","info":{"plot":"From panel"}})")
                                            << QByteArray() << QStringList{"panel.jpg|From panel"};
        // Two signals are expected. The panel gives the plot, where the description in info goes
        // before the outer plot; the metadata then adds only the still, and its overview "Meta" is
        // held back because a description has already been found.
        QTest::newRow("the panel the plot, the metadata the still")
            << QByteArray(R"({"info":{"description":"Panel plot"},"plot":"Outer"})")
            << QByteArray(R"({"still_path":"/st.jpg","overview":"Meta"})") << QStringList{"|Panel plot", "%1|"};
        QTest::newRow("the metadata both, the panel failing") << QByteArray() << QByteArray(R"({"still_path":"/st.jpg","overview":"Meta"})")
                                                              << QStringList{"%1|Meta"};
        // When both sources fail, the cover of the series is the last resort, and the description
        // stays empty.
        QTest::newRow("only the series cover") << QByteArray() << QByteArray() << QStringList{"cover.jpg|"};
    }

    // Episode 101 has neither picture nor description, 102 has both; each step answers only for
    // what is still missing.
    void missingEpisodeArtworkIsLookedUpInTurn()
    {
        QFETCH(QByteArray, panel);
        QFETCH(QByteArray, metadata);
        QFETCH(QStringList, found);
        m_fixture->setBody(QStringLiteral("get_series_info"),
                           R"({"info":{"name":"Show","cover":"cover.jpg"},"episodes":{)"
                           R"("1":[{"id":"101","episode_num":1,"title":"One"},)"
                           R"({"id":"102","episode_num":2,"title":"Two","cover":"own.jpg","description":"Own"}]}})");
        // The error status makes the lookup go on to the metadata with both the picture and the
        // description still missing.
        if (panel.isEmpty())
            m_fixture->setHandler(QStringLiteral("get_episode/101"), [](const QUrlQuery &) { return FixtureResponse{.status = 500}; });
        else
            m_fixture->setBody(QStringLiteral("get_episode/101"), panel);
        answerMetadata(QStringLiteral("/search/tv"), metadata.isEmpty() ? QByteArray(R"({"results":[]})") : QByteArray(R"({"results":[{"id":66}]})"));
        answerMetadata(QStringLiteral("/tv/66/season/1/episode/1"), metadata);
        auto vod = makeController();
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("900"), QStringLiteral("Show")));
        // Created after the series is loaded, so it counts only the signals of the lookups below.
        QSignalSpy answers(vod.get(), &VodController::episodeArtworkFound);
        QCoro::waitFor(vod->findMissingArtwork(QStringLiteral("102"), QStringLiteral("Show"), 1));
        // Episode 102 has both already, so the lookup ends without a signal and without a request
        // to the panel.
        QCOMPARE(answers.size(), 0);
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_episode/102")), 0);
        QCoro::waitFor(vod->findMissingArtwork(QStringLiteral("101"), QStringLiteral("Show"), 1));
        QStringList seen;
        for (const QList<QVariant> &answer : std::as_const(answers)) {
            QCOMPARE(answer.at(0).toString(), QStringLiteral("101"));
            seen.append(answer.at(1).toString() + QLatin1Char('|') + answer.at(2).toString());
        }
        // %1: the still, made absolute with the metadata's image base.
        const QString still = normalizeTmdbImageUrl(m_tmdb->imageUrl(QStringLiteral("/st.jpg")), m_tmdb->imageBase());
        QStringList expected;
        // Only a text with %1 goes through arg(), which would print a warning for one without a
        // place marker.
        for (const QString &line : found)
            expected.append(line.contains(QLatin1String("%1")) ? line.arg(still) : line);
        QCOMPARE(seen, expected);
    }

    // The bundle is asked for by season numbers; with no seasons there is nothing to ask, and no
    // other metadata request may be made either, although the cast has a member without a picture.
    void seriesWithoutSeasonsAsksNoBundle()
    {
        m_fixture->setBody(QStringLiteral("get_series_info"), R"({"info":{"name":"Empty","cast":"Ann"}})");
        auto vod = makeController();
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("902"), QStringLiteral("Empty")));
        QVERIFY(vod->seriesDetail());
        QVERIFY(vod->seasons().isEmpty());
        QCOMPARE(m_metadata.requests().size(), 0);
        // An answer that is no series shows the error.
        m_fixture->setBody(QStringLiteral("get_series_info"), "[]");
        QSignalSpy messages(vod.get(), &VodController::showMessage);
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("903"), QStringLiteral("Gone")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().first().value<UiMessage>().title, QStringLiteral("API Error"));
        // The detail of the series fetched before must not stay on display under the title that
        // failed.
        QVERIFY(!vod->seriesDetail());
    }

    // An answer may arrive after the user has gone on to another title. It has to be dropped then,
    // or it would overwrite the newer detail.
    void lateDetailOfATitleLeftBehindIsDropped()
    {
        // The delay of 400 ms lets the series, whose answer is queued without one, overtake the
        // movie.
        m_fixture->enqueue(QStringLiteral("get_vod_info"),
                           FixtureResponse{.body = R"({"info":{"name":"Slow","cast":"Ann"}})", .delayMs = 400});
        m_fixture->enqueue(QStringLiteral("get_series_info"),
                           FixtureResponse{.body = R"({"info":{"name":"Fast"},"episodes":[{"id":"1"}]})"});
        auto vod = makeController();
        // The coroutine starts at the call and is kept, not awaited, so that the test can act
        // while the request is under way.
        QCoro::Task<> slow = vod->fetchMovieDetails(QStringLiteral("5"));
        // Waits until the movie's request has reached the server, so the series is certain to be
        // asked for second.
        QTRY_COMPARE(m_fixture->requestCount(QStringLiteral("get_vod_info")), 1);
        // The series has the same id as the movie: kind and id tell them apart.
        QCoro::waitFor(vod->fetchFullSeriesDetails(QStringLiteral("5"), QStringLiteral("Fast")));
        // The late answer has to be handled completely before the checks; otherwise they would
        // pass just because it had not arrived yet.
        QCoro::waitFor(std::move(slow));
        QVERIFY(!vod->movieDetail());
        QCOMPARE(vod->seriesDetail()->name, QStringLiteral("Fast"));
        QVERIFY(!names(vod->cast()).contains(QStringLiteral("Ann")));
        // And one that arrives after a reset.
        m_fixture->enqueue(QStringLiteral("get_vod_info"),
                           FixtureResponse{.body = R"({"info":{"name":"Slow"}})", .delayMs = 300});
        QCoro::Task<> again = vod->fetchMovieDetails(QStringLiteral("6"));
        // The reset comes right after the call, while the answer is still delayed.
        vod->resetDetail(-1);
        QCoro::waitFor(std::move(again));
        QVERIFY(!vod->movieDetail());
        // The id set by the reset stands as well; the late answer must not bring back 6.
        QCOMPARE(vod->selectedMediaId(), -1);
    }

    // The last column is either the id of the episode that plays or the title of the message
    // shown, and the test tells them apart by whether it starts with a digit.
    void episodesStepInOrder_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next in the season") << "11" << 1 << "12";
        QTest::newRow("next across seasons") << "12" << 1 << "21";
        QTest::newRow("previous across seasons") << "21" << -1 << "12";
        // An empty season ends the series: from 21 the step meets the empty season 3 and does not
        // go on to 41 in season 4. The next row shows the same backwards.
        QTest::newRow("next before an empty season") << "21" << 1 << "End of Series";
        QTest::newRow("previous after an empty season") << "41" << -1 << "First Episode";
        QTest::newRow("previous of the first") << "11" << -1 << "First Episode";
        QTest::newRow("next of the last") << "41" << 1 << "End of Series";
        // An id that is in no season is treated like the last episode when stepping forward.
        QTest::newRow("unknown id") << "99" << 1 << "End of Series";
    }

    void episodesStepInOrder()
    {
        QFETCH(QString, from);
        QFETCH(int, step);
        QFETCH(QString, expected);
        auto vod = makeController();
        // Sets the id that the route later carries as seriesId. It comes before buildSeasons()
        // because a reset starts a new detail.
        vod->resetDetail(4001);
        vod->buildSeasons(json(steppingSeries));
        QSignalSpy routes(vod.get(), &VodController::playerRouteRequested);
        QSignalSpy messages(vod.get(), &VodController::showMessage);
        if (step > 0)
            vod->playNextEpisode(from, QStringLiteral("Lost"));
        else
            vod->playPreviousEpisode(from, QStringLiteral("Lost"));
        if (expected.front().isDigit()) {
            QCOMPARE(routes.size(), 1);
            const QVariantMap arguments = routes.first().at(0).toMap();
            QCOMPARE(arguments.value(QStringLiteral("episodeId")).toString(), expected);
            QCOMPARE(arguments.value(QStringLiteral("seriesId")).toString(), QStringLiteral("4001"));
            QVERIFY(arguments.value(QStringLiteral("isEpisode")).toBool());
            // The second argument is true for a step to a neighbouring episode and false when an
            // episode is opened by playEpisodeWithId(), as episodeRouteArguments() checks.
            QVERIFY(routes.first().at(1).toBool());
            // Playback is stopped once for each episode that is opened.
            QCOMPARE(m_stops, 1);
        } else {
            QCOMPARE(routes.size(), 0);
            QCOMPARE(messages.first().first().value<UiMessage>().title, expected);
        }
    }

    void episodeRouteArguments()
    {
        auto vod = makeController();
        // With no series selected the id is -1; the route then carries an empty seriesId instead
        // of the text "-1".
        vod->resetDetail(-1);
        vod->buildSeasons(json(steppingSeries));
        QSignalSpy routes(vod.get(), &VodController::playerRouteRequested);
        vod->playEpisodeWithId(QStringLiteral("11"), QStringLiteral("Lost"));
        QCOMPARE(routes.size(), 1);
        const QVariantMap arguments = routes.first().at(0).toMap();
        // The name shown in the player joins the given series name and the episode's title.
        QCOMPARE(arguments.value(QStringLiteral("vodName")).toString(), QStringLiteral("Lost - Pilot"));
        QCOMPARE(arguments.value(QStringLiteral("seriesId")).toString(), QString());
        // The record names no container, so the address ends in the default mp4.
        QVERIFY(arguments.value(QStringLiteral("fullUrl")).toString().endsWith(QLatin1String("/11.mp4")));
        QVERIFY(!routes.first().at(1).toBool());
        // With the player on screen a push opens no second player.
        m_navigator.reportCurrentRoute(QStringLiteral("/player"));
        vod->playEpisodeWithId(QStringLiteral("12"), QStringLiteral("Lost"));
        // Still the one route from before: the second call emitted nothing.
        QCOMPARE(routes.size(), 1);
        // The next episode by its title.
        QCOMPARE(vod->nextEpisodeLabel(QStringLiteral("12"), QStringLiteral("Lost")), QStringLiteral("C"));
        QVERIFY(!vod->hasNextEpisode(QStringLiteral("41"), QStringLiteral("Lost")));
    }

    // A preview of 40 s is carried over as the starting position, one of 3 s is too short to be
    // kept, and with the switch off even 40 s are not kept.
    void openedEpisodeKeepsItsPreviewPositionAsTheSettingSays_data()
    {
        QTest::addColumn<bool>("smartResume");
        QTest::addColumn<qint64>("previewSecond");
        QTest::addColumn<qint64>("kept");
        QTest::newRow("on, 40 s previewed") << true << qint64(40) << qint64(40);
        QTest::newRow("on, 3 s previewed") << true << qint64(3) << qint64(0);
        QTest::newRow("off") << false << qint64(40) << qint64(0);
    }

    void openedEpisodeKeepsItsPreviewPositionAsTheSettingSays()
    {
        QFETCH(bool, smartResume);
        QFETCH(qint64, previewSecond);
        QFETCH(qint64, kept);
        m_smartPreviewResume = smartResume;
        // The watchlist is shared by the class, so a position left by an earlier row has to go
        // before this one is read.
        m_watchlist.clearEntries();
        auto vod = makeController();
        vod->resetDetail(55);
        vod->buildSeasons(json(steppingSeries));
        QSignalSpy routes(vod.get(), &VodController::playerRouteRequested);
        QCoro::waitFor(vod->openEpisode(QStringLiteral("11"), QStringLiteral("Lost"), previewSecond));
        QCOMPARE(routes.size(), 1);
        QCOMPARE(m_watchlist.savedPositionSeconds(WatchKind::episode, QStringLiteral("11")), kept);
        // Opening the episode puts its series, 55, into the watchlist in each row, also when no
        // position is kept.
        QVERIFY(vod->isInWatchlist(false, QStringLiteral("55")));
        // init() touches neither the switch nor the entries, so both are put back here for the
        // tests that follow.
        m_smartPreviewResume = true;
        m_watchlist.clearEntries();
    }

    void movieAddressOfEachSource()
    {
        auto vod = makeController();
        VodItem item;
        item.id = XtreamFixture::movieStreamId;
        item.ext = QStringLiteral("mkv");
        QVERIFY(vod->movieStreamUrl(item).value().endsWith(QStringLiteral("/%1.mkv").arg(item.id)));
        // An extension that holds a whole address is used as the address, with the blanks around
        // it removed.
        item.ext = QStringLiteral(" https://cdn.example.net/film.mp4 ");
        QCOMPARE(vod->movieStreamUrl(item).value(), QStringLiteral("https://cdn.example.net/film.mp4"));
        // A playlist title made up by a page plays from the playlist's own address, never from a made-up one.
        User playlist;
        playlist.id = 2;
        playlist.name = QStringLiteral("List");
        playlist.sourceType = SourceType::m3uUrl;
        playlist.url = m_fixture->server().url(QStringLiteral("/list.m3u")).toString();
        m_fixture->server().route("GET", QStringLiteral("/list.m3u"),
                                  FixtureResponse{.body = "#EXTM3U\n#EXTINF:-1 group-title=\"Films\",Film\nhttp://127.0.0.1:1/movie/film.mp4\n"});
        QVERIFY(RecordBox<UserAdapter>(m_boxes->box(QString::fromLatin1(usersBoxName))).put(playlist.id, playlist));
        QVERIFY(QCoro::waitFor(m_stores.storage.write(SecureKeys::currentUserId, QStringLiteral("2"))));
        // The controller was built for the panel; this makes it load the playlist account stored
        // just above.
        QCoro::waitFor(vod->refreshAllData());
        QTRY_COMPARE(vod->movies()->rowCount(), 1);
        const VodItem film = vod->movies()->items().at(0);
        QSignalSpy routes(vod.get(), &VodController::playerRouteRequested);
        QVERIFY(vod->playTitle(true, QString::number(film.id), QStringLiteral("Film"), QString()));
        QCOMPARE(routes.first().at(0).toMap().value(QStringLiteral("fullUrl")).toString(), QStringLiteral("http://127.0.0.1:1/movie/film.mp4"));
        // This item has nothing but an id and an extension. The id is enough to find the entry,
        // and the address comes from there.
        VodItem madeUp;
        madeUp.id = film.id;
        madeUp.ext = QStringLiteral("mp4");
        QCOMPARE(vod->movieStreamUrl(madeUp).value(), QStringLiteral("http://127.0.0.1:1/movie/film.mp4"));
        // No entry has id 1, so there is no address at all; building one in the panel's style
        // would point to a server the playlist does not belong to.
        madeUp.id = 1;
        QVERIFY(!vod->movieStreamUrl(madeUp));
        QSignalSpy messages(vod.get(), &VodController::showMessage);
        QVERIFY(!vod->playTitle(true, QStringLiteral("1"), QStringLiteral("Gone"), QString()));
        QCOMPARE(messages.size(), 1);
        // The one stop belongs to the film that played. The failed attempt shows its message
        // without interrupting playback.
        QCOMPARE(m_stops, 1);
    }

    void playlistTitlesKeepTheirIdsAndAskNoOtherServer_data()
    {
        QTest::addColumn<bool>("isMovie");
        QTest::newRow("film") << true;
        QTest::newRow("series") << false;
    }

    // A playlist title's id is a 63-bit hash, more than a JavaScript number holds: it reaches QML as
    // text and comes back whole. Its detail never asks the Xtream panel signed in before, whose
    // credentials the Xtream client still holds.
    void playlistTitlesKeepTheirIdsAndAskNoOtherServer()
    {
        QFETCH(bool, isMovie);
        auto vod = makeController();
        signInPlaylist(3, QStringLiteral("/titles.m3u"),
                       "#EXTM3U\n#EXTINF:-1 group-title=\"Films\",Film (2001)\nhttp://127.0.0.1:1/movie/u/p/9.mp4\n"
                       "#EXTINF:-1 group-title=\"Series Drama\",Show S01E01\nhttp://127.0.0.1:1/series/u/p/10.mp4\n");
        QCoro::waitFor(vod->refreshAllData());
        VodItemModel *titles = isMovie ? vod->movies() : vod->series();
        QTRY_COMPARE(titles->rowCount(), 1);
        const qint64 id = titles->items().id(0);
        // Above 2^53 a JavaScript number no longer holds every integer, so an id that passed
        // through one could come back as its neighbour. The check makes sure that this title
        // really puts that to the test.
        QVERIFY(id > (qint64(1) << 53));
        const QString text = QString::number(id);
        QJSEngine script;
        // The engine converts the role's value as QML would. A number would be rounded or written
        // with an exponent; a text comes out digit by digit.
        QCOMPARE(script.toScriptValue(titles->data(titles->index(0), VodItemModel::idRole)).toString(), text);
        QCOMPARE(script.toScriptValue(titles->data(titles->index(0), VodItemModel::catIdRole)).toString(),
                 QString::number(titles->items().categoryId(0)));

        // The title, and one the playlist does not hold (as a rounded id was): neither asks the panel.
        m_fixture->clearRequests();
        // The unknown id is asked for first and the real one last, so the detail held at the end
        // has to be that of the real title.
        for (const QString &asked : {QString::number(id + 1), text}) {
            if (isMovie)
                QCoro::waitFor(vod->fetchMovieDetails(asked));
            else
                QCoro::waitFor(vod->fetchFullSeriesDetails(asked, QStringLiteral("Show")));
        }
        QCOMPARE(m_fixture->requestCount(QStringLiteral("get_vod_info")) + m_fixture->requestCount(QStringLiteral("get_series_info")), 0);
        QVERIFY(vod->holdsDetailOf(isMovie, text));
        // The property that QML reads follows the same rule as the model's roles and has to be
        // exact too.
        QCOMPARE(script.toScriptValue(vod->property("selectedMediaId")).toString(), text);
    }

    // The watch entries sit in the plain preferences file: a playlist film is kept by its id and
    // extension, and its address, with the account's user name and password, is found again in the playlist.
    void aPlaylistFilmInTheWatchlistKeepsItsAddressOutOfThePreferences()
    {
        auto vod = makeController();
        const QString address = QStringLiteral("http://127.0.0.1:1/movie/alice/s3cret/9.mkv");
        signInPlaylist(4, QStringLiteral("/watch.m3u"), "#EXTM3U\n#EXTINF:-1 group-title=\"Films\",Film\n" + address.toUtf8() + '\n');
        QCoro::waitFor(vod->refreshAllData());
        QTRY_COMPARE(vod->movies()->rowCount(), 1);
        const QString id = QString::number(vod->movies()->items().id(0));

        vod->toggleWatchlist(true, id, QStringLiteral("Film"), QString());
        // The toggle returns before the entry is in place, so the check is repeated until it is.
        QTRY_VERIFY(vod->isInWatchlist(true, id));
        const QString key = QCoro::waitFor(m_watchlist.storageKey());
        // The entries are also written to the preferences with some delay; reading at once could
        // find nothing and make the check below meaningless.
        QTRY_VERIFY(m_stores.preferences.getString(key).has_value());
        const QString stored = *m_stores.preferences.getString(key);
        QVERIFY2(!stored.contains(QLatin1String("s3cret")) && !stored.contains(QLatin1String("alice")), qPrintable(stored));
        QCOMPARE(m_watchlist.entries().first().containerExtension, QStringLiteral("mkv"));
        // Filled with just what the saved entry holds, id and extension, so the full address can
        // only have been found in the playlist.
        VodItem kept;
        kept.id = m_watchlist.entries().first().mediaId.toLongLong();
        kept.ext = m_watchlist.entries().first().containerExtension;
        QCOMPARE(vod->movieStreamUrl(kept).value(), address);
        // The second toggle takes the film out again, which also leaves the shared watchlist
        // without it.
        vod->toggleWatchlist(true, id, QStringLiteral("Film"), QString());
        QTRY_VERIFY(!vod->isInWatchlist(true, id));
    }

    // Each change of title asks for a stop, but only the first one has a playing movie behind it
    // whose position needs saving. Saving again at the second would write the entry twice.
    void playSavesWhatPlayedBeforeOnce()
    {
        PlayerController player(makeQuietEngine(), m_stores.preferences, m_stores.storage, m_watchlist);
        player.onInit();
        // From here on a stop asked for by the controller reaches this real player, not just the
        // counter.
        m_player.player = &player;
        auto vod = makeController();
        const QString movieUrl = m_xtream->buildMovieUrl(XtreamFixture::movieStreamId, QStringLiteral("mp4")).value();
        const Result<void> opened = QCoro::waitFor(player.playVod(VodStart{.url = movieUrl, .mediaId = QStringLiteral("2001")}));
        QVERIFY2(opened, qPrintable(opened.error()));
        // Waits for at least one second of playback, so there is a position worth saving.
        QTRY_VERIFY(player.isPlaying() && player.engine().position() >= 1);
        // Created once the movie is running, so changes made while it started are not counted.
        QSignalSpy changes(&m_watchlist, &WatchlistController::entriesChanged);
        vod->resetDetail(XtreamFixture::seriesId);
        vod->buildSeasons(json(steppingSeries));
        vod->playEpisodeWithId(QStringLiteral("11"), QStringLiteral("Lost"));
        // Follows at once, with no pause after the first episode's call: two stops, but one change
        // of the entries.
        vod->playNextEpisode(QStringLiteral("11"), QStringLiteral("Lost"));
        QCOMPARE(m_stops, 2);
        QTRY_COMPARE(changes.size(), 1);
        // What is saved is the movie that played before, and under the movie kind only; a series
        // with id 2001 must not appear.
        QVERIFY(vod->isInWatchlist(true, QStringLiteral("2001")));
        QVERIFY(!vod->isInWatchlist(false, QStringLiteral("2001")));
        player.onClose();
    }
};

// The class with Q_OBJECT is defined in this source file and has no header of its own, so the code
// moc makes for it has to be included here, after the class.
QTEST_MAIN(TestTitleDetail)
#include "test_title_detail.moc"
