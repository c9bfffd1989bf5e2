/*
 * Drives the live channels controller against a fixture server and checks what it loads, plays,
 * remembers and hides. Each test starts with a fresh server and rig, usually activates an account,
 * makes a controller and waits on its coroutines, then reads back the lists, the signals or the
 * player's address. Request counts and answer delays on the server make caching and overlapping
 * loads visible. Locked, hidden, favourite and recent ids are written straight to the stores, as
 * other parts of the app would do it. Tests that leave playback or guide loads running let the
 * controller settle before it is destroyed.
 */
#include "live_test_rig.h"

#include "accounts/models/category_cache.h"
#include "accounts/playlists/m3u_parser.h"
#include "core/storage/secure_storage_keys.h"
#include "live/channel_logo.h"
#include "live/favorites_controller.h"
#include "live/live_sidebar_model.h"
#include "live/playlist_channels.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTcpServer>
#include <QThread>

namespace {
enum class Source { xtream, m3uUrl, freeContent };

// Free-content channels that play from the fixture instead of the public internet.
QList<PlaylistEntry> fixtureEntries(const ContentFixture &fixture)
{
    QList<PlaylistEntry> entries;
    // User name and password are path segments here, so they are percent-encoded; a slash or a
    // space in either would otherwise change the address.
    const QString base = fixture.serverUrl() + QStringLiteral("/live/") + QString::fromLatin1(QUrl::toPercentEncoding(fixture.username()))
                         + '/' + QString::fromLatin1(QUrl::toPercentEncoding(fixture.password())) + '/';
    // Each entry keeps the group, name and stream id of its fixture channel. The address ends in
    // "<stream id>.ts", which lets the playback checks for the other sources hold for this one
    // too.
    for (int channel = 0; channel < fixture.shape().liveChannels; ++channel)
        entries.append(PlaylistEntry::create(ContentFixture::liveCategoryName(fixture.categoryOfChannel(channel)), {}, {},
                                             {}, base + QString::number(ContentFixture::liveStreamId(channel)) + ".ts",
                                             ContentFixture::liveChannelName(channel), MediaType::live));
    return entries;
}

// Nothing of the controller may still be waiting for the server when it goes.
void settle(const LiveChannelsController &controller)
{
    // The guide has a loading flag of its own and may still be on its way when the lists are done,
    // so both flags must be down.
    QTRY_VERIFY_WITH_TIMEOUT(!controller.isLoading() && !controller.isEpgLoading(), 20000);
}

// The threads on which the playlist's conversion logged a channel it skipped.
QMutex skippedLinesMutex;
// Guarded by the mutex above, because a message handler runs on whichever thread logs. Being a
// set, it counts a thread once however many lines it writes.
QSet<QThread *> skippedLineThreads;
// Kept so that messages still reach the earlier handler while the recorder is installed, and so
// that it can be put back afterwards.
QtMessageHandler handlerBeforeSkippedLines = nullptr;

// A message handler is a plain function pointer and cannot carry state, hence the variables above.
// The lock covers the insertion alone and is released before the earlier handler is called.
void recordSkippedLineThread(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("skipped channel"))) {
        const QMutexLocker lock(&skippedLinesMutex);
        skippedLineThreads.insert(QThread::currentThread());
    }
    if (handlerBeforeSkippedLines)
        handlerBeforeSkippedLines(type, context, message);
}

// Gives the ids as strings, the form in which favourites and recents are kept, so the lists can be
// compared directly.
QStringList idsOf(const ChannelView &view)
{
    QStringList ids;
    for (qsizetype index = 0; index < view.size(); ++index)
        ids.append(QString::number(view.streamId(index)));
    return ids;
}
} // namespace

class TestLiveChannelsController : public QObject
{
    Q_OBJECT

    std::unique_ptr<ContentFixture> m_fixture;
    // Declared after the fixture, so that it is destroyed first, in the same order as in
    // cleanup().
    std::unique_ptr<LiveTestRig> m_rig;

