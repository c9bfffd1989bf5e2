/*
 * Drives a RadioController against a local HTTP server and a temporary box folder, and checks what
 * it shows, reports and stores. A test builds a RadioRig, usually takes a controller that has
 * already loaded the top list, scripts the next server answer, calls the controller and waits for
 * its model or message to change. Expected stations are compared by uuid, in order. The playback
 * tests add a PlayerRig, so the refusal of addresses and the real stream request are both checked
 * at the player.
 */
#include "accounts/watch/watchlist_controller.h"
#include "core/storage/box_store.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/player_rig.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"
#include "player/controller/player_controller.h"
#include "radio/radio_controller.h"
#include "radio_directory_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Lets QtTest carry a whole server answer as a table column through addColumn and QFETCH.
Q_DECLARE_METATYPE(FixtureResponse)

namespace {
// The tests both serve answers and count requests under these paths, so they have to equal what
// the controller asks for, including the limit of 100 and the country code.
const QString topPath = QStringLiteral("/json/stations/topclick/100");
const QString countryPath = QStringLiteral("/json/stations/bycountrycodeexact/SA");
const QString languagePath = QStringLiteral("/json/stations/bylanguage/arabic");

// Takes value() without a check, so pass only stations that fromJson can read. Local and
// pseudo-protocol addresses are among them: the refusal tests need such a station to exist before
// it is played.
RadioStation station(int i, const QString &url = {})
{
    return RadioStation::fromJson(RadioDirectoryFixture::station(i, url)).value();
}

// An empty id list gives the body [], a successful answer without stations, which the controller
// must tell apart from a failed request.
FixtureResponse listOf(const QList<int> &ids, int delayMs = 0)
{
    QList<QJsonObject> stations;
    for (int id : ids)
        stations << RadioDirectoryFixture::station(id);
    return FixtureResponse{.body = RadioDirectoryFixture::list(stations),
                           .headers = {{"Content-Type", "application/json"}},
                           .delayMs = delayMs};
}

// Keeps the order of the list, so comparing the result with ids() also checks the order of the
// rows.
QStringList uuids(const QList<RadioStation> &stations)
{
    QStringList ids;
    for (const RadioStation &s : stations)
        ids << s.stationuuid;
    return ids;
}

// Repeats the uuid pattern of the fixture: ids({1, 2}) gives station-1 and station-2. The two
// patterns have to change together.
QStringList ids(const QList<int> &numbers)
{
    QStringList list;
    for (int n : numbers)
        list << QStringLiteral("station-%1").arg(n);
    return list;
}

// The radio's stores and its directory, all on this machine: a box folder of the test's own and a
// fixture server whose three lists hold stations 1-2 (top), 3 (country) and 4 (language).
struct RadioRig
{
    // Members are destroyed in reverse order, so the store is gone before the folder it writes to
    // is removed. Tests declare their controller after the rig for the same reason: it must go
    // before the store and the server.
    QTemporaryDir dir;
    HttpFixtureServer directory;
    std::unique_ptr<BoxStore> boxes;

    RadioRig()
    {
        directory.start();
        directory.route("GET", topPath, listOf({1, 2}));
        directory.route("GET", countryPath, listOf({3}));
        directory.route("GET", languagePath, listOf({4}));
        reopenBoxes();
    }

    void reopenBoxes()
    {
        // The old store has to be destroyed before the new one is built on the same folder;
        // assigning alone would build the new one while the old one still lives. Let go of any
        // controller made from the old store before calling this.
        boxes.reset();
        boxes = std::make_unique<BoxStore>(dir.filePath(QStringLiteral("boxes")));
        QVERIFY(boxes->init());
    }

    // Not started yet, so a test can attach a model tester or check the state before the boxes are
    // open. The directory address is that of the fixture server.
    std::unique_ptr<RadioController> controller(PlayerController *player = nullptr)
    {
        return std::make_unique<RadioController>(*boxes, player, directory.url(QString()));
    }

    // Started, with both boxes open and the top stations shown.
    std::unique_ptr<RadioController> startedController(PlayerController *player = nullptr)
    {
        auto radio = controller(player);
        radio->start();
        // The QTRY macros leave the enclosing function with a plain return, which would not
        // compile in one that returns a pointer. Inside the lambda they end just the lambda: a
        // failure is recorded, but the caller still gets its controller and runs on.
        [&] {
            QTRY_VERIFY(boxes->isOpen(QLatin1String(RadioController::favoritesBoxName))
                        && boxes->isOpen(QLatin1String(RadioController::userStationsBoxName)));
            // Waiting for the top list also means that the request made by start() has been
            // answered, so answers queued afterwards belong to the test's own calls.
            QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({1, 2}));
        }();
        return radio;
    }
};
} // namespace

