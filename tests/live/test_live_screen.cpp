#include "live_screen_scene.h"

#include "fixtures/secret_guard.h"
#include "home/settings/category_list_store.h"
#include "live/live_sidebar_model.h"

#include <QSignalSpy>
#include <QTest>

Q_IMPORT_QML_PLUGIN(Zelto_LivePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)

namespace {
// Three categories of four, four and three channels: counts differ between them.
ContentShape uneven()
{
    ContentShape shape;
    shape.liveChannels = 11;
    shape.liveCategories = 3;
    return shape;
}
} // namespace

class TestLiveScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<LiveScreenScene> m_live;

    LiveScreenScene &live() const { return *m_live; }

    /** The page with its first category open and the sidebar row of it focused. */
    void openPage(const QString &page = QStringLiteral("LiveChannelsScreen"), QSize size = {1280, 720})
    {
        live().load(page, size);
        if (QTest::currentTestFailed() || page != QLatin1String("LiveChannelsScreen"))
            return;
        QTRY_COMPARE(live().controller->channels().size(), 4);
        QTRY_VERIFY(pageFlag("focusAttemptsDone"));
        if (!live().evaluate(QStringLiteral("page.isCompactLayout")).toBool())
            live().waitCategoryFocus(3);
    }

    /** Plays row @p row of the open category by keys and waits for the picture-less player to run. */
    void playRow(int row)
    {
        live().evaluate(QStringLiteral("page.channelList.focusRow(%1)").arg(row));
        live().waitChannelFocus(row);
        live().key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(live().controller->currentChannel()
                                     && live().controller->currentChannel()->stream_id == live().controller->channels().streamId(row),
                                 15000);
        QTRY_VERIFY_WITH_TIMEOUT(live().rig.player->isPlaying(), 15000);
    }

    /** Channel @p channel's stream answers @p response from now on. */
    void breakChannel(int channel, const FixtureResponse &response)
    {
        const QString path = QStringLiteral("/live/") + live().fixture.username() + QLatin1Char('/') + live().fixture.password()
                             + QLatin1Char('/') + QString::number(ContentFixture::liveStreamId(channel)) + QStringLiteral(".ts");
        live().fixture.server().route("GET", path, response);
    }

    /** Starts row @p row of the open category by keys, without waiting for it to play. */
    void startRow(int row)
    {
        live().evaluate(QStringLiteral("page.channelList.focusRow(%1)").arg(row));
        live().waitChannelFocus(row);
        live().key(Qt::Key_Return);
        QTRY_VERIFY(!live().rig.player->currentUrl().isEmpty());
    }

    QQuickItem *item(const char *objectName) const { return live().scene->findItem(QLatin1String(objectName)); }

    bool pageFlag(const char *name) const { return live().evaluate(QStringLiteral("page.%1").arg(QLatin1String(name))).toBool(); }

