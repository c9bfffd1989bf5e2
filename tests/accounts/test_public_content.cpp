/*
 * Tests how public content is read from backend JSON and what is shown when the backend gives
 * nothing usable. Some tests parse single items directly, while others send a real request through
 * PublicContentClient to a fixture server and compare the ids that come back. One server and one
 * set of fallback entries serve the whole class, both set up in initTestCase, so a test that
 * fetches first registers its own answer for the content path. Getting a fallback id back is the
 * sign that the answer was rejected or came too late.
 */
#include "accounts/public_content/public_content.h"
#include "core/stable_hash.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/test_media.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace std::chrono_literals;

namespace {
QByteArray answer(bool success, QJsonArray data)
{
    return QJsonDocument(QJsonObject{{"success", success}, {"data", data}}).toJson();
}

// Order and duplicates are kept, so comparing the lists also checks both.
QStringList ids(const QList<PlaylistEntry> &entries)
{
    QStringList result;
    for (const PlaylistEntry &entry : entries)
        result.append(entry.id);
    return result;
}
} // namespace

class TestPublicContent : public QObject
{
    Q_OBJECT

private:
    HttpFixtureServer m_server;
    // Filled in initTestCase and passed to each client, so fallback results can be told apart from
    // the built-in ones by their ids.
    PublicContentClient::Fallbacks m_fallbacks;

    // Reads the server's address and the fallbacks at the time of the call, so it is of use only
    // after initTestCase. The limit is a parameter so that the timeout test needn't wait for the
    // default one.
    PublicContentClient client(std::chrono::milliseconds limit = PublicContentClient::defaultLimit)
    {
        return PublicContentClient(BackendConfig(m_server.url().adjusted(QUrl::StripTrailingSlash), {}), m_fallbacks, limit);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to be listening before its address is asked for, since the fallback
        // stream addresses below are built from it.
        QVERIFY(m_server.start());
        const QString clip = TestMedia::path(QStringLiteral("clip.mp4"));
        QVERIFY2(!clip.isEmpty(), "the test media are made by the test_media fixture");
        m_server.routeFile(QStringLiteral("/media/clip.mp4"), clip);
        // The fallbacks point at a real clip on the fixture, so what a test gets back can be played.
        PlaylistEntry live;
        live.id = QStringLiteral("fallback_live");
        live.title = QStringLiteral("Local Live");
        live.streamUrl = m_server.url(QStringLiteral("/media/clip.mp4")).toString();
        live.category = QStringLiteral("Live Demo Channels");
        // Starts as a copy of the live entry, so the film keeps its stream address and category,
        // and only what is set below differs.
        PlaylistEntry film = live;
        film.id = QStringLiteral("fallback_movie");
        film.title = QStringLiteral("Local Film");
        film.type = MediaType::movie;
        film.durationSecs = 2;
        m_fallbacks = {{live}, {film}};
    }

