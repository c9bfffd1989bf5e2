#include "accounts/watch/watchlist_controller.h"
#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
#include "fixtures/test_media.h"
#include "player/controller/player_controller.h"
#include "road_root.h"
#include "vod/vod_controller.h"

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Zelto_AccountsPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_HomePlugin)

// Films and series through the whole application by keys, as a user of each account kind meets
// them: a playlist file's film and episode play, keep their positions and resume from them; a
// panel's film and series of one number stay apart in the watchlist.
class TestVodRoad : public QObject
{
    Q_OBJECT

    ContentFixture m_content;
    RoadRoot m_road;
    QTemporaryDir m_files;
    QString m_playlistPath;

    ServiceRegistry &registry() const { return ServiceRegistry::global(); }

    /** Starts the application with @p account signed in, and opens the dashboard. */
    void openDashboard(const User &account)
    {
        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        m_road.storeSignedInAccount(account);
        // The terms are asked for on the first start only.
        QTRY_VERIFY_WITH_TIMEOUT(m_road.focusedName() == QLatin1String("agreeButton") || m_road.route() == QLatin1String("/DashboardScreen"), 20000);
        if (m_road.focusedName() == QLatin1String("agreeButton"))
            m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("MainCard_Live"), 20000);
    }

    /** Starts the application with the playlist file's account @p id signed in, and waits for its catalogue. */
    void openPlaylistDashboard(qint64 id)
    {
        openDashboard(User{.id = id, .name = QStringLiteral("List"), .url = m_playlistPath,
                           .sourceType = SourceType::m3uFile, .m3uFilePath = m_playlistPath});
        if (QTest::currentTestFailed())
            return;
        VodController *vod = registry().find<VodController>();
        QVERIFY(vod && registry().find<PlayerController>() && registry().find<WatchlistController>());
        // The account was stored after the start: the catalogue knows it once the dashboard's load has run.
        QTRY_VERIFY_WITH_TIMEOUT(!vod->isXtream() && !vod->isLoading(), 30000);
    }

    /** From the dashboard to the first title of a browser, whose detail page then opens. */
    void openFirstTitle(const char *card, const char *route)
    {
        m_road.pressUntil(Qt::Key_Right, [&] { return m_road.focusedName() == QLatin1String(card); });
        m_road.pressUntil(Qt::Key_Return, [&] { return m_road.route() == QLatin1String(route); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("VodCategory_0"), 30000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("FirstGridItem"); });
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/media_detail"); });
    }

    /** Back, page by page, until @p route is on top. */
    void backTo(const char *route)
    {
        for (int press = 0; press < 8 && m_road.route() != QLatin1String(route); ++press) {
            m_road.key(Qt::Key_Escape);
            if (QTest::qWaitFor([&] { return m_road.route() == QLatin1String(route); }, 3000))
                break;
        }
        QVERIFY2(m_road.route() == QLatin1String(route), qPrintable(m_road.route() + QStringLiteral(" / ") + m_road.focusedName()));
    }

    /** Back to the browser and into the title again, where the page puts the focus on @p primary. */
    void reopenTitle(const char *browser, const char *primary)
    {
        backTo(browser);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("FirstGridItem"), 20000);
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/media_detail"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QLatin1String(primary), 20000);
    }

    /** Into the title again, where Play (or Resume) starts @p mediaId from the position it was left at. */
    void reopenAndResume(const char *browser, const char *primary, const QString &mediaId)
    {
        reopenTitle(browser, primary);
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/player"); });
        PlayerController *player = registry().find<PlayerController>();
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().position() >= 18, 30000);
        QCOMPARE(player->currentMediaId(), std::optional<QString>(mediaId));
    }

    /** Plays on from where it starts, twenty seconds on, then leaves the player. */
    void playTwentySecondsAndLeave(PlayerController *player)
    {
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->engine().duration() > 30, 30000);
        for (int step = 1; step <= 2; ++step) {
            m_road.key(Qt::Key_Right);
            QTRY_VERIFY_WITH_TIMEOUT(player->engine().position() >= 10 * step, 20000);
        }
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/media_detail"); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_content.start());
        const QString clip = TestMedia::path(QStringLiteral("long.mp4"));
        QVERIFY(!clip.isEmpty());
        m_content.server().routePrefix("GET", QStringLiteral("/files/"), [clip](const RecordedRequest &) {
            FixtureResponse response = FixtureResponse::file(clip);
            response.serveRanges = true;
            return response;
        });
        // A film, and a show of two episodes listed out of order, as playlists group them.
        const QString files = m_content.serverUrl() + QStringLiteral("/files/");
        const QString text = QStringLiteral("#EXTM3U\n"
                                            "#EXTINF:-1 tvg-logo=\"\" group-title=\"Films\",Road Film (2021)\n%1film.mp4\n"
                                            "#EXTINF:-1 group-title=\"TV Series\",Road Show S01E02\n%1show-1-2.mp4\n"
                                            "#EXTINF:-1 group-title=\"TV Series\",Road Show S01E01\n%1show-1-1.mp4\n")
                                 .arg(files);
        m_playlistPath = m_files.filePath(QStringLiteral("road.m3u"));
        QFile file(m_playlistPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    void cleanupTestCase()
    {
        m_road.finish();
    }

    void playlistFilmPlaysAndResumesByKeys()
    {
        openPlaylistDashboard(51);
        if (QTest::currentTestFailed())
            return;
        PlayerController *player = registry().find<PlayerController>();
        WatchlistController *watchlist = registry().find<WatchlistController>();
        VodController *vod = registry().find<VodController>();

        // The film goes on the watchlist by its id and extension, not its address.
        openFirstTitle("MainCard_Movies", "/vod_movies");
        QTRY_COMPARE_WITH_TIMEOUT(vod->movies()->items().size(), qsizetype(1), 20000);
        const QString film = QString::number(vod->movies()->items().id(0));
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("media_play_btn_full"), 20000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("media_watchlist_btn_full"); });
        m_road.pressUntil(Qt::Key_Return, [&] { return vod->isInWatchlist(true, film); });
        QCOMPARE(watchlist->entries().size(), 1);
        QCOMPARE(watchlist->entries().first().containerExtension, QStringLiteral("mp4"));

        // It plays from its own address, keeps the position it reached and resumes from there.
        reopenTitle("/vod_movies", "media_play_btn_full");
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/player"); });
        QTRY_VERIFY(player->currentUrl().endsWith(QLatin1String("/files/film.mp4")));
        playTwentySecondsAndLeave(player);
        QTRY_VERIFY(watchlist->savedPositionSeconds(WatchKind::movie, film) >= 20);
        QCOMPARE(watchlist->entries().size(), 1);
        reopenAndResume("/vod_movies", "media_play_btn_full", film);
    }

    void playlistEpisodePlaysAndResumesByKeys()
    {
        openPlaylistDashboard(53);
        if (QTest::currentTestFailed())
            return;
        PlayerController *player = registry().find<PlayerController>();
        WatchlistController *watchlist = registry().find<WatchlistController>();
        VodController *vod = registry().find<VodController>();

        // Without an episode watched the page starts on the watchlist button; Down leads to the episodes.
        openFirstTitle("MainCard_Series", "/vod_series");
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("media_watchlist_btn_full"), 20000);
        QCOMPARE(vod->seasons().size(), qsizetype(1));
        const Episode first = vod->seasons().first().episodes.first();
        const QString episode = QString::number(first.id);
        const QString card = QStringLiteral("ep_") + episode;
        m_road.stepTo(Qt::Key_Down, card);
        if (QTest::currentTestFailed())
            return;
        // Where the user can see it.
        const QQuickItem *focused = m_road.item(card);
        const QRectF shown = focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()));
        QTRY_VERIFY2(QRectF(0, 0, m_road.window()->width(), m_road.window()->height()).contains(shown), qPrintable(QString::number(shown.top())));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/player"); });
        QVERIFY(first.movieUrl && first.movieUrl->contains(QLatin1String("/files/show-1-")));
        QTRY_COMPARE(player->currentUrl(), *first.movieUrl);
        QCOMPARE(player->currentMediaId(), std::optional<QString>(episode));
        playTwentySecondsAndLeave(player);
        QTRY_VERIFY(watchlist->savedPositionSeconds(WatchKind::episode, episode) >= 20);

        // Opened again, the series offers to resume that episode, from where it was left.
        reopenAndResume("/vod_series", "media_resume_btn_full", episode);
    }

    void aFilmAndASeriesOfOneIdStayApartInTheWatchlistByKeys()
    {
        QCOMPARE(ContentFixture::firstSeriesId, ContentFixture::firstMovieStreamId);
        openDashboard(User{.id = 52, .name = QStringLiteral("Panel"), .username = m_content.username(),
                           .password = m_content.password(), .url = m_content.serverUrl()});
        if (QTest::currentTestFailed())
            return;
        VodController *vod = registry().find<VodController>();
        WatchlistController *watchlist = registry().find<WatchlistController>();
        const QString id = QString::number(ContentFixture::firstMovieStreamId);

        openFirstTitle("MainCard_Movies", "/vod_movies");
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("media_play_btn_full"), 20000);
        QVERIFY(vod->holdsDetailOf(true, id));
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("media_watchlist_btn_full"); });
        m_road.pressUntil(Qt::Key_Return, [&] { return vod->isInWatchlist(true, id); });
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/vod_movies"); });
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });

        // The series of the same number goes in beside the film, and out again without it.
        openFirstTitle("MainCard_Series", "/vod_series");
        QTRY_VERIFY_WITH_TIMEOUT(vod->holdsDetailOf(false, id), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("media_watchlist_btn_full"), 20000);
        m_road.pressUntil(Qt::Key_Return, [&] { return vod->isInWatchlist(false, id); });
        QVERIFY(vod->isInWatchlist(true, id));
        QCOMPARE(watchlist->entries().size(), 2);
        QCOMPARE(watchlist->entries().at(0).kind(), WatchKind::movie);
        QCOMPARE(watchlist->entries().at(1).kind(), WatchKind::series);
        m_road.pressUntil(Qt::Key_Return, [&] { return !vod->isInWatchlist(false, id); });
        QVERIFY(vod->isInWatchlist(true, id));
        QCOMPARE(watchlist->entries().size(), 1);
    }
};

QTEST_MAIN(TestVodRoad)
#include "test_vod_road.moc"
