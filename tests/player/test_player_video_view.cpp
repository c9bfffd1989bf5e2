/*
 * Plays a solid red clip through the player, draws it in a QML scene and reads pixels back from
 * the window. The test provides the player as the QML singleton, loads the view, starts the
 * stream, then changes the fit while checking position, picture and item identity. Setup order
 * matters: graphics API first, then the application, then the numeric locale, then the test
 * object.
 */
#include "fixtures/qml_test_scene.h"
#include "fixtures/secret_guard.h"
#include "fixtures/test_media.h"
#include "fixtures/test_stores.h"

#include "accounts/watch/watchlist_controller.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "player/controller/player_controller.h"
#include "player/engine/playback_engine_factory.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

Q_IMPORT_QML_PLUGIN(Zelto_PlayerPlugin)
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)

namespace {
bool isRed(QRgb pixel)
{
    // The bounds are loose because video colour conversion rarely returns exact values: (230, 20,
    // 20) passes, while black or white fails.
    return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}
} // namespace

class TestPlayerVideoView : public QObject
{
    Q_OBJECT

private:
    // Members are built in this order, so the folder must stay first: the preferences paths below
    // are taken from it.
    QTemporaryDir m_dir;
    Preferences m_securePreferences{m_dir.filePath(QStringLiteral("secure-fallback.ini"))};
    SecureStorageService m_secure{freshTestSecureStore(), m_securePreferences};
    Preferences m_preferences{m_dir.filePath(QStringLiteral("preferences.ini"))};
    WatchlistController m_watchlist{m_preferences, m_secure};

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        SecretGuard::install();
    }

    // A solid red clip drawn through the real render context; changing the fit keeps it playing
    // in the same inner element.
    void drawsThePictureAndKeepsPlayingAcrossFitChanges()
    {
        const QString clip = TestMedia::path(QStringLiteral("red.mp4"));
        QVERIFY(!clip.isEmpty());
        MpvEngineSettings settings;
        settings.audioOutput = QStringLiteral("null");
        PlayerController player(PlaybackEngineFactory::create(std::move(settings)), m_preferences, m_secure, m_watchlist);
        player.onInit();
        player.engine().allowLocalFile(clip);
        // The scene's QML names PlayerController, so the singleton must be provided before
        // loadData runs.
        QmlSingleton<PlayerController>::provide(&player);

        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        {
            // The inner scope destroys the scene before player.onClose(), while the controller its
            // view refers to is still open.
            QmlTestScene scene(engine);
            QVERIFY2(scene.loadData("import QtQuick\nimport Zelto.Player\n"
                                    "Item { width: 320; height: 240\n"
                                    "  PlayerVideoView { objectName: \"view\"; anchors.fill: parent; controller: PlayerController } }"),
                     qPrintable(scene.errors()));
            QQuickItem *view = scene.findItem(QStringLiteral("view"));
            QVERIFY(view);
            QQuickItem *loading = scene.findItem(QStringLiteral("videoLoading"));
            QVERIFY(loading && !loading->isVisible());
            QQuickItem *inner = scene.findItem(QStringLiteral("videoInner"));

            QVERIFY(QCoro::waitFor(player.playStream(clip, QStringLiteral("Red"))));
            QTRY_VERIFY_WITH_TIMEOUT(player.isPlaying(), 15000);
            QTRY_VERIFY(!loading->isVisible());
            // Middle of the 320x240 item, which the picture covers whether the fit leaves borders
            // or crops.
            const QPoint centre(160, 120);
            QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.window()->grabWindow().pixel(centre)), 15000);

            for (const char *fit : {"contain", "cover", "fill"}) {
                view->setProperty("fit", QString::fromLatin1(fit));
                // Read after the fit is set, so the advance of more than 0.5 proves playback went
                // on under the new fit.
                const double before = player.engine().position();
                QTRY_VERIFY_WITH_TIMEOUT(player.engine().position() > before + 0.5, 10000);
                QVERIFY(player.isPlaying());
                QCOMPARE(scene.findItem(QStringLiteral("videoInner")), inner);
                QTRY_VERIFY_WITH_TIMEOUT(isRed(scene.window()->grabWindow().pixel(centre)), 10000);
            }
        }
        player.onClose();
    }
};

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    // On Unix the QGuiApplication constructor adopts the user's locale, but libmpv needs "C"
    // number formatting, so this has to follow it.
    std::setlocale(LC_NUMERIC, "C");
    TestPlayerVideoView test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_player_video_view.moc"