    void readsOneItem_data()
    {
        QTest::addColumn<QJsonObject>("item");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<int>("type");
        // The table holds the media types as int; readsOneItem casts the kind back and compares
        // the resulting type as int.
        const int live = int(MediaType::live), movie = int(MediaType::movie), series = int(MediaType::series);
        // Title and address are padded with spaces, so the rows built on this item also exercise
        // trimming.
        const QJsonObject base{{"title", " Film "}, {"streamUrl", " https://cdn.test/a.mp4 "}};
        // insert() replaces a member that is already there, so with({{"title", "  "}}) blanks the
        // title and leaves the stream address alone.
        auto with = [&base](std::initializer_list<std::pair<QString, QJsonValue>> members) {
            QJsonObject item = base;
            for (const auto &[key, value] : members)
                item.insert(key, value);
            return item;
        };
        // When kept is false the test stops after finding no entry, so the last three columns of
        // such rows are fillers.
        QTest::newRow("no title") << QJsonObject{{"streamUrl", "https://cdn.test/a.mp4"}} << movie << false << "" << 0ll << movie;
        QTest::newRow("blank title") << with({{"title", "  "}}) << movie << false << "" << 0ll << movie;
        QTest::newRow("blank stream url") << with({{"streamUrl", "   "}}) << movie << false << "" << 0ll << movie;
        QTest::newRow("snake stream url") << QJsonObject{{"title", "F"}, {"stream_url", "https://cdn.test/b.mp4"}} << movie
                                          << true << "Open Source Movies" << 0ll << movie;
        QTest::newRow("movie, no category") << base << movie << true << "Open Source Movies" << 0ll << movie;
        // A blank category is treated differently from an absent or null one: for movies, blank
        // gives "Movies", while absent and null give "Open Source Movies". Live items have a pair
        // of their own, "Live TV" and "Live Demo Channels".
        QTest::newRow("movie, empty category") << with({{"category", " "}}) << movie << true << "Movies" << 0ll << movie;
        QTest::newRow("movie, null category") << with({{"category", QJsonValue::Null}}) << movie << true << "Open Source Movies"
                                              << 0ll << movie;
        QTest::newRow("live, no category") << base << live << true << "Live Demo Channels" << 0ll << live;
        QTest::newRow("live, empty category") << with({{"category", ""}}) << live << true << "Live TV" << 0ll << live;
        QTest::newRow("category trimmed") << with({{"category", " Docs "}}) << movie << true << "Docs" << 0ll << movie;
        QTest::newRow("duration as text") << with({{"durationSecs", "300"}}) << movie << true << "Open Source Movies" << 300ll << movie;
        QTest::newRow("duration zero") << with({{"durationSecs", 0}}) << movie << true << "Open Source Movies" << 0ll << movie;
        // The test reads the duration with value_or(0), so an expected 0 covers both a stored zero
        // and no duration at all.
        QTest::newRow("duration negative") << with({{"durationSecs", -5}}) << movie << true << "Open Source Movies" << 0ll << movie;
        QTest::newRow("duration snake") << with({{"duration_secs", 42}}) << movie << true << "Open Source Movies" << 42ll << movie;
        // Both spellings are present, and the number under duration_secs wins over the text under
        // durationSecs, giving 7. Text counts when it holds a number, as in the "300" row.
        QTest::newRow("integer beats text") << with({{"durationSecs", "x"}, {"duration_secs", 7}}) << movie << true
                                            << "Open Source Movies" << 7ll << movie;
        QTest::newRow("duration junk") << with({{"durationSecs", "ten"}}) << movie << true << "Open Source Movies" << 0ll << movie;
        // The item's own type overrides the requested kind, whatever its letter case, but the
        // default category still follows the kind: a LIVE item in a movie request gets "Open
        // Source Movies". An unknown type leaves the kind in force.
        QTest::newRow("type Series") << with({{"type", "Series"}}) << movie << true << "Open Source Movies" << 0ll << series;
        QTest::newRow("type LIVE") << with({{"type", "LIVE"}}) << movie << true << "Open Source Movies" << 0ll << live;
        QTest::newRow("type unknown") << with({{"type", "podcast"}}) << live << true << "Live Demo Channels" << 0ll << live;
    }

    void readsOneItem()
    {
        QFETCH(QJsonObject, item);
        QFETCH(int, kind);
        QFETCH(bool, kept);
        const std::optional<PlaylistEntry> entry = playlistEntryFromPublicContentJson(item, MediaType(kind));
        QCOMPARE(entry.has_value(), kept);
        if (!kept)
            return;
        QTEST(entry->category, "category");
        QTEST(entry->durationSecs.value_or(0), "duration");
        QTEST(int(entry->type), "type");
        QVERIFY(!entry->title.startsWith(QLatin1Char(' ')) && !entry->streamUrl.endsWith(QLatin1Char(' ')));
        // The raw data must hold as many members as the item had, including those the parser made
        // no use of.
        QCOMPARE(entry->rawData.size(), item.size());
    }

    // Without an id of its own an item gets "public_" plus the decimal hash of its stream address,
    // so reading it twice gives the same id and a different address gives another. Changing the
    // hash would change the ids of such items.
    void idsAreTheItemsOwnOrStableFromTheUrl()
    {
        const QJsonObject bare{{"title", "Film"}, {"streamUrl", "https://cdn.test/a.mp4"}};
        const std::optional<PlaylistEntry> first = playlistEntryFromPublicContentJson(bare, MediaType::movie);
        QVERIFY(first);
        QCOMPARE(first->id, QStringLiteral("public_") + QString::number(stableHash64(u"https://cdn.test/a.mp4")));
        QVERIFY(!first->logo && !first->description && !first->durationSecs);
        QCOMPARE(playlistEntryFromPublicContentJson(bare, MediaType::movie)->id, first->id);
        QJsonObject other = bare;
        other.insert("streamUrl", "https://cdn.test/b.mp4");
        QVERIFY(playlistEntryFromPublicContentJson(other, MediaType::movie)->id != first->id);
        QJsonObject numbered = bare;
        numbered.insert("id", 77);
        QCOMPARE(playlistEntryFromPublicContentJson(numbered, MediaType::movie)->id, QStringLiteral("77"));
        // The item now carries both id 77 and content_id, and content_id wins after trimming.
        // Before this line the number 77 was taken as the text "77".
        numbered.insert("content_id", " c-9 ");
        QCOMPARE(playlistEntryFromPublicContentJson(numbered, MediaType::movie)->id, QStringLiteral("c-9"));
    }

