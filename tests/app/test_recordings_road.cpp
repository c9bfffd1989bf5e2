#include "accounts/users/users_controller.h"
#include "core/registry/service_registry.h"
#include "fixtures/content_fixture.h"
#include "fixtures/quick_dialogs.h"
#include "fixtures/test_media.h"
#include "home/settings/settings_model.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "recordings/download_manager.h"
#include "road_root.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

// Keeping something for later through the whole application with the real file and folder
// pickers (Qt's own dialogs drawn in QML, as on a desktop without a native dialog), each worked
// by the mouse and by keys: an M3U file for a new account that is then signed in, the recordings
// folder in the settings with a live channel recorded into it, and the folder of a film download
// started from the film's page, with the film downloaded into it.
class TestRecordingsRoad : public QObject
{
    Q_OBJECT

    /** The account's one film, as its playlist names it. */
    static constexpr QLatin1StringView filmTitle{"Road Film"};

    ContentFixture m_content;
    RoadRoot m_road;
    QTemporaryDir m_files;

    QQuickItem *scene() const { return m_road.window()->contentItem(); }
    QuickDialogs dialogs() const { return QuickDialogs(m_road.window()); }
    bool pickerShown() const { return dialogs().pickerShown(); }
    /** Anything shown in the window by its object name, popups included. */
    QQuickItem *anywhere(const QString &objectName) const { return dialogs().shownItem(objectName); }
    /** Whether a text starting with @p start is shown. */
    bool textShown(const QString &start, QQuickItem *item = nullptr) const
    {
        item = item ? item : scene();
        if (!item->isVisible())
            return false;
        if (item->property("text").toString().startsWith(start))
            return true;
        const QList<QQuickItem *> children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem *child) { return textShown(start, child); });
    }
    void type(const QString &text) const
    {
        for (const QChar c : text)
            QTest::keyClick(m_road.window(), c.toLatin1());
    }
    void click(QQuickItem *item) const
    {
        QVERIFY(item);
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(m_road.window(), Qt::LeftButton, {}, centre);
    }
    QString folder(const QString &name) const
    {
        const QString path = m_files.filePath(name);
        [&] { QVERIFY(QDir().mkpath(path)); }();
        return path;
    }
    QString filmUrl() const
    {
        const auto encoded = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
        return m_content.serverUrl() + QStringLiteral("/movie/") + encoded(m_content.username()) + u'/'
               + encoded(m_content.password()) + u'/' + QString::number(ContentFixture::firstMovieStreamId) + QStringLiteral(".mp4");
    }
    static QByteArray contentOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_road.prepare();
        QVERIFY(m_files.isValid());
        QVERIFY(m_content.start());
    }
    void cleanupTestCase() { m_road.finish(); }
    // Every picker is drawn by Qt's own dialogs: all the modules they need are installed.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("Failed to load non-native"))); }

    void anM3uFileChosenByMouseAndByKeysSignsIn()
    {
        // The account's channels and one film, as a playlist file.
        const QString playlist = QDir(folder(QStringLiteral("playlists"))).filePath(QStringLiteral("road.m3u"));
        const QString film = filmUrl();
        QFile file(playlist);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(m_content.playlist() + QStringLiteral("#EXTINF:-1 group-title=\"Films\",%1\n%2\n").arg(filmTitle, film).toUtf8());
        file.close();

        m_road.start();
        QVERIFY(!QTest::currentTestFailed());
        // Shortcuts such as the pickers' Ctrl+L work in the window that has the focus.
        m_road.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_road.window()));
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("agreeButton"), 20000);
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/RegisterUserScreen"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("tab0"), 20000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("tab3"); });
        m_road.pressUntil(Qt::Key_Down, [this] { return m_road.focusOn(QStringLiteral("nameField")); });
        type(QStringLiteral("Road"));
        m_road.pressUntil(Qt::Key_Down, [this] { return m_road.focusOn(QStringLiteral("m3uFileField")); });
        m_road.pressUntil(Qt::Key_Down, [this] { return m_road.focusedName() == QLatin1String("chooseFileButton"); });
        QQuickItem *fileField = m_road.item(QStringLiteral("m3uFileField"));

        // By the mouse: the button opens the picker; the file clicked, then Open.
        click(m_road.item(QStringLiteral("chooseFileButton")));
        QTRY_VERIFY(pickerShown());
        dialogs().typePath(QFileInfo(playlist).absolutePath());
        QTRY_VERIFY(anywhere(QStringLiteral("fileDialogDelegate0")));
        click(anywhere(QStringLiteral("fileDialogDelegate0")));
        click(dialogs().button(QStringLiteral("Open")));
        QTRY_VERIFY(!pickerShown());
        QTRY_COMPARE(fileField->property("text").toString(), playlist);

        // By keys: OK on the button, the file's path typed, Open.
        m_road.evaluate(QStringLiteral("stack.currentItem.m3uFilePathText = ''"));
        QTRY_COMPARE(fileField->property("text").toString(), QString());
        QTRY_COMPARE(m_road.focusedName(), QStringLiteral("chooseFileButton"));
        m_road.key(Qt::Key_Return);
        QTRY_VERIFY(pickerShown());
        dialogs().typePath(QFileInfo(playlist).absolutePath());
        QTRY_VERIFY(anywhere(QStringLiteral("fileDialogDelegate0")));
        dialogs().pressByKeys(QStringLiteral("Open"));
        QTRY_COMPARE(fileField->property("text").toString(), playlist);

        // Saved, and signed in with: its channels load.
        m_road.pressUntil(Qt::Key_Down, [this] { return m_road.focusedName() == QLatin1String("saveButton"); });
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/UsersListScreen"), 20000);
        const QList<User> &users = ServiceRegistry::global().find<UsersController>()->users()->users();
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().m3uFilePath.value_or(QString()), playlist);
        QTRY_VERIFY_WITH_TIMEOUT(m_road.focusOn(QStringLiteral("userCardMain")), 20000);
        m_road.key(Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(m_road.route(), QStringLiteral("/DashboardScreen"), 30000);
        LiveChannelsController *live = ServiceRegistry::global().find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(!live->isLoading() && live->categoriesModel()->count() > 0, 30000);
    }

    void aRecordingsFolderChosenByMouseAndByKeysGetsTheRecording()
    {
        QVERIFY(m_road.route() == QLatin1String("/DashboardScreen"));
        const QString parent = folder(QStringLiteral("media"));
        const QString first = folder(QStringLiteral("media/Archive"));
        QVERIFY(QDir().mkpath(QDir(parent).filePath(QStringLiteral("Recordings"))));
        const QString chosen = QDir(parent).filePath(QStringLiteral("Recordings"));
        SettingsModel *settings = ServiceRegistry::global().find<SettingsModel>();

        m_road.stepTo(Qt::Key_Left, QStringLiteral("Sidebar_0"));
        m_road.stepTo(Qt::Key_Down, QStringLiteral("Sidebar_7"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/SettingsScreen"); });
        // Down the rail; the account section hands the focus to its card as it opens, and Left
        // gives it back to the rail.
        QTRY_VERIFY(m_road.focusOn(QStringLiteral("menuTile_general")));
        m_road.stepTo(Qt::Key_Down, QStringLiteral("accountCard"));
        m_road.stepTo(Qt::Key_Left, QStringLiteral("menuTile_account"));
        m_road.stepTo(Qt::Key_Down, QStringLiteral("menuTile_recordings"));
        m_road.stepTo(Qt::Key_Right, QStringLiteral("selectFolderButton"));

        // By the mouse: a folder clicked, then Open.
        click(m_road.item(QStringLiteral("selectFolderButton")));
        QTRY_VERIFY(pickerShown());
        dialogs().typePath(parent);
        QTRY_VERIFY(anywhere(QStringLiteral("folderDialogDelegate0")));
        click(anywhere(QStringLiteral("folderDialogDelegate0")));
        click(dialogs().button(QStringLiteral("Open")));
        QTRY_VERIFY(!pickerShown());
        QTRY_COMPARE(settings->recordingPath(), first);
        QTRY_COMPARE(m_road.item(QStringLiteral("recordingPathText"))->property("text").toString(), first);

        // Escape closes the picker alone: the page stays, with the focus back on the button.
        QTRY_VERIFY(m_road.focusOn(QStringLiteral("selectFolderButton")));
        m_road.pressUntil(Qt::Key_Return, [this] { return pickerShown(); });
        m_road.key(Qt::Key_Escape);
        QTRY_VERIFY(!pickerShown() && m_road.focusOn(QStringLiteral("selectFolderButton")));
        QCOMPARE(m_road.route(), QStringLiteral("/SettingsScreen"));
        QCOMPARE(settings->recordingPath(), first);

        // By keys: OK opens it, the parent typed, Down to the second folder, Open.
        m_road.pressUntil(Qt::Key_Return, [this] { return pickerShown(); });
        dialogs().typePath(parent);
        dialogs().chooseByKeys(1);
        dialogs().pressByKeys(QStringLiteral("Open"));
        QTRY_COMPARE(settings->recordingPath(), chosen);
        QTRY_COMPARE(m_road.item(QStringLiteral("recordingPathText"))->property("text").toString(), chosen);

        // A live channel played and recorded goes there.
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        m_road.stepTo(Qt::Key_Right, QStringLiteral("MainCard_Live"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/live"); });
        LiveChannelsController *live = ServiceRegistry::global().find<LiveChannelsController>();
        QTRY_VERIFY_WITH_TIMEOUT(RoadRoot::showsCategoryChannels(live, 1), 30000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("channelRow_0"); });
        PlayerController *player = ServiceRegistry::global().find<PlayerController>();
        m_road.pressUntil(Qt::Key_Return, [player] { return !player->currentUrl().isEmpty(); });
        QTRY_VERIFY_WITH_TIMEOUT(player->isPlaying() && player->canRecord(), 30000);
        QQuickItem *panel = m_road.item(QStringLiteral("livePlayerPanel"));
        QVERIFY(panel);
        QTest::mouseMove(m_road.window(), panel->mapToScene(QPointF(panel->width() / 2, panel->height() / 2)).toPoint());
        QTRY_VERIFY(anywhere(QStringLiteral("recordButton")));
        click(anywhere(QStringLiteral("recordButton")));
        QTRY_VERIFY_WITH_TIMEOUT(player->isRecording(), 20000);
        const auto recorded = [&] {
            const QFileInfoList files = QDir(chosen).entryInfoList(QDir::Files);
            return files.size() == 1 && files.first().size() > 100000;
        };
        QTRY_VERIFY_WITH_TIMEOUT(recorded(), 30000);
        QTest::mouseMove(m_road.window(), panel->mapToScene(QPointF(panel->width() / 3, panel->height() / 3)).toPoint());
        QTRY_VERIFY(anywhere(QStringLiteral("recordButton")));
        click(anywhere(QStringLiteral("recordButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!player->isRecording(), 20000);
        QVERIFY(recorded());
        QVERIFY(QDir(first).isEmpty());
    }

    void aDownloadFolderChosenByKeysGetsTheFilm()
    {
        const QString parent = folder(QStringLiteral("downloads"));
        const QString films = folder(QStringLiteral("downloads/Films"));
        // A film of the same name already there stays.
        QFile earlier(QDir(films).filePath(filmTitle + QStringLiteral(".mp4")));
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier film");
        earlier.close();

        // From the dashboard to the film's page, where Download sits beside the watchlist.
        m_road.pressUntil(Qt::Key_Escape, [this] { return m_road.route() == QLatin1String("/DashboardScreen"); });
        m_road.stepTo(Qt::Key_Right, QStringLiteral("MainCard_Movies"));
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/vod_movies"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("VodCategory_0"), 30000);
        m_road.pressUntil(Qt::Key_Right, [this] { return m_road.focusedName() == QLatin1String("FirstGridItem"); });
        m_road.pressUntil(Qt::Key_Return, [this] { return m_road.route() == QLatin1String("/media_detail"); });
        QTRY_COMPARE_WITH_TIMEOUT(m_road.focusedName(), QStringLiteral("media_play_btn_full"), 20000);
        m_road.stepTo(Qt::Key_Right, QStringLiteral("media_download_btn"));
        // Once only: a second OK would land in the picker and save into the folder it opens on.
        m_road.key(Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(pickerShown(), 20000);
        // The picker names the file it saves after the film.
        QVERIFY(textShown(QStringLiteral("Save Video: ") + filmTitle + QStringLiteral(".mp4")));
        dialogs().typePath(parent);
        QTRY_VERIFY(anywhere(QStringLiteral("folderDialogDelegate0")));
        dialogs().pressByKeys(QStringLiteral("Open"));
        const QString target = QDir(films).filePath(filmTitle + QStringLiteral(" (2).mp4"));
        const QByteArray clip = contentOf(TestMedia::path(QStringLiteral("clip.mp4")));
        QVERIFY(!clip.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(target).size(), clip.size(), 30000);
        QCOMPARE(contentOf(target), clip);
        QCOMPARE(contentOf(earlier.fileName()), QByteArray("an earlier film"));
    }
};

QTEST_MAIN(TestRecordingsRoad)
#include "test_recordings_road.moc"