// QtTest fills the table of a test from the slot of the same name ending in _data, then runs the
// test once for each row. Each run builds its own rig, so no row sees the boxes or requests of
// another.
class TestRadioController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at separate folders, so code that asks it for a location
    // does not get the user's real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // A section shows its list; an empty answer keeps the previous list behind a notice; a failure
    // keeps it behind the failure text.
    void sectionsLoadTheirStations_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("path");
        QTest::addColumn<FixtureResponse>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("error");
        // The list left by startedController(). Rows that end in a notice or failure expect it
        // unchanged.
        const QStringList top = ids({1, 2});
        QTest::newRow("arabic") << "Arabic" << languagePath << listOf({4}) << ids({4}) << "";
        QTest::newRow("any capitals") << "SAUDI arabia" << countryPath << listOf({3}) << ids({3}) << "";
        // Stations 7 and 8 differ from the 1 and 2 already on show, so a load that did nothing
        // would fail the row.
        QTest::newRow("unknown name loads the top list") << "Jazz" << topPath << listOf({7, 8}) << ids({7, 8}) << "";
        QTest::newRow("empty answer") << "Jazz" << topPath << listOf({}) << top << "No stations found for Jazz";
        // 204 is a success code in HTTP but has no body, so this row checks that it counts as a
        // failure and not as an empty list.
        QTest::newRow("failure")
            << "Arabic" << languagePath << FixtureResponse{.status = 204} << top << "radio_stations_unreachable";
        // An empty path marks a section that is read from the boxes, for which no request may be
        // sent. The notice repeats the section name as it was passed in, capitals included.
        QTest::newRow("no favourites") << "Favorites" << QString() << FixtureResponse{} << top << "No stations found for Favorites";
        QTest::newRow("no own stations") << "my stations" << QString() << FixtureResponse{} << top
                                         << "No stations found for my stations";
    }

    void sectionsLoadTheirStations()
    {
        QFETCH(QString, section);
        QFETCH(QString, path);
        QFETCH(FixtureResponse, answer);
        QFETCH(QStringList, shown);
        QFETCH(QString, error);
        RadioRig rig;
        auto radio = rig.startedController();
        // Watches the model's signals and indexes during the load and fails the test if they
        // contradict each other.
        QAbstractItemModelTester tester(radio->shownStations());
        // Drops the request made by start(), so the count at the end covers this section alone.
        rig.directory.clearRequests();
        // A queued answer is used once and goes ahead of the fixed route: the top path normally
        // gives 1 and 2, but here the row's own answer.
        if (!path.isEmpty())
            rig.directory.enqueue("GET", path, answer);

        radio->loadStationsBySection(section);
        // Loading has to be flagged before loadStationsBySection() returns. Otherwise this wait
        // would end at once and the checks would see the old list.
        QTRY_VERIFY(!radio->isLoading());
        QCOMPARE(uuids(radio->shownStations()->stations()), shown);
        QCOMPARE(uuids(radio->allStations()), shown);
        QCOMPARE(radio->errorMessage(), error);
        QCOMPARE(rig.directory.requests().size(), path.isEmpty() ? 0 : 1);
    }

    void fixedSectionsHaveTheirOwnNotices_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("notice");
        QTest::newRow("top") << 0 << topPath << "No stations found";
        QTest::newRow("arabic") << 1 << languagePath << "No Arabic stations found";
        QTest::newRow("country") << 2 << countryPath << "No stations found for country code: SA";
    }

    void fixedSectionsHaveTheirOwnNotices()
    {
        QFETCH(int, section);
        QFETCH(QString, path);
        QFETCH(QString, notice);
        RadioRig rig;
        auto radio = rig.startedController();
        // Queue this after startedController(): in the top row, start() itself asks for the same
        // path and would use up the empty answer.
        rig.directory.enqueue("GET", path, listOf({}));
        // The section column is an index into this array, so its order must match the table: 0
        // top, 1 Arabic, 2 country.
        const std::array<void (RadioController::*)(), 3> loads{&RadioController::loadTopStations,
                                                               &RadioController::loadArabicStations,
                                                               &RadioController::loadCountryStations};
        (radio.get()->*loads[section])();
        // Waits for the message because the list gives no sign of the end: it is the same before
        // and after.
        QTRY_COMPARE(radio->errorMessage(), notice);
        QVERIFY(!radio->isLoading());
        QCOMPARE(uuids(radio->shownStations()->stations()), ids({1, 2}));
    }

    // A failed load or search offers Retry, which asks the same again; an empty answer offers none.
    void retryAsksAgain_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("path");
        QTest::newRow("section") << QString() << languagePath;
        QTest::newRow("search") << "rock" << "/json/stations/byname/rock";
    }

    void retryAsksAgain()
    {
        QFETCH(QString, search);
        QFETCH(QString, path);
        RadioRig rig;
        auto radio = rig.startedController();
        // The answers are used in the order they are queued: the first request gets 503, the retry
        // gets station 4.
        rig.directory.enqueue("GET", path, FixtureResponse{.status = 503});
        rig.directory.enqueue("GET", path, listOf({4}));
        if (search.isEmpty())
            radio->loadArabicStations();
        else
            radio->searchStations(search);
        QTRY_VERIFY(radio->canRetry());
        QVERIFY(!radio->isLoading());
        radio->retry();
        QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({4}));
        QVERIFY(radio->errorMessage().isEmpty());
        QVERIFY(!radio->canRetry());
        // Exactly two requests, the failed one and the retry, so the controller must not repeat a
        // request by itself.
        QCOMPARE(rig.directory.requestCount(path), 2);

        rig.directory.enqueue("GET", topPath, listOf({}));
        radio->loadTopStations();
        QTRY_COMPARE(radio->errorMessage(), QStringLiteral("No stations found"));
        QVERIFY(!radio->canRetry());
    }

    // A slow search answer that a newer request replaced never reaches the grid.
    void lateSearchAnswersAreDropped_data()
    {
        // Each step is an action and its argument, split at the space. The word cleared stands for
        // an empty search text, and the filter text 2 matches the name of station 2 but not
        // Classic Rock 1.
        QTest::addColumn<QString>("next");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("newer search") << "search fast" << ids({21});
        QTest::newRow("cleared field") << "search cleared" << ids({1, 2});
        QTest::newRow("other section") << "section arabic" << ids({4});
        QTest::newRow("filter of own stations") << "filter 2" << ids({2});
    }

    void lateSearchAnswersAreDropped()
    {
        QFETCH(QString, next);
        QFETCH(QStringList, shown);
        RadioRig rig;
        rig.directory.route("GET", QStringLiteral("/json/stations/byname/slow"), listOf({20}, 400));
        rig.directory.route("GET", QStringLiteral("/json/stations/byname/fast"), listOf({21}));
        // Answers after the slow one: once it is in, the slow answer has been handled too.
        rig.directory.route("GET", QStringLiteral("/json/stations/byname/sentinel"), listOf({22}, 900));
        auto radio = rig.startedController();
        QAbstractItemModelTester directoryTester(radio->directoryResults());
        // Records each list the grid shows, since a late answer could appear briefly and be
        // replaced before the final comparison.
        QStringList everShown;
        connect(radio->shownStations(), &QAbstractItemModel::modelReset, this,
                [&] { everShown << uuids(radio->shownStations()->stations()); });

        radio->searchStations(QStringLiteral("slow"));
        // The slow request must have reached the server before the next step, so that the step
        // replaces a search already under way.
        QTRY_COMPARE(rig.directory.requestCount(QStringLiteral("/json/stations/byname/slow")), 1);
        const QStringList step = next.split(QLatin1Char(' '));
        if (step[0] == QLatin1String("search"))
            radio->searchStations(step[1] == QLatin1String("cleared") ? QString() : step[1]);
        else if (step[0] == QLatin1String("section"))
            radio->loadStationsBySection(step[1]);
        else
            radio->filterMyStations(step[1]);
        // The spy has to exist before the search starts, or it could miss the signal.
        // searchDirectory() fills directoryResults(), a separate model, so station 22 does not
        // disturb the grid being checked.
        QSignalSpy sentinel(radio.get(), &RadioController::directorySearchFinished);
        radio->searchDirectory(QStringLiteral("sentinel"));
        // The sentinel is sent after the slow search and held for 900 ms against 400 ms, which
        // leaves about half a second between the two answers.
        QTRY_COMPARE_WITH_TIMEOUT(sentinel.size(), 1, 10000);

        QCOMPARE(uuids(radio->shownStations()->stations()), shown);
        QVERIFY2(!everShown.contains(QStringLiteral("station-20")), qPrintable(everShown.join(QLatin1Char(','))));
        QVERIFY(!radio->isLoading());
    }

    // A failed search leaves its message until the next section load, even after a good search.
    void searchFailureStaysUntilTheNextSectionLoad()
    {
        RadioRig rig;
        rig.directory.route("GET", QStringLiteral("/json/stations/byname/bad"), FixtureResponse{.status = 500});
        rig.directory.route("GET", QStringLiteral("/json/stations/byname/good"), listOf({30}));
        auto radio = rig.startedController();
        radio->searchStations(QStringLiteral("bad"));
        QTRY_COMPARE(radio->errorMessage(), QStringLiteral("radio_search_unreachable"));
        QVERIFY(radio->canRetry());
        radio->searchStations(QStringLiteral("good"));
        QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({30}));
        // A non-empty message here does not mean that the latest search failed.
        QVERIFY(!radio->errorMessage().isEmpty());
        // A search changes the shown stations alone. allStations() keeps the last loaded section,
        // here the top list.
        QCOMPARE(uuids(radio->allStations()), ids({1, 2}));
        radio->loadTopStations();
        QTRY_VERIFY(radio->errorMessage().isEmpty() && !radio->isLoading());
    }

    // Favourites and the user's own stations are in their boxes at the next start.
    void favouritesAndOwnStationsSurviveARestart()
    {
        RadioRig rig;
        {
            // Uses the unstarted controller so that the model tester sees the first load, and so
            // that isUserStation() can be asked while the boxes may still be closed; it must then
            // answer false.
            auto radio = rig.controller();
            QAbstractItemModelTester tester(radio->shownStations());
            radio->start();
            QVERIFY(!radio->isUserStation(QStringLiteral("station-3")));
            QTRY_VERIFY(rig.boxes->isOpen(QLatin1String(RadioController::userStationsBoxName)));
            QTRY_VERIFY(rig.boxes->isOpen(QLatin1String(RadioController::favoritesBoxName)));
            // The rows read by at(0) and at(1) below exist once the top list has loaded.
            QTRY_VERIFY(!radio->isLoading());

            // Station 1 is switched on and off again, station 2 only on, so 2 alone remains. The
            // flag must also change in the rows already shown, where station 2 is at index 1.
            radio->toggleFavorite(station(1));
            radio->toggleFavorite(station(2));
            radio->toggleFavorite(station(1));
            QCOMPARE(radio->favoriteIds(), ids({2}));
            QVERIFY(radio->shownStations()->stations().at(1).isFavorite);
            QVERIFY(!radio->shownStations()->stations().at(0).isFavorite);

            radio->addToMyStations(station(3));
            // Adding a uuid that is already stored must keep the first entry. The comparison with
            // station(3) after the restart would fail if the new name had replaced it.
            RadioStation renamed = station(3);
            renamed.name = QStringLiteral("Renamed");
            radio->addToMyStations(renamed);
            radio->addUserStation(station(4));
            radio->removeUserStation(QStringLiteral("station-4"));
        }
        // The first controller went out of scope with the block above, so nothing uses the old
        // store when it is replaced. What follows can come only from the files.
        rig.reopenBoxes();
        auto radio = rig.controller();
        radio->start();
        QTRY_COMPARE(radio->favoriteIds(), ids({2}));
        QTRY_VERIFY(radio->isUserStation(QStringLiteral("station-3")));
        QVERIFY(!radio->isUserStation(QStringLiteral("station-4")));

        radio->loadStationsBySection(QStringLiteral("favorites"));
        QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({2}));
        QVERIFY(radio->shownStations()->stations().first().isFavorite);

        radio->loadStationsBySection(QStringLiteral("My Stations"));
        QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({3}));
        QCOMPARE(radio->shownStations()->stations().first(), station(3));

        // The filter ignores case and finds part of a name: station 3 is called Radio Café 3.
        // Without a match the list becomes empty, unlike a section load, which keeps the previous
        // stations.
        radio->filterMyStations(QStringLiteral("RADIO caf"));
        QCOMPARE(uuids(radio->shownStations()->stations()), ids({3}));
        radio->filterMyStations(QStringLiteral("jazz"));
        QVERIFY(radio->shownStations()->stations().isEmpty());
        radio->filterMyStations(QString());
        QTRY_COMPARE(uuids(radio->shownStations()->stations()), ids({3}));
    }

    // What the favourites box holds under "favorites" decides the ids read at start.
    void storedFavouriteIdsAreChecked_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("favorites");
        QTest::newRow("texts") << QVariant(QStringList{"a", "b"}) << QStringList{"a", "b"};
        QTest::newRow("a text, not a list") << QVariant(QStringLiteral("a")) << QStringList{};
        // One element of the wrong type discards the whole list: the valid a is not kept either.
        QTest::newRow("a list with a number") << QVariant(QVariantList{QStringLiteral("a"), 5}) << QStringList{};
    }

    void storedFavouriteIdsAreChecked()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, favorites);
        RadioRig rig;
        // The value is written before the controller exists, because the ids are read from the box
        // at start.
        Result<Box *> box = rig.boxes->open(QLatin1String(RadioController::favoritesBoxName));
        QVERIFY(box);
        QVERIFY(box.value()->put(QLatin1String(RadioController::favoritesKey), stored));
        auto radio = rig.startedController();
        QCOMPARE(radio->favoriteIds(), favorites);
    }

    // Only web streams reach the player; the engine never sees a local file or a pseudo-protocol.
    void nonWebStationAddressesAreRefused_data()
    {
        QTest::addColumn<QString>("url");
        QTest::newRow("file") << "file:///etc/passwd";
        QTest::newRow("lavfi") << "lavfi://sine=frequency=1000";
        QTest::newRow("mpv's av protocol") << "av://lavfi:sine";
        QTest::newRow("rtmp") << "rtmp://127.0.0.1/live";
        QTest::newRow("bare path") << "/etc/passwd";
        // The scheme is right but the host is missing, so a check of the scheme alone would let
        // this row through.
        QTest::newRow("no host") << "http:///stream";
    }

    void nonWebStationAddressesAreRefused()
    {
        QFETCH(QString, url);
        RadioRig rig;
        PlayerRig playerRig;
        // A real player is passed in so that the refusal comes from the address and not from a
        // missing player, which has a message of its own.
        auto radio = rig.startedController(&playerRig.player);
        radio->playStation(station(9, url));
        // Compared without waiting: the refusal has to be in place when playStation() returns.
        QCOMPARE(radio->errorMessage(),
                 QStringLiteral("Failed to play station: Exception: only http and https stations can be played"));
        QVERIFY(!radio->hasCurrentStation());
        QVERIFY(playerRig.player.currentUrl().isEmpty());
    }

    // An ffmpeg-made MP3 served over HTTP plays, pauses, resumes and stops through the real player.
    void aStationPlaysThroughThePlayer()
    {
        const QString clip = TestMedia::path(QStringLiteral("radio.mp3"));
        QVERIFY(!clip.isEmpty());
        RadioRig rig;
        rig.directory.routeFile(QStringLiteral("/stream.mp3"), clip);
        // Declared before the controller, so the player outlives the controller that points to it.
        PlayerRig playerRig;
        PlayerController &player = playerRig.player;
        auto radio = rig.startedController(&player);

        const RadioStation tone = station(5, rig.directory.url(QStringLiteral("/stream.mp3")).toString());
        radio->playStation(tone);
        QCOMPARE(radio->currentStation(), tone);
        // Allows 20 seconds, more than the usual QTRY limit, because the real engine has to
        // connect and decode first.
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 20000);
        QCOMPARE(player.currentUrl(), tone.url);
        // Held in one local list because the search needs both iterators from the same container.
        const QList<RecordedRequest> requests = rig.directory.requests();
        const auto streamRequest = std::find_if(requests.cbegin(), requests.cend(),
                                                [](const RecordedRequest &r) { return r.path == QLatin1String("/stream.mp3"); });
        QVERIFY(streamRequest != requests.cend());
        // With this header a client asks a stream server to mix titles into the audio. It and the
        // User-Agent are checked as received, which shows that they get through the player to the
        // wire.
        QCOMPARE(streamRequest->header("Icy-MetaData"), QByteArray("1"));
        QCOMPARE(streamRequest->header("User-Agent"), QByteArray("zeltoiptv_player/1.0"));

        radio->pauseStation();
        QTRY_VERIFY(!player.isPlaying());
        radio->resumeStation();
        QTRY_VERIFY(player.isPlaying());
        radio->stopStation();
        // The station is cleared at once, while the player stops a little later and has to be
        // waited for.
        QVERIFY(!radio->hasCurrentStation());
        QTRY_VERIFY(!player.isPlaying());
        QVERIFY(radio->errorMessage().isEmpty());
    }

    void playingWithoutAPlayerIsReported()
    {
        RadioRig rig;
        auto radio = rig.startedController();
        radio->playStation(station(1));
        // The station is set even though nothing can play it, unlike a refused address, which
        // leaves no current station.
        QVERIFY(radio->hasCurrentStation());
        QCOMPARE(radio->errorMessage(), QStringLiteral("Failed to play station: Exception: no player"));
    }
};

// Generates main() with an application object, whose event loop the network answers and QTRY waits
// depend on. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestRadioController)
#include "test_radio_controller.moc"