    void builtInFilmsAreTheFiveOpenFilms()
    {
        const QList<PlaylistEntry> films = builtInFilms();
        QCOMPARE(ids(films), (QStringList{"public_movie_1", "public_movie_2", "public_movie_3", "public_movie_4", "public_movie_5"}));
        QList<qint64> durations;
        for (const PlaylistEntry &film : films) {
            // A film without a duration adds 0 here, so it shows up as a mismatch in the list
            // compared after the loop.
            durations.append(film.durationSecs.value_or(0));
            QCOMPARE(film.type, MediaType::movie);
            // These entries aren't parsed from a backend item, so there is no raw JSON to keep.
            QVERIFY(film.rawData.isEmpty());
            QCOMPARE(QUrl(film.streamUrl).scheme(), QStringLiteral("https"));
            QVERIFY(film.logo && QUrl(*film.logo).isValid());
        }
        QCOMPARE(durations, (QList<qint64>{596, 918, 734, 720, 654}));
        QVERIFY(films.first().streamUrl.endsWith(QStringLiteral(".m3u8")));
        QCOMPARE(films.at(2).category, QStringLiteral("Sci-Fi & CGI Shorts"));
        QCOMPARE(ids(PublicContentClient::builtInFallbacks().live).size(), 6);
    }

    void answersOrFallsBack_data()
    {
        QTest::addColumn<bool>("movies");
        QTest::addColumn<FixtureResponse>("response");
        QTest::addColumn<QStringList>("expected");
        const QJsonObject good{{"id", "a"}, {"title", "A"}, {"streamUrl", "https://cdn.test/a.m3u8"}};
        const QJsonObject untitled{{"id", "b"}, {"streamUrl", "https://cdn.test/b.m3u8"}};
        const QStringList live{"fallback_live"}, films{"fallback_movie"};
        // The item without a title and the bare number 5 are dropped without spoiling the rest.
        // The valid item appears twice and stays twice, as repeated ids aren't merged.
        QTest::newRow("live list") << false << FixtureResponse{.body = answer(true, {good, untitled, 5, good})} << QStringList{"a", "a"};
        QTest::newRow("movie list") << true << FixtureResponse{.body = answer(true, {good})} << QStringList{"a"};
        QTest::newRow("empty data") << true << FixtureResponse{.body = answer(true, {})} << films;
        // A successful answer whose items are all unusable counts the same as an empty one.
        QTest::newRow("no usable item") << false << FixtureResponse{.body = answer(true, {untitled})} << live;
        QTest::newRow("success false") << true << FixtureResponse{.body = answer(false, {good})} << films;
        QTest::newRow("success absent") << false << FixtureResponse{.body = R"({"data":[]})"} << live;
        QTest::newRow("success as text") << false << FixtureResponse{.body = R"({"success":"true","data":[]})"} << live;
        // The body alone would be accepted, so this row shows that the status is checked too.
        QTest::newRow("status 500") << true << FixtureResponse{.status = 500, .body = answer(true, {good})} << films;
        QTest::newRow("not json") << true << FixtureResponse{.body = "<html>"} << films;
        QTest::newRow("cut off") << false << FixtureResponse{.body = answer(true, {good}), .dropAfterBytes = 5} << live;
    }

    void answersOrFallsBack()
    {
        QFETCH(bool, movies);
        QFETCH(FixtureResponse, response);
        // The server outlives the rows, so old requests are cleared; otherwise the first recorded
        // request, checked below, would belong to an earlier row.
        m_server.clearRequests();
        m_server.route("GET", QStringLiteral("/api/public-content"), response);
        PublicContentClient content = client();
        const QList<PlaylistEntry> entries =
            QCoro::waitFor(movies ? content.fetchPublicMovieContent() : content.fetchPublicLiveContent());
        QTEST(ids(entries), "expected");
        // value(0) gives a default-made element when no request arrived, so the comparison fails
        // rather than reading past the end of the list.
        QCOMPARE(m_server.requests().value(0).query.queryItemValue(QStringLiteral("type")),
                 movies ? QStringLiteral("movie") : QStringLiteral("live"));
    }

    // The route accepts the request but stalls, so only the client's 300 ms limit can end the
    // wait.
    void lateBackendGivesTheFallbackAtTheLimit()
    {
        m_server.route("GET", QStringLiteral("/api/public-content"), FixtureResponse{.stall = true});
        PublicContentClient content = client(300ms);
        QElapsedTimer clock;
        clock.start();
        const QList<PlaylistEntry> entries = QCoro::waitFor(content.fetchPublicMovieContent());
        QCOMPARE(ids(entries), QStringList{"fallback_movie"});
        // The lower bound shows that the client did wait, with 50 ms of slack for a timer that
        // fires early. The upper bound is wide so that a slow machine doesn't fail the test.
        QVERIFY2(clock.elapsed() >= 250 && clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_MAIN(TestPublicContent)
#include "test_public_content.moc"