private Q_SLOTS:
    void initTestCase() { SecretGuard::install(); }

    void init()
    {
        m_live = std::make_unique<LiveScreenScene>(uneven());
        live().prepare();
    }

    void cleanup()
    {
        if (live().scene)
            live().evaluate(QStringLiteral("Bidi.rightToLeft = false"));
        m_live.reset();
    }

    // The first category opens and its sidebar row takes the focus within the retries; Right
    // moves to its first channel and OK plays it.
    void startUpFocusesTheFirstCategory()
    {
        openPage();
        QCOMPARE(live().controller->selectedCategoryId(), std::optional(ContentFixture::liveCategoryId(0)));
        QCOMPARE(live().controller->selectedCategoryIndex(), 3);
        live().key(Qt::Key_Right);
        live().waitChannelFocus(0);
        live().key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(live().rig.player->isPlaying(), 15000);
        QCOMPARE(live().controller->currentChannel()->stream_id, ContentFixture::liveStreamId(0));
        QTRY_VERIFY(live().scene->findItem(QStringLiteral("nowPlayingName"))->isVisible());
    }

    void backOrder_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("focusAfter");
        QTest::addColumn<bool>("listOpenAfter");
        QTest::addColumn<bool>("stillPlaying");
        QTest::addColumn<bool>("left");
        QTest::newRow("fullscreen: leaves full screen only") << "fullscreen" << "" << true << true << false;
        QTest::newRow("channel row: back to its category") << "channel" << "categoryRow_3" << true << true << false;
        QTest::newRow("sidebar, list open: closes the list") << "sidebar" << "categoryRow_3" << false << true << false;
        QTest::newRow("sidebar, list closed: stops and leaves") << "closed" << "" << false << false << true;
    }

    void backOrder()
    {
        QFETCH(QString, where);
        openPage();
        QSignalSpy pops(&live().navigator, &AppNavigator::popRequested);
        live().key(Qt::Key_Right);
        live().waitChannelFocus(0);
        live().key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(live().rig.player->isPlaying(), 15000);
        if (where == QLatin1String("fullscreen")) {
            live().key(Qt::Key_Return);
            QTRY_VERIFY(pageFlag("isFullscreen"));
            QTRY_VERIFY(!pageFlag("isFullscreenToggleBusy"));
        } else if (where != QLatin1String("channel")) {
            live().key(Qt::Key_Left);
            live().waitCategoryFocus(3);
            if (where == QLatin1String("closed")) {
                live().key(Qt::Key_Escape);
                QTRY_VERIFY(!pageFlag("isChannelListOpen"));
                live().waitCategoryFocus(3);
            }
        }

        live().key(Qt::Key_Escape);
        QFETCH(QString, focusAfter);
        QFETCH(bool, listOpenAfter);
        QFETCH(bool, stillPlaying);
        QFETCH(bool, left);
        QTRY_COMPARE(pageFlag("isFullscreen"), false);
        QTRY_COMPARE(pageFlag("isChannelListOpen"), listOpenAfter);
        if (!focusAfter.isEmpty())
            QTRY_COMPARE(live().focusedName(), focusAfter);
        QTRY_COMPARE(live().rig.player->isPlaying(), stillPlaying);
        QCOMPARE(pops.count(), left ? 1 : 0);
        if (!listOpenAfter && !left) {
            // The stream goes on; the bar forgets the channel.
            QVERIFY(!live().controller->currentChannel());
            QVERIFY(live().scene->findItem(QStringLiteral("nowPlayingHint"))->isVisible());
        }
    }

    // A double press of the full-screen key within the guard toggles once.
    void fullscreenToggleIsGuarded()
    {
        openPage();
        QVERIFY(live().controller->fullscreenToggleCallback());
        live().controller->fullscreenToggleCallback()();
        live().controller->fullscreenToggleCallback()();
        QVERIFY(pageFlag("isFullscreen"));
        QVERIFY(live().rig.player->isLiveFullscreen());
        QTRY_VERIFY(!pageFlag("isFullscreenToggleBusy"));
        live().controller->fullscreenToggleCallback()();
        QVERIFY(!pageFlag("isFullscreen"));
        m_live->scene.reset();
        QVERIFY(!live().controller->fullscreenToggleCallback());
    }

    // A locked category asks for the PIN and opens only on the right one; after an account
    // switch it asks again.
    void lockedCategoryAsksForThePin()
    {
        const QString locked = ContentFixture::liveCategoryId(1);
        QCoro::waitFor(CategoryListStore(live().rig.stores.storage).writeLockedCategoryIds({locked}));
        QCoro::waitFor(live().controller->refreshAllData());
        QTRY_VERIFY(!live().controller->isLoading());
        openPage();
        QObject *dialog = live().scene->window()->findChild<QObject *>(QStringLiteral("categoryPinDialog"));
        QVERIFY(dialog);
        const auto enter = [this, dialog](const QString &pin) {
            QTRY_VERIFY(dialog->property("opened").toBool());
            for (const QChar digit : pin)
                live().key(Qt::Key(Qt::Key_0 + digit.digitValue()));
            live().key(Qt::Key_Return);
        };
        const auto askForTheLockedRow = [this] {
            live().key(Qt::Key_Down);
            live().waitCategoryFocus(4);
            live().key(Qt::Key_Return);
        };

        askForTheLockedRow();
        enter(QStringLiteral("0000"));
        // Refused: the dialog comes back and the open category stays.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(live().controller->selectedCategoryId(), std::optional(ContentFixture::liveCategoryId(0)));
        enter(AppPinStore::defaultAppPin());
        QTRY_COMPARE(live().controller->selectedCategoryId(), std::optional(locked));
        QTRY_COMPARE(live().controller->channels().size(), 4);
        QTRY_VERIFY(!dialog->property("visible").toBool());

        // Open for the rest of the run: a second visit asks nothing.
        live().controller->clearSelection();
        live().evaluate(QStringLiteral("page.openCategory(4, \"%1\", false)").arg(locked));
        QTRY_COMPARE(live().controller->selectedCategoryId(), std::optional(locked));
        QVERIFY(!dialog->property("visible").toBool());

        // Another account (here the same one again) locks it once more.
        QCoro::waitFor(live().controller->refreshAllData());
        QTRY_VERIFY(!live().controller->isLoading());
        QVERIFY(live().evaluate(QStringLiteral("page.controller.isCategoryLocked(\"%1\")").arg(locked)).toBool());
        live().evaluate(QStringLiteral("page.selectCategory(4, { id: \"%1\" }, false)").arg(locked));
        QTRY_VERIFY(dialog->property("opened").toBool());
    }

    // Every sidebar row counts the channels its entry opens.
    void countsMatchTheChannelLists()
    {
        openPage();
        const int rows = live().evaluate(QStringLiteral("page.sidebar.rowCount")).toInt();
        QCOMPARE(rows, 3 + 3);
        QCOMPARE(live().evaluate(QStringLiteral("page.sidebar.entries.data(page.sidebar.entries.index(2, 0), %1)")
                                     .arg(int(LiveSidebarModel::channelCountRole))).toInt(),
                 11);
        for (int row = 3; row < rows; ++row) {
            const QVariantMap entry = live().evaluate(QStringLiteral("page.sidebar.entries.entryAt(%1)").arg(row)).toMap();
            const int shown = live().evaluate(QStringLiteral("page.sidebar.entries.data(page.sidebar.entries.index(%1, 0), %2)")
                                                  .arg(row).arg(int(LiveSidebarModel::channelCountRole))).toInt();
            live().evaluate(QStringLiteral("page.openCategory(%1, \"%2\", false)").arg(row).arg(entry.value("id").toString()));
            QTRY_COMPARE(live().controller->selectedCategoryId(), std::optional(entry.value("id").toString()));
            QTRY_VERIFY(!live().controller->isLoading());
            QCOMPARE(shown, int(live().controller->channels().size()));
        }
        // Favourites and recents show no count.
        QCOMPARE(live().evaluate(QStringLiteral("page.sidebar.entries.data(page.sidebar.entries.index(0, 0), %1)")
                                     .arg(int(LiveSidebarModel::channelCountRole))).toInt(),
                 -1);
    }

    // In right-to-left text Left goes on to the channels and Right comes back.
    void rightToLeftSwapsLeftAndRight()
    {
        openPage();
        live().evaluate(QStringLiteral("Bidi.rightToLeft = true"));
        live().key(Qt::Key_Right);
        // Backward on a sidebar row goes nowhere.
        QTRY_COMPARE(live().focusedName(), QStringLiteral("categoryRow_3"));
        live().key(Qt::Key_Left);
        live().waitChannelFocus(0);
        live().key(Qt::Key_Right);
        live().waitCategoryFocus(3);
    }

    // The player panel's keys: what each does, embedded and in full screen.
    void panelKeyTable_data()
    {
        QTest::addColumn<bool>("fullscreen");
        QTest::addColumn<bool>("windowFullscreen");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("full screen, window too: Back leaves the window's") << true << true << int(Qt::Key_Escape) << "window";
        QTest::newRow("full screen: Back leaves it") << true << false << int(Qt::Key_Escape) << "embedded";
        QTest::newRow("embedded: OK goes full screen") << false << false << int(Qt::Key_Return) << "fullscreen";
        QTest::newRow("embedded: Up zaps back") << false << false << int(Qt::Key_Up) << "previous";
        QTest::newRow("full screen: Down zaps on") << true << false << int(Qt::Key_Down) << "next";
        QTest::newRow("embedded: Left goes to the list") << false << false << int(Qt::Key_Left) << "list";
        QTest::newRow("embedded: Right shows the controls") << false << false << int(Qt::Key_Right) << "controls";
        QTest::newRow("full screen: Left shows the controls") << true << false << int(Qt::Key_Left) << "controls";
        QTest::newRow("embedded: Back is the page's") << false << false << int(Qt::Key_Escape) << "page";
    }

    void panelKeyTable()
    {
        QFETCH(bool, fullscreen);
        QFETCH(bool, windowFullscreen);
        QFETCH(int, key);
        QFETCH(QString, effect);
        openPage();
        playRow(1);
        live().evaluate(QStringLiteral("page.isFullscreen = %1; page.isDesktopFullscreen = %2; page.livePlayerViewNode.requestFocus()")
                            .arg(fullscreen).arg(windowFullscreen));
        QTRY_COMPARE(live().focusedName(), QStringLiteral("livePlayerPanel"));
        live().key(Qt::Key(key));
        const auto playing = [this] { return live().controller->currentChannel()->stream_id; };
        const LiveChannelsController &controller = *live().controller;
        if (effect == QLatin1String("window")) {
            QTRY_VERIFY(!pageFlag("isDesktopFullscreen"));
            QVERIFY(pageFlag("isFullscreen"));
        } else if (effect == QLatin1String("embedded")) {
            QTRY_VERIFY(!pageFlag("isFullscreen"));
        } else if (effect == QLatin1String("fullscreen")) {
            QTRY_VERIFY(pageFlag("isFullscreen"));
        } else if (effect == QLatin1String("previous") || effect == QLatin1String("next")) {
            const qsizetype row = effect == QLatin1String("next") ? 2 : 0;
            QTRY_COMPARE(playing(), controller.channels().streamId(row));
            QCOMPARE(pageFlag("isFullscreen"), fullscreen);
        } else if (effect == QLatin1String("list")) {
            live().waitChannelFocus(1);
        } else if (effect == QLatin1String("controls")) {
            QTRY_COMPARE(live().focusedName(), QStringLiteral("centralPlayPause"));
        } else if (effect == QLatin1String("page")) {
            QTRY_VERIFY(!pageFlag("isChannelListOpen"));
        }
    }

    // A favourite key toggles once per press: its auto-repeats and its release do nothing.
    void favoriteKeysToggleOncePerPress_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("J") << int(Qt::Key_J) << int(Qt::NoModifier);
        QTest::newRow("numpad *") << int(Qt::Key_Asterisk) << int(Qt::KeypadModifier);
        QTest::newRow("yellow") << int(Qt::Key_Yellow) << int(Qt::NoModifier);
        QTest::newRow("red") << int(Qt::Key_Red) << int(Qt::NoModifier);
    }

    // The Arabic page reads in Arabic, the search hint's ellipsis at the end of the Arabic words.
    void arabicPageReadsInArabic()
    {
        live().language.setLanguage(QStringLiteral("ar"));
        openPage();
        QQuickItem *search = live().scene->findItem(QStringLiteral("channelSearchField"));
        QVERIFY(search);
        QCOMPARE(search->property("placeholderText").toString().remove(QChar(0x200F)), QStringLiteral("البحث في القنوات..."));
    }

    void favoriteKeysToggleOncePerPress()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        openPage();
        live().language.setLanguage(QStringLiteral("en"));
        live().evaluate(QStringLiteral("page.channelList.focusRow(2)"));
        live().waitChannelFocus(2);
        const QString id = QString::number(live().controller->channels().streamId(2));
        QWindow *window = live().scene->window();
        const auto press = [window, key, modifiers](bool repeat) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), repeat);
            QCoreApplication::sendEvent(window, &event);
        };
        const auto release = [window, key, modifiers] {
            QKeyEvent event(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
            QCoreApplication::sendEvent(window, &event);
        };
        press(false);
        QTRY_VERIFY(live().controller->favoriteIds().contains(id));
        press(true);
        press(true);
        release();
        QObject *toast = window->findChild<QObject *>(QStringLiteral("favoriteToast"));
        QVERIFY(toast && toast->property("visible").toBool());
        // The confirmation is in the interface's language.
        QCOMPARE(toast->property("text").toString(), ContentFixture::liveChannelName(6) + QStringLiteral(": added to favourites ⭐"));
        QVERIFY(live().scene->findItem(QStringLiteral("channelRow_2"))->findChild<QQuickItem *>(QStringLiteral("favoriteMark"))->isVisible());
        press(false);
        QTRY_VERIFY(!live().controller->favoriteIds().contains(id));
        release();
        QCOMPARE(live().controller->favoriteIds().count(id), 0);
    }

    // A tap (or OK) on the channel that plays toggles full screen instead of opening it again.
    // The now-playing bar's star puts the playing channel among the favourites and takes it out again.
    void theNowPlayingStarTogglesTheFavourite()
    {
        openPage();
        playRow(1);
        const QString id = QString::number(live().controller->channels().streamId(1));
        QQuickItem *star = item("nowPlayingFavorite");
        QTRY_VERIFY(star && star->isVisible());
        QVERIFY(!live().controller->favoriteIds().contains(id));
        star->setProperty("tapDropMs", 0);
        for (const bool added : {true, false}) {
            QVERIFY(QMetaObject::invokeMethod(star, "triggerTap"));
            QTRY_COMPARE(live().controller->favoriteIds().contains(id), added);
        }
    }

    // The full screen header's display-mode button switches the mode and says so for a second.
    void theDisplayModeButtonShowsABriefNotice()
    {
        openPage();
        playRow(1);
        live().controller->fullscreenToggleCallback()();
        QTRY_VERIFY(pageFlag("isFullscreen") && !pageFlag("isFullscreenToggleBusy"));
        QQuickItem *button = nullptr;
        QTRY_VERIFY((button = item("liveDisplayModeButton")) && button->isVisible());
        button->setProperty("tapDropMs", 0);
        QSignalSpy shown(&live().snackbar, &SnackbarService::shown);
        const bool startsFilled = pageFlag("isFillMode");
        for (const bool fill : {!startsFilled, startsFilled}) {
            QVERIFY(QMetaObject::invokeMethod(button, "triggerTap"));
            QTRY_COMPARE(shown.size(), 1);
            const QList<QVariant> notice = shown.takeFirst();
            QCOMPARE(notice.at(0).toString(), QStringLiteral("display_mode"));
            QCOMPARE(notice.at(1).toString(), fill ? QStringLiteral("display_mode_fill") : QStringLiteral("display_mode_natural"));
            QCOMPARE(notice.at(2).value<QColor>(), QColor(0, 0, 0, 0xDD));
            QCOMPARE(notice.at(3).toInt(), 1000);
            QCOMPARE(pageFlag("isFillMode"), fill);
        }
    }

    void tapOnThePlayingRowTogglesFullscreen()
    {
        openPage();
        playRow(0);
        const QString url = live().rig.player->currentUrl();
        live().evaluate(QStringLiteral("page.channelList.focusRow(0)"));
        live().waitChannelFocus(0);
        live().key(Qt::Key_Return);
        QTRY_VERIFY(pageFlag("isFullscreen"));
        QCOMPARE(live().rig.player->currentUrl(), url);
        QTRY_COMPARE(live().focusedName(), QStringLiteral("livePlayerPanel"));
    }

    // OK held on the playing channel, as a keyboard sends it (a press, its auto-repeats, one
    // release), is one action: the channel joins the favourites and the panel stays embedded.
    void holdingOkOnThePlayingRowOnlyAddsTheFavourite()
    {
        openPage();
        playRow(0);
        const QString id = QString::number(live().controller->channels().streamId(0));
        live().evaluate(QStringLiteral("page.channelList.focusRow(0)"));
        live().waitChannelFocus(0);
        QWindow *window = live().scene->window();
        const auto send = [window](QEvent::Type type, bool repeat) {
            QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeat);
            QCoreApplication::sendEvent(window, &event);
        };
        send(QEvent::KeyPress, false);
        // The keyboard repeats the held key until the long press has fired, and a few times after;
        // X11 pairs each repeat with a release.
        int repeatsAfter = 0;
        QTRY_VERIFY_WITH_TIMEOUT((send(QEvent::KeyRelease, true), send(QEvent::KeyPress, true),
                                  live().controller->favoriteIds().contains(id) && ++repeatsAfter > 3),
                                 5000);
        send(QEvent::KeyRelease, false);
        QTRY_VERIFY(window->findChild<QObject *>(QStringLiteral("favoriteToast"))->property("visible").toBool());
        QVERIFY(!pageFlag("isFullscreen"));
        QCOMPARE(live().controller->favoriteIds().count(id), 1);
        QCOMPARE(live().focusedName(), QStringLiteral("channelRow_0"));
    }

    // "Reconnecting..." covers the panel while the player recovers and goes when it plays again.
    void veilFollowsTheRecovery()
    {
        openPage();
        playRow(0);
        QQuickItem *veil = live().scene->findItem(QStringLiteral("reconnectingVeil"));
        QVERIFY(veil && !veil->isVisible());
        live().rig.player->recovery().requestRecovery();
        QTRY_VERIFY(veil->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!live().rig.player->isRecovering() && live().rig.player->isPlaying(), 30000);
        QVERIFY(!veil->isVisible());
    }

    // The veil only shows: a click on the panel under it still reaches the panel.
    void theVeilLetsClicksThrough()
    {
        openPage();
        playRow(0);
        live().rig.player->recovery().requestRecovery();
        QTRY_VERIFY(item("reconnectingVeil")->isVisible());
        const QQuickItem *panel = item("livePlayerPanel");
        QVERIFY(item("reconnectingVeil")->isVisible());
        QTest::mouseClick(live().scene->window(), Qt::LeftButton, {},
                          panel->mapToScene(QPointF(panel->width() / 4, panel->height() / 3)).toPoint());
        QTRY_VERIFY(pageFlag("isFullscreen"));
    }

    // A channel whose address is gone says why in the panel instead of "Reconnecting..." for ever,
    // and the bar no longer says "Streaming".
    void aDeadChannelSaysWhy()
    {
        // Category 0 holds channels 0, 3, 6 and 9: row 0 is channel 0.
        breakChannel(0, FixtureResponse{.status = 404, .body = "gone"});
        openPage();
        startRow(0);
        QQuickItem *failure = item("videoFailure");
        QVERIFY(failure && item("liveVideoView")->isAncestorOf(failure));
        // The engine's own reconnects for a live stream take some seconds before it gives up.
        QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 40000);
        QVERIFY2(failure->property("text").toString().startsWith(QStringLiteral("Failed to open media: HTTP error 404")),
                 qPrintable(failure->property("text").toString()));
        QVERIFY(!live().rig.player->isRecovering());
        QVERIFY(!item("reconnectingVeil")->isVisible());
        QVERIFY(!item("videoLoading")->isVisible());
        QVERIFY(!item("nowPlayingStreaming")->isVisible());
        // The next channel plays and streams again.
        live().evaluate(QStringLiteral("page.livePlayerViewNode.requestFocus()"));
        QTRY_COMPARE(live().focusedName(), QStringLiteral("livePlayerPanel"));
        live().key(Qt::Key_Down);
        QTRY_VERIFY_WITH_TIMEOUT(live().rig.player->isPlaying(), 15000);
        QVERIFY(!failure->isVisible());
        QVERIFY(item("nowPlayingStreaming")->isVisible());
    }

    // A category whose channels fail to load says so; its Retry, reached and pressed by keys, loads
    // them once the server answers again.
    void retryLoadsAFailedCategory()
    {
        XtreamFixture &server = live().fixture.xtream();
        server.setHandler(QStringLiteral("get_live_streams"),
                          [](const QUrlQuery &) { return XtreamFixture::jsonAnswer("{\"error\":\"busy\"}", 503); });
        QCoro::waitFor(live().controller->refreshAllData());
        QTRY_VERIFY(!live().controller->isLoading());
        live().load();
        QTRY_VERIFY_WITH_TIMEOUT(item("channelRetryButton") && item("channelRetryButton")->isVisible(), 15000);
        QCOMPARE(live().controller->channels().size(), 0);
        live().waitCategoryFocus(3);

        server.setHandler(QStringLiteral("get_live_streams"),
                          [](const QUrlQuery &) { return XtreamFixture::jsonAnswer(XtreamFixture::liveStreamsBody(4)); });
        live().key(Qt::Key_Right);
        QTRY_COMPARE(live().focusedName(), QStringLiteral("channelRetryButton"));
        live().key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(live().controller->channels().size(), 4, 15000);
        QTRY_VERIFY(!item("channelRetryButton")->isVisible());
        QVERIFY(live().controller->errorMessage().isEmpty());
    }

    // A zap while the old channel's retry waits: the new channel plays without the veil, and its
    // own trouble is not turned away by the old retry.
    void aZapDuringAPendingRetryLeavesNoVeil()
    {
        m_live = std::make_unique<LiveScreenScene>(uneven(), PlayerTimings{.recoveryBackoffBaseMs = 5000});
        live().prepare();
        // Not a stream at all: the engine cannot tell whether the next try would be one.
        breakChannel(0, FixtureResponse{.body = "<html>busy</html>"});
        openPage();
        startRow(0);
        PlayerController &player = *live().rig.player;
        QTRY_VERIFY_WITH_TIMEOUT(player.recoveryInProgress(), 20000);
        QTRY_VERIFY(item("reconnectingVeil")->isVisible());
        live().evaluate(QStringLiteral("page.livePlayerViewNode.requestFocus()"));
        QTRY_COMPARE(live().focusedName(), QStringLiteral("livePlayerPanel"));
        live().key(Qt::Key_Down);
        QTRY_VERIFY(live().controller->currentChannel()
                    && live().controller->currentChannel()->stream_id == live().controller->channels().streamId(1));
        QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 15000);
        QVERIFY(!item("reconnectingVeil")->isVisible());
        QVERIFY(!player.isRecovering());
        QVERIFY(!player.recoveryInProgress());
        QVERIFY(item("nowPlayingStreaming")->isVisible());
    }

    // In a filtered list the playing mark stays on the playing channel's row, and a result plays
    // with its row of the full list.
    void searchKeepsThePlayingMark()
    {
        openPage();
        playRow(1);
        // Category 0 holds channels 0, 3, 6 and 9: "Kanal 4 HD" (row 1) and "Canal 10 HD" (row 3) hold "anal".
        QQuickItem *field = live().scene->findItem(QStringLiteral("channelSearchField"));
        field->setProperty("text", QStringLiteral("ANAL"));
        QTRY_COMPARE(live().controller->searchResults().size(), 2);
        QTRY_COMPARE(live().evaluate(QStringLiteral("page.channelList.rowCount")).toInt(), 2);
        const auto marked = [this](int row) {
            QQuickItem *item = live().scene->findItem(QStringLiteral("channelRow_%1").arg(row));
            return item && item->findChild<QQuickItem *>(QStringLiteral("playingMark"))->isVisible();
        };
        QTRY_VERIFY(marked(0));
        QVERIFY(!marked(1));
        live().evaluate(QStringLiteral("page.channelList.focusRow(1)"));
        live().waitChannelFocus(1);
        live().key(Qt::Key_Return);
        QTRY_COMPARE(live().controller->selectedChannelIndex(), 3);
        QTRY_VERIFY(marked(1));
        QVERIFY(!marked(0));
    }

    // "Back to Dashboard" is there in every wide layout that is not full screen, the sidebar shown or not.
    void backToDashboardInEveryWideLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("shown");
        QTest::newRow("wide, sidebar shown") << QSize(1280, 720) << "" << true;
        QTest::newRow("wide, sidebar hidden") << QSize(1280, 720) << "isSidebarHidden" << true;
        QTest::newRow("full screen") << QSize(1280, 720) << "isFullscreen" << false;
        QTest::newRow("compact") << QSize(700, 500) << "" << false;
    }

    void backToDashboardInEveryWideLayout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, state);
        QFETCH(bool, shown);
        openPage(QStringLiteral("LiveChannelsScreen"), size);
        if (!state.isEmpty())
            live().evaluate(QStringLiteral("page.%1 = true").arg(state));
        QTRY_COMPARE(item("backToDashboardButton")->isVisible(), shown);
    }

    // A 700-wide window is compact: the sidebar lives in the drawer, the menu opens it.
    void compactLayoutAt700()
    {
        openPage(QStringLiteral("LiveChannelsScreen"), {700, 500});
        QVERIFY(live().evaluate(QStringLiteral("page.isCompactLayout")).toBool());
        QQuickItem *sidebar = live().evaluate(QStringLiteral("page.sidebar")).value<QQuickItem *>();
        QVERIFY(sidebar && !sidebar->isVisible());
        QQuickItem *list = live().evaluate(QStringLiteral("page.channelList")).value<QQuickItem *>();
        QVERIFY(list->isVisible());
        QCOMPARE(list->width(), 300.0);
        QVERIFY(live().scene->findItem(QStringLiteral("channelListMenuButton")));
        QMetaObject::invokeMethod(live().scene->findItem(QStringLiteral("channelListMenuButton")), "triggerTap");
        QTRY_VERIFY(sidebar->isVisible());
        live().waitCategoryFocus(3);
    }
};

QTEST_MAIN(TestLiveScreen)
#include "test_live_screen.moc"
