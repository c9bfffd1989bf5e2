#include "fixtures/test_media.h"
#include "player/engine/mpv_video_item.h"
#include "player/engine/playback_engine_factory.h"

#include <QCoroTask>
#include <QGuiApplication>
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include <clocale>

namespace {
int colouredPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            count += qGray(image.pixel(x, y)) > 40 ? 1 : 0;
    return count;
}
} // namespace

class TestMpvVideoItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsTheVideoFrames()
    {
        MpvEngineSettings settings;
        settings.audioOutput = QStringLiteral("null");
        auto engine = PlaybackEngineFactory::create(std::move(settings));
        QCoro::waitFor(engine->initialize());

        QQuickWindow window;
        window.resize(320, 180);
        auto *item = new MpvVideoItem(window.contentItem());
        item->setSize(QSizeF(320, 180));
        item->setEngine(engine.get());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const QString clip = TestMedia::path(QStringLiteral("clip.mp4"));
        engine->allowLocalFile(clip);
        // The clip lasts 4 s: on a busy machine it could end before a frame is grabbed, so it
        // repeats, and every grab below sees a clip that is still playing.
        QVERIFY(engine->setProperty(QStringLiteral("loop-file"), QStringLiteral("inf")));
        QVERIFY(QCoro::waitFor(engine->open({}, clip)));
        QTRY_VERIFY(engine->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(colouredPixels(window.grabWindow()) > 500, 10000);
        // More than the first frame: the picture keeps changing while it plays.
        const QImage first = window.grabWindow();
        QTRY_VERIFY_WITH_TIMEOUT(window.grabWindow() != first, 10000);
        delete item;
    }
};

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TestMpvVideoItem test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_mpv_video_item.moc"