    // Signs in a user of the given kind. It has to run before makeController(), since the
    // free-content case also replaces the channel list that the new controller copies.
    void activate(Source source)
    {
        switch (source) {
        case Source::xtream:
            m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
            break;
        case Source::m3uUrl:
            m_rig->activate(LiveTestRig::m3uUser(2, m_fixture->playlistUrl()));
            break;
        case Source::freeContent:
            m_rig->builtIn = fixtureEntries(*m_fixture);
            m_rig->activate(LiveTestRig::freeUser());
            break;
        }
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so accounts, stored lists
    // and request counts do not carry over.
    void init()
    {
        m_fixture = std::make_unique<ContentFixture>();
        QVERIFY(m_fixture->start());
        m_rig = std::make_unique<LiveTestRig>();
    }

    void cleanup()
    {
        // The rig goes first, so the client and the player are gone before the server they talk
        // to.
        m_rig.reset();
        m_fixture.reset();
    }

    void eachSourceLoadsPlaysZapsAndKeepsItsLists_data()
    {
        QTest::addColumn<Source>("source");
        QTest::newRow("xtream") << Source::xtream;
        QTest::newRow("m3u playlist, parsed again after the restart") << Source::m3uUrl;
        QTest::newRow("free content") << Source::freeContent;
    }

    void eachSourceLoadsPlaysZapsAndKeepsItsLists()
    {
        QFETCH(Source, source);
        activate(source);
        auto controller = m_rig->makeController();
        // The testers are attached before the first load, so they check the models' signals and
        // indexes through every change that follows.
        QAbstractItemModelTester channelTester(controller->channelsModel());
        QAbstractItemModelTester categoryTester(controller->categoriesModel());
        LiveSidebarModel sidebar;
        QAbstractItemModelTester sidebarTester(&sidebar);
        sidebar.setController(controller.get());
        initAndSettle(*controller);
        QCOMPARE(controller->categories().size(), 3);
        QCOMPARE(controller->errorMessage(), QString());
        // A free-content account opens on its first category instead of All Channels, as
        // builtInDemoChannelsLoadWithoutANetwork() shows, so the full count of twelve is checked
        // for the other sources only.
        if (source != Source::freeContent)
            QCOMPARE(controller->channels().size(), 12);
        QCOMPARE(controller->categoriesModel()->channelCount(controller->categories().first().id), 4);

        // The twelve channels are dealt over the three categories in turn, so the second category
        // holds channels 1, 4, 7 and 10.
        QCoro::waitFor(controller->fetchChannelsByCategory(controller->categories().at(1).id));
        QCOMPARE(controller->channels().size(), 4);
        QCOMPARE(controller->channels().name(0), ContentFixture::liveChannelName(1));

        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(0), 0)));
        QTRY_VERIFY_WITH_TIMEOUT(m_rig->player->isPlaying(), 20000);
        QVERIFY(m_rig->player->currentUrl().startsWith(m_fixture->serverUrl() + "/live/"));
        QVERIFY(m_rig->player->currentUrl().endsWith(QString::number(ContentFixture::liveStreamId(1)) + ".ts"));

        // Index 0 is playing, so one step back wraps to 3, the last of four. The next two steps
        // wrap forward to 0 and then reach 1, which is channel 4.
        controller->previousChannel();
        QCOMPARE(controller->selectedChannelIndex(), 3);
        controller->nextChannel();
        QCOMPARE(controller->selectedChannelIndex(), 0);
        controller->nextChannel();
        QCOMPARE(controller->selectedChannelIndex(), 1);
        const QString second = QString::number(controller->channels().streamId(1));
        // The playback started by zapping is not awaited, so the player's address is polled until
        // it is that of channel 4.
        QTRY_VERIFY(m_rig->player->currentUrl().endsWith(QString::number(ContentFixture::liveStreamId(4)) + ".ts"));

        QCoro::waitFor(controller->toggleFavorite(controller->channels().at(2)));
        const QString favorite = QString::number(controller->channels().streamId(2));
        // Recents run newest first, so the channel zapped to last has to lead the list. It gets
        // there some time after the zap, hence the polling.
        QTRY_COMPARE(controller->recentIds().first(), second);
        settle(*controller);
        const QStringList recents = controller->recentIds();
        // The sidebar model is still attached at this point, so this also exercises it losing its
        // controller.
        controller.reset();

        // A restart: the lists come back from the preferences and resolve against the reloaded source.
        auto restarted = m_rig->makeController();
        initAndSettle(*restarted);
        QCOMPARE(restarted->favoriteIds(), QStringList{favorite});
        QCOMPARE(restarted->recentIds(), recents);
        // Loading favourites or recents replaces the shown channel list, so the ids are read from
        // channels() after each load.
        QCoro::waitFor(restarted->loadFavoriteChannels());
        QCOMPARE(idsOf(restarted->channels()), QStringList{favorite});
        QCoro::waitFor(restarted->loadRecentlyWatchedChannels());
        QCOMPARE(idsOf(restarted->channels()).first(), second);
        settle(*restarted);
    }

    void builtInDemoChannelsLoadWithoutANetwork()
    {
        // The rig's list is left at the built-in demo channels, and the fixture server takes no
        // part in what is loaded.
        m_rig->activate(LiveTestRig::freeUser());
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        QCOMPARE(controller->categories().size(), 2);
        // The sidebar row of the first category, after Favorites, Recently Watched and All Channels.
        QCOMPARE(controller->selectedCategoryIndex(), 3);
        QCOMPARE(controller->selectedCategoryId(), std::optional(controller->categories().first().id));
        QVERIFY(!controller->channels().isEmpty());
    }

    void credentialsNeverReadyStillLoadAndReportTheFailure()
    {
        // No account is activated, so the ready signal is never raised and the wait has to run
        // out. It is set before makeController(), which reads it.
        m_rig->credentialsWait = std::chrono::milliseconds(100);
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        // Both the category load and the channel load can fail here, and the test does not depend
        // on which message is left standing.
        QVERIFY(controller->errorMessage().startsWith("Error loading all channels: ")
                || controller->errorMessage().startsWith("Error loading categories: "));
        QVERIFY(controller->categories().isEmpty());
    }

    void cachedCategoriesStayWhenTheServerIsUnreachable()
    {
        // Listening and closing again yields a port number the system has just handed out and on
        // which nothing listens any more, so a connection is refused at once instead of timing
        // out.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString address = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        User user = LiveTestRig::xtreamUser(7, *m_fixture);
        user.url = address;
        m_rig->activate(user, address);
        // Cached under id 7, the id of the active user. The hidden list below names its category
        // by the string "2", while the cache holds the number 2.
        QCoro::waitFor(saveUserCategories(m_rig->stores.storage, 7, QStringLiteral("live"),
                                          {Category{1, "Cached One"}, Category{2, "Hidden"}, Category{3, "Cached Three"}}));
        QCoro::waitFor(CategoryListStore(m_rig->stores.storage).writeHiddenCategoryIds({"2"}));
        auto controller = m_rig->makeController();
        // The first load is skipped here, so the source flags are loaded by hand before the
        // categories are asked for.
        QCoro::waitFor(controller->loadCurrentSourceFlags());
        QCoro::waitFor(controller->fetchCategories());
        // The cached list has to pass the same hidden filter as a fresh one: of three categories,
        // 1 and 3 remain.
        QCOMPARE(controller->categories(), (QList<LiveCategory>{{"1", "Cached One"}, {"3", "Cached Three"}}));
        // Showing cached categories does not hide the failure; the message is still set.
        QVERIFY2(controller->errorMessage().startsWith("Error loading categories: "), qPrintable(controller->errorMessage()));
    }

    // A category hidden in the settings mid-session stays out of the list the server or the
    // playlist sends next.
    void hiddenCategoriesStayOutOfTheListsSent_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("Xtream") << int(Source::xtream);
        QTest::newRow("M3U playlist") << int(Source::m3uUrl);
    }

    void hiddenCategoriesStayOutOfTheListsSent()
    {
        QFETCH(int, source);
        activate(Source(source));
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        QCOMPARE(controller->categories().size(), m_fixture->shape().liveCategories);
        const LiveCategory hidden = controller->categories().at(1);
        // Written straight to storage, past the controller, which therefore has to read the hidden
        // ids again during the next fetch.
        QCoro::waitFor(CategoryListStore(m_rig->stores.storage).writeHiddenCategoryIds({hidden.id}));
        QCoro::waitFor(controller->fetchCategories());
        QCOMPARE(controller->categories().size(), m_fixture->shape().liveCategories - 1);
        QVERIFY(!controller->categories().contains(hidden));
        settle(*controller);
    }

    // The sidebar toggles freely without a parental PIN; with one, only the same digits let it.
    void theSidebarAsksForTheParentalPin_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("typed");
        QTest::newRow("no PIN set") << "" << "";
        QTest::newRow("the PIN typed") << "4821" << "4821";
        // The wrong entries are near misses: 4812 swaps the last two digits and 48210 starts with
        // the whole PIN. Only a full comparison refuses both.
        QTest::newRow("other digits") << "4821" << "4812";
        QTest::newRow("nothing typed") << "4821" << "";
        QTest::newRow("the PIN and more") << "4821" << "48210";
    }

    void theSidebarAsksForTheParentalPin()
    {
        QFETCH(QString, pin);
        QFETCH(QString, typed);
        activate(Source::xtream);
        // Without a PIN nothing is written at all, so that row tests an absent key and not an
        // empty value.
        if (!pin.isEmpty())
            QVERIFY(QCoro::waitFor(m_rig->stores.storage.write(SecureKeys::parentalControlPin, pin)));
        auto controller = m_rig->makeController();
        QSignalSpy allowed(controller.get(), &LiveChannelsController::sidebarToggleAllowed);
        QSignalSpy required(controller.get(), &LiveChannelsController::sidebarPinRequired);
        QSignalSpy checked(controller.get(), &LiveChannelsController::sidebarPinChecked);
        controller->requestSidebarToggle();
        // The answer comes as one of two signals. Polling the sum waits for whichever arrives, and
        // the next check tells which one it was.
        QTRY_COMPARE(allowed.size() + required.size(), 1);
        QCOMPARE(required.size(), pin.isEmpty() ? 0 : 1);
        if (pin.isEmpty())
            return;
        controller->checkSidebarPin(typed);
        QTRY_COMPARE(checked.size(), 1);
        // The expected result follows from the data row itself: accepted exactly when the typed
        // digits equal the PIN.
        QCOMPARE(checked.first().first().toBool(), typed == pin);
    }

    void categoryLoadsFollowTheirGuards()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        // These tests call the single loads directly instead of running the first load, so the
        // flags that tell the source are loaded first.
        QCoro::waitFor(controller->loadCurrentSourceFlags());
        XtreamFixture &xtream = m_fixture->xtream();
        const QString streams = QStringLiteral("get_live_streams");

        // A category without channels is not cached: the next opening asks again.
        QCoro::waitFor(controller->fetchChannelsByCategory("999"));
        QVERIFY(controller->channels().isEmpty());
        QCOMPARE(controller->errorMessage(), QString::fromLatin1(LiveChannelsController::noChannelsMessage));
        // An empty result is asked for again, which brings the count to 2. Were it cached, a
        // category filled later on the server would stay empty for the session.
        QCoro::waitFor(controller->fetchChannelsByCategory("999"));
        QCOMPARE(xtream.requestCount(streams), 2);

        // A second opening while the first loads is ignored; forceRefresh bypasses both guard and cache.
        m_fixture->setAnswerDelay(300);
        // A QCoro task starts running when it is called, so the request is under way before the
        // second call is made. The delay keeps it unanswered meanwhile.
        auto first = controller->fetchChannelsByCategory("1");
        QCoro::waitFor(controller->fetchChannelsByCategory("1"));
        QCoro::waitFor(std::move(first));
        // Two requests for category 999 and one for category 1 make 3; the overlapping call added
        // none.
        QCOMPARE(xtream.requestCount(streams), 3);
        QCOMPARE(controller->channels().size(), 4);
        // Category 1 is now cached, so opening it again leaves the count at 3, and only the forced
        // refresh below raises it to 4.
        QCoro::waitFor(controller->fetchChannelsByCategory("1"));
        QCOMPARE(xtream.requestCount(streams), 3);
        QCoro::waitFor(controller->fetchChannelsByCategory("1", true));
        QCOMPARE(xtream.requestCount(streams), 4);
    }

    void aLateAnswerOfAnEarlierCategoryIsDropped()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        QCoro::waitFor(controller->loadCurrentSourceFlags());
        m_fixture->setAnswerDelay(600);
        auto slow = controller->fetchChannelsByCategory("1");
        // The delay is lowered only once the server has the first request, so that the slow answer
        // belongs to category 1 and the prompt one to category 2.
        QTRY_COMPARE(m_fixture->xtream().requestCount("get_live_streams"), 1);
        m_fixture->setAnswerDelay(0);
        QCoro::waitFor(controller->fetchChannelsByCategory("2"));
        // Waiting for the slow load as well makes sure its answer has come in before the lists are
        // checked.
        QCoro::waitFor(std::move(slow));
        QCOMPARE(controller->selectedCategoryId(), std::optional<QString>("2"));
        // Category 2 begins with channel 1 and category 1 with channel 0, so the first name tells
        // whose answer is on screen.
        QCOMPARE(controller->channels().name(0), ContentFixture::liveChannelName(1));
    }

    void aLoadOutlivingItsControllerEndsQuietly()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        m_fixture->setAnswerDelay(300);
        auto controller = m_rig->makeController();
        // Nothing is held or awaited here, so the load is left on its own when the controller is
        // destroyed.
        controller->onInit();
        // Waits until the request has reached the server, so that the controller goes while its
        // load is suspended on the answer.
        QTRY_COMPARE(m_fixture->xtream().requestCount("get_live_categories"), 1);
        controller.reset();
        // A slower answer through the same client comes after the abandoned one has resumed its load.
        m_fixture->setAnswerDelay(600);
        QVERIFY(QCoro::waitFor(m_rig->xtream->getLiveCategories()));
        // One request from the abandoned load and one from the line above. A third would mean the
        // load had gone on asking after its controller was gone.
        QCOMPARE(m_fixture->xtream().requestCount("get_live_categories"), 2);
    }

    void zappingStaysInsideTheList_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("next");
        QTest::addColumn<int>("expected");
        // An index of -1 stands for no selection. Zapping from there has to leave it at -1 and not
        // start at either end of the list.
        QTest::newRow("nothing selected, next") << -1 << true << -1;
        QTest::newRow("nothing selected, previous") << -1 << false << -1;
        // The default fixture has twelve channels, so 11 is the last index.
        QTest::newRow("last, next wraps") << 11 << true << 0;
        QTest::newRow("first, previous wraps") << 0 << false << 11;
    }

    void zappingStaysInsideTheList()
    {
        QFETCH(int, selected);
        QFETCH(bool, next);
        QFETCH(int, expected);
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        // In the -1 rows nothing is played, so the controller keeps the state the first load left
        // it in.
        if (selected >= 0)
            QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(selected), selected)));
        next ? controller->nextChannel() : controller->previousChannel();
        QCOMPARE(controller->selectedChannelIndex(), expected);
        settle(*controller);
    }

    void theMarkFollowsThePlayingChannelAcrossListChanges()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        // The last of All Channels: no category list is that long.
        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(11), 11)));
        const QString url = m_rig->player->currentUrl();
        // Category 1 holds channels 0, 3, 6 and 9. Channel 11 is not among them, so no row is
        // marked although the player goes on with it.
        QCoro::waitFor(controller->fetchChannelsByCategory("1"));
        QCOMPARE(controller->selectedChannelIndex(), -1);
        QVERIFY(!controller->currentChannel());
        QCOMPARE(m_rig->player->currentUrl(), url);
        // With no marked row there is nothing to count from, so zapping does nothing here.
        controller->nextChannel();
        QCOMPARE(controller->selectedChannelIndex(), -1);

        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(3), 3)));
        QCoro::waitFor(controller->fetchAllLiveChannels());
        // Row 3 of category 1 is channel 9, and in the full list that channel stands at row 9. A
        // mark kept by row number would still say 3.
        QCOMPARE(controller->selectedChannelIndex(), 9);
        settle(*controller);
    }

    void theGuideShownIsThatOfThePlayingChannel()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        // With the delay, the guide of channel 0 can still be on its way when channel 5 is chosen,
        // so a late answer could replace the right guide.
        m_fixture->setAnswerDelay(200);
        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(0), 0)));
        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(5), 5)));
        QTRY_VERIFY_WITH_TIMEOUT(!controller->epgEntries().isEmpty() && !controller->isEpgLoading(), 10000);
        // The space after the name closes it, so the title of a channel whose name merely begins
        // the same way does not pass.
        QTRY_VERIFY(controller->epgEntries().first().title.startsWith(ContentFixture::liveChannelName(5) + " "));
        settle(*controller);
    }

    void aRefreshAskedDuringALoadRunsAfterIt()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        QCoro::waitFor(controller->loadCurrentSourceFlags());
        m_fixture->setAnswerDelay(300);
        auto load = controller->fetchChannelsByCategory("1");
        // Confirms that the category load is really running; otherwise the refresh would have
        // nothing to wait behind.
        QVERIFY(controller->isLoading());
        m_fixture->setAnswerDelay(0);
        QCoro::waitFor(controller->refreshAllData());
        QCoro::waitFor(std::move(load));
        QCOMPARE(controller->categories().size(), 3);
        // The refresh has the last word: all twelve channels and no selected category, instead of
        // the four channels that the load of category 1 had asked for.
        QCOMPARE(controller->channels().size(), 12);
        QVERIFY(!controller->selectedCategoryId());
    }

    void anAccountSwitchDuringASlowLoadEndsWithTheNewAccountOnly()
    {
        // A second server with 5 channels in 1 category, so its lists cannot be mistaken for the
        // 12 channels in 3 categories of the first.
        ContentShape other;
        other.liveChannels = 5;
        other.liveCategories = 1;
        ContentFixture second(other);
        QVERIFY(second.start());
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        m_fixture->setAnswerDelay(500);
        // The task is kept and not awaited, so that the account can change while the first load is
        // still running.
        auto slowStart = controller->_initData();
        QTRY_VERIFY(controller->isLoading());

        m_rig->activate(LiveTestRig::xtreamUser(2, second), second.serverUrl());
        QCoro::waitFor(controller->refreshAllData());
        // The slow start is awaited too, before the lists are checked. If it wrote the old
        // account's channels late, the counts below would show it.
        QCoro::waitFor(std::move(slowStart));
        QTRY_VERIFY(!controller->isLoading());
        QCOMPARE(controller->categories().size(), 1);
        QCOMPARE(controller->channels().size(), 5);
    }

    void lockedCategoriesStayOutOfEveryListUntilUnlocked()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        // Locked before the controller exists, so even the first load has to leave the category
        // out.
        QCoro::waitFor(CategoryListStore(m_rig->stores.storage).writeLockedCategoryIds({"1"}));
        // Channels 0, 3, 6 and 9 are in category 1.
        const QString locked = QString::number(ContentFixture::liveStreamId(3));
        const QString open = QString::number(ContentFixture::liveStreamId(4));
        // Favourites and recents are stored as ids joined by commas. The locked id is put first,
        // so leaving it out also changes which entry leads.
        m_rig->stores.preferences.setString(LiveChannelsController::favoritesKey, locked + "," + open);
        m_rig->stores.preferences.setString(LiveChannelsController::recentKey, locked + "," + open);
        auto controller = m_rig->makeController();
        QAbstractItemModelTester searchTester(controller->searchResultsModel());
        initAndSettle(*controller);

        const auto hidesLocked = [&] {
            for (qsizetype index = 0; index < controller->channels().size(); ++index) {
                if (controller->channels().categoryId(index) == 1)
                    return false;
            }
            return true;
        };
        // Twelve channels less the four of category 1.
        QCOMPARE(controller->channels().size(), 8);
        QVERIFY(hidesLocked());
        // The All Channels entry counts what its list holds.
        QCOMPARE(controller->channelCountForCategory("-3"), 8);
        controller->setChannelSearchQuery(ContentFixture::liveChannelName(3));
        QCOMPARE(controller->searchResults().size(), 0);
        // Row 7 is the last of the eight visible channels. The next step has to wrap to row 0,
        // which is channel 1 of category 2, and not to the locked channel 0.
        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(7), 7)));
        controller->nextChannel();
        QCOMPARE(controller->channels().categoryId(controller->selectedChannelIndex()), 2);
        QCoro::waitFor(controller->loadFavoriteChannels());
        QCOMPARE(idsOf(controller->channels()), QStringList{open});
        QCoro::waitFor(controller->loadRecentlyWatchedChannels());
        QVERIFY(!idsOf(controller->channels()).contains(locked));
        QSignalSpy asked(controller.get(), &LiveChannelsController::categoryLocked);
        // Opening a locked category raises the signal that asks for the PIN.
        QCoro::waitFor(controller->fetchChannelsByCategory("1"));
        QCOMPARE(asked.size(), 1);

        // A refused PIN has to leave the category as it was, which the unlock below then starts
        // from.
        QVERIFY(!QCoro::waitFor(controller->unlockCategory("1", "0000")));
        QSignalSpy counts(controller.get(), &LiveChannelsController::channelCountsChanged);
        // This test stores no PIN, so the default one opens the category.
        QVERIFY(QCoro::waitFor(controller->unlockCategory("1", AppPinStore::defaultAppPin())));
        // The count rises to 12 with the unlock itself, before any list is loaded again, and the
        // signal tells the views about it.
        QCOMPARE(controller->channelCountForCategory("-3"), 12);
        QVERIFY(!counts.isEmpty());
        QCoro::waitFor(controller->loadFavoriteChannels());
        // The unlocked favourite returns to its stored place at the front, which shows that hiding
        // it had not removed it from the saved list.
        QCOMPARE(idsOf(controller->channels()), (QStringList{locked, open}));
        controller->setChannelSearchQuery(ContentFixture::liveChannelName(3));
        QCOMPARE(controller->searchResults().size(), 1);

        // A new account (or the same one again) starts locked.
        QCoro::waitFor(controller->refreshAllData());
        QCOMPARE(controller->channels().size(), 8);
        settle(*controller);
    }

    void aLockAddedMidSessionReachesEveryList_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("byOpening");
        // Entry "-3" is All Channels and "-1" is the favourites; other entries are category ids.
        QTest::newRow("the category, opened again") << "1" << false << true;
        QTest::newRow("All Channels, the settings closed") << "-3" << false << false;
        QTest::newRow("All Channels, opened again") << "-3" << false << true;
        QTest::newRow("search, the settings closed") << "-3" << true << false;
        QTest::newRow("favourites, opened again") << "-1" << false << true;
    }

    // The lock is written the way the settings write it, while the entry is on screen; the next
    // opening of any entry, or the settings closing, finds it.
    void aLockAddedMidSessionReachesEveryList()
    {
        QFETCH(QString, entry);
        QFETCH(bool, search);
        QFETCH(bool, byOpening);
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        // Channel 3 is in category 1, channel 4 is not.
        const QString locked = QString::number(ContentFixture::liveStreamId(3));
        const QString open = QString::number(ContentFixture::liveStreamId(4));
        m_rig->stores.preferences.setString(LiveChannelsController::favoritesKey, locked + "," + open);
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        // All Channels needs no load of its own, because the first load ends there.
        if (entry == QLatin1String("1"))
            QCoro::waitFor(controller->fetchChannelsByCategory(entry));
        else if (entry == QLatin1String("-1"))
            QCoro::waitFor(controller->loadFavoriteChannels());
        if (search)
            controller->setChannelSearchQuery(ContentFixture::liveChannelName(3));
        // The locked channel has to be on screen, and found by the search where there is one,
        // before the lock is written. Otherwise its absence afterwards would prove nothing.
        QVERIFY(idsOf(controller->channels()).contains(locked));
        QCOMPARE(controller->searchResults().size(), search ? 1 : 0);

        QCoro::waitFor(CategoryListStore(m_rig->stores.storage).writeLockedCategoryIds({"1"}));
        QSignalSpy asked(controller.get(), &LiveChannelsController::categoryLocked);
        QSignalSpy openable(controller.get(), &LiveChannelsController::categoryOpenable);
        if (byOpening) {
            // Asks to open the entry, as a click on its row would. The reply is one of the two
            // signals, so their sum is polled.
            controller->requestCategoryAccess(entry);
            QTRY_COMPARE(asked.size() + openable.size(), 1);
            // Only the locked category itself asks for the PIN. All Channels and the favourites
            // open freely, with the locked channels taken out.
            QCOMPARE(asked.size(), entry == QLatin1String("1") ? 1 : 0);
        } else {
            // Stands for the settings closing: fetching the categories again has to pick up the
            // new lock and apply it to the lists already shown.
            QCoro::waitFor(controller->fetchCategories());
        }
        QVERIFY(!idsOf(controller->channels()).contains(locked));
        QCOMPARE(controller->searchResults().size(), 0);
        // Channel 4 is not in category 1, so it is expected only in the other entries, where it
        // shows that the list was filtered and not just emptied.
        if (entry != QLatin1String("1"))
            QVERIFY(idsOf(controller->channels()).contains(open));
        settle(*controller);
    }

    void playlistAddressesAndLogosAreChecked()
    {
        const QString path = m_rig->stores.dir.filePath("unsafe.m3u");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#EXTM3U\n"
                   "#EXTINF:-1 tvg-logo=\"file:///etc/passwd\" group-title=\"G\",Local logo\nhttp://127.0.0.1:1/a.ts\n"
                   "#EXTINF:-1 group-title=\"G\",Local file\n/etc/passwd\n"
                   "#EXTINF:-1 group-title=\"G\",Pseudo protocol\nav://lavfi:testsrc\n"
                   "#EXTINF:-1 tvg-logo=\"https://127.0.0.1/l.png\" group-title=\"G\",Web\nrtsp://127.0.0.1:1/s\n");
        file.close();
        m_rig->activate(LiveTestRig::m3uFileUser(3, path));
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        QCOMPARE(controller->channels().size(), 2);
        QCOMPARE(controller->channels().name(0), QStringLiteral("Local logo"));
        QCOMPARE(controller->channels().streamIcon(0), QString());
        QCOMPARE(controller->channels().streamIcon(1), QStringLiteral("https://127.0.0.1/l.png"));
    }

    void aPlaylistBecomesChannelsOffTheUiThread_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::newRow("m3u address") << false;
        QTest::newRow("m3u file") << true;
    }

    // A playlist of 50,000 channels would hold the UI thread for seconds if it were converted there.
    void aPlaylistBecomesChannelsOffTheUiThread()
    {
        QFETCH(bool, fromFile);
        // Port 99999 lies above the highest valid port, 65535, so the second channel is skipped
        // and a line is logged. That line reveals the thread on which the conversion ran.
        const QByteArray playlist = "#EXTM3U\n"
                                    "#EXTINF:-1 group-title=\"G\",Plays\nhttp://127.0.0.1:1/a.ts\n"
                                    "#EXTINF:-1 group-title=\"H\",No such port\nhttp://127.0.0.1:99999/b.ts\n";
        const QString path = m_rig->stores.dir.filePath("list.m3u");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(playlist);
        file.close();
        m_fixture->server().route("GET", QStringLiteral("/list.m3u"), FixtureResponse{.body = playlist});
        m_rig->activate(fromFile ? LiveTestRig::m3uFileUser(3, path)
                                 : LiveTestRig::m3uUser(3, m_fixture->serverUrl() + QStringLiteral("/list.m3u")));

        // The set is shared by the whole program and still holds the threads of the previous data
        // row.
        skippedLineThreads.clear();
        handlerBeforeSkippedLines = qInstallMessageHandler(recordSkippedLineThread);
        // A failed check returns from the test early, and the guard still restores the handler
        // then. It is declared before the controller, so the recorder stays installed until the
        // controller is gone.
        const auto restore = qScopeGuard([] { qInstallMessageHandler(handlerBeforeSkippedLines); });
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        QCOMPARE(controller->channels().size(), 1);
        QCOMPARE(controller->categoriesModel()->channelCount(controller->categories().first().id), 1);
        const QMutexLocker lock(&skippedLinesMutex);
        // The single skipped entry gives exactly one thread. An empty set would mean the line was
        // never logged and would make the next check pass for nothing.
        QCOMPARE(skippedLineThreads.size(), 1);
        QVERIFY(!skippedLineThreads.contains(QThread::currentThread()));
    }

    // The shortcut for addresses that begin with their scheme agrees with the address parser.
    void webLogoTakesHttpAddressesOnly_data()
    {
        QTest::addColumn<QString>("logo");
        QTest::addColumn<bool>("taken");
        QTest::newRow("http") << "http://127.0.0.1/a.png" << true;
        QTest::newRow("capital HTTPS") << "HTTPS://127.0.0.1/a.png" << true;
        QTest::newRow("leading space") << " http://127.0.0.1/a.png" << true;
        QTest::newRow("ftp") << "ftp://127.0.0.1/a.png" << false;
        // The scheme alone decides: "http:" without slashes is still taken, while "httpx" is
        // refused although it begins with the same letters.
        QTest::newRow("scheme without slashes") << "http:a.png" << true;
        QTest::newRow("httpx") << "httpx://127.0.0.1/a.png" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("relative") << "logos/a.png" << false;
        QTest::newRow("empty") << "" << false;
    }

    void webLogoTakesHttpAddressesOnly()
    {
        QFETCH(QString, logo);
        QFETCH(bool, taken);
        // An accepted logo comes back unchanged, with its capitals or leading space, and a refused
        // one becomes an empty string.
        QCOMPARE(webLogo(logo), taken ? logo : QString());
    }

    // A large playlist is converted in chunks on several threads: the channels, groups and counts
    // are those of its records converted one by one, in the playlist's order.
    void aLargePlaylistConvertsAsItsRecordsDoOneByOne()
    {
        constexpr int entries = 30000;
        QByteArray playlist = "#EXTM3U\n";
        for (int entry = 0; entry < entries; ++entry) {
            // Groups first seen late and seen again, films, addresses that cannot play, logos of every kind.
            const int group = entry < entries / 2 ? entry % 7 : entry % 13;
            const QByteArray number = QByteArray::number(entry);
            const QByteArray logo = entry % 3 == 0 ? "HTTPS://127.0.0.1/" : entry % 3 == 1 ? "ftp://127.0.0.1/" : " http://127.0.0.1/";
            // The test for 997 comes first, so entry 0, a multiple of both numbers, gets the
            // address with a space. That happens for 31 entries, from 0 to 29910.
            const QByteArray address = entry % 997 == 0  ? "http://127.0.0.1:1/a b.ts"
                                       : entry % 17 == 0 ? "http://127.0.0.1:1/film" + number + ".mp4"
                                                         : "http://127.0.0.1:1/" + number + ".ts";
            // The two escaped bytes are one accented letter in UTF-8, so byte offsets and
            // character offsets in the names differ.
            playlist += "#EXTINF:-1 tvg-logo=\"" + logo + number + ".png\" group-title=\"Group " + QByteArray::number(group)
                        + "\",Channel \xC3\xA9" + number + "\n" + address + "\n";
        }
        const QString path = m_rig->stores.dir.filePath("large.m3u");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(playlist);
        file.close();
        m_rig->activate(LiveTestRig::m3uFileUser(3, path));
        auto controller = m_rig->makeController();
        initAndSettle(*controller);

        // The reference result: the same bytes are parsed again and copied into a plain list of
        // records, which is then converted.
        const PlaylistEntryList parsed = M3uParser::parseM3u(playlist);
        QList<PlaylistEntry> records;
        for (qsizetype index = 0; index < parsed.size(); ++index)
            records.append(parsed.at(index));
        const PlaylistChannels expected = PlaylistChannels::fromEntries(records);
        QCOMPARE(controller->categories(), expected.categories);
        QCOMPARE(controller->channels().size(), expected.channels.size());
        // The sizes were compared just above, so each index is valid in both lists. The plain
        // comparison names the first channel that differs.
        for (qsizetype index = 0; index < expected.channels.size(); ++index) {
            if (controller->channels().at(index) != expected.channels.at(index))
                QFAIL(qPrintable(QStringLiteral("channel %1 differs: %2").arg(index).arg(controller->channels().name(index))));
        }
        // Categories carry their id as a string while the counts are keyed by number, hence the
        // conversion.
        for (const LiveCategory &category : expected.categories)
            QCOMPARE(controller->categoriesModel()->channelCount(category.id), expected.counts.value(category.id.toLongLong()));
    }

    void aRefinedSearchMovesOnlyTheRowsThatDiffer_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("typed on: the rest leave") << "Channel 1" << "Channel 1 H" << true;
        QTest::newRow("a letter taken back: they return") << "Channel 1 H" << "Channel 1" << true;
        QTest::newRow("a few runs") << "Kanal" << "Kanal 1" << true;
        // When matches come and go all over the list, a single reset is expected in place of many
        // small row changes.
        QTest::newRow("changes all over: one reset") << "an" << "ana" << false;
    }

    void aRefinedSearchMovesOnlyTheRowsThatDiffer()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, inPlace);
        // Replaces the server that init() started by one with 200 channels. The rig can stay,
        // because it learns the server's address only when the account is activated.
        m_fixture = std::make_unique<ContentFixture>(ContentShape{.liveChannels = 200, .liveCategories = 1});
        QVERIFY(m_fixture->start());
        activate(Source::xtream);
        auto controller = m_rig->makeController();
        QAbstractItemModelTester tester(controller->searchResultsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        initAndSettle(*controller);
        QCOMPARE(controller->channels().size(), 200);

        // What a fresh search would show: each match's name and its row in the full list.
        const auto expected = [&](const QString &query) {
            QStringList rows;
            for (qsizetype index = 0; index < controller->channels().size(); ++index) {
                const QString name = controller->channels().name(index);
                if (name.contains(query, Qt::CaseInsensitive))
                    rows.append(name + "@" + QString::number(index));
            }
            return rows;
        };
        // Reads the model through its roles, as a view would, and writes the rows in the same form
        // as the expected ones.
        const auto shown = [&] {
            LiveChannelModel *model = controller->searchResultsModel();
            QStringList rows;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex at = model->index(row);
                rows.append(at.data(LiveChannelModel::nameRole).toString() + "@" + at.data(LiveChannelModel::channelIndexRole).toString());
            }
            return rows;
        };
        controller->setChannelSearchQuery(before);
        QCOMPARE(shown(), expected(before));
        // Attached after the first search, so that only the resets of the refinement are counted.
        QSignalSpy resets(controller->searchResultsModel(), &QAbstractItemModel::modelReset);
        controller->setChannelSearchQuery(after);
        QCOMPARE(shown(), expected(after));
        // In the in-place rows the model may only insert and remove rows. A reset would still show
        // the right names, so the signal count is what tells the two ways apart.
        QCOMPARE(resets.size(), inPlace ? 0 : 1);
    }

    // The now-playing bar shows the logo the rows show: a server's file:// icon is never loaded.
    void thePlayingChannelsLogoIsAWebAddressOnly()
    {
        // Queues a ready-made answer for the stream list. The ids come once as numbers and once as
        // strings, and both channels have to load.
        m_fixture->xtream().enqueue(QStringLiteral("get_live_streams"), FixtureResponse{
            .body = "[{\"stream_id\":5,\"name\":\"Local\",\"stream_icon\":\"file:///etc/passwd\",\"category_id\":\"1\"},"
                    "{\"stream_id\":\"6\",\"name\":\"Web\",\"stream_icon\":\"https://127.0.0.1/l.png\",\"category_id\":1}]"});
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        initAndSettle(*controller);
        QCOMPARE(controller->channels().size(), 2);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(row), row)));
            // The same logo is read by two ways, through the row's role and through the map of the
            // current channel, and both have to agree.
            const QVariant shown = controller->channelsModel()->data(controller->channelsModel()->index(row), LiveChannelModel::logoRole);
            QCOMPARE(controller->currentChannelMap().value(QStringLiteral("logo")).toString(), shown.toString());
        }
        QCOMPARE(controller->currentChannelMap().value(QStringLiteral("logo")).toString(), QStringLiteral("https://127.0.0.1/l.png"));
        // Going back from a channel with a logo to one without must leave the field empty, not
        // keep the previous logo.
        QVERIFY(QCoro::waitFor(controller->playChannel(controller->channels().at(0), 0)));
        QCOMPARE(controller->currentChannelMap().value(QStringLiteral("logo")).toString(), QString());
        settle(*controller);
    }

    void favouritesControllerReadsTheSyncedIds()
    {
        FavoritesController favorites(m_rig->stores.preferences);
        QCoro::waitFor(favorites.loadFavorites());
        // With nothing stored the result is an empty list, not a list holding one empty id.
        QVERIFY(favorites.ids().isEmpty());
        m_rig->stores.preferences.setString(FavoritesController::favoritesKey, "7,,12");
        QCoro::waitFor(favorites.loadFavorites());
        // The empty part between the two commas is kept as an entry, so positions match the stored
        // text.
        QCOMPARE(favorites.ids(), (QStringList{"7", "", "12"}));
    }

    void recentsAreCappedNewestFirstAndCleared()
    {
        m_rig->activate(LiveTestRig::xtreamUser(1, *m_fixture), m_fixture->serverUrl());
        auto controller = m_rig->makeController();
        // One more than the cap of 50, so the oldest id, 1, is pushed out.
        for (int id = 1; id <= 51; ++id)
            controller->addToRecentlyWatched(QString::number(id));
        // An id already in the list moves to the front instead of being added twice. The size
        // stays at 50 and id 2 is still the last.
        controller->addToRecentlyWatched("40");
        QCOMPARE(controller->recentIds().size(), 50);
        QCOMPARE(controller->recentIds().first(), QStringLiteral("40"));
        QCOMPARE(controller->recentIds().last(), QStringLiteral("2"));
        // The preferences are polled until the stored text holds the same fifty ids.
        QTRY_COMPARE(m_rig->stores.preferences.getString(LiveChannelsController::recentKey)->split(',').size(), 50);
        QCoro::waitFor(controller->clearRecentlyWatched());
        // Clearing removes the key altogether and does not leave an empty text behind.
        QVERIFY(!m_rig->stores.preferences.contains(LiveChannelsController::recentKey));
    }
};

QTEST_MAIN(TestLiveChannelsController)
#include "test_live_channels_controller.moc"
