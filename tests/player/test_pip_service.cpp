/*
 * Checks picture-in-picture requests: the aspect ratio that is asked for, the unsupported desktop
 * case and the arming of automatic entry. A recording platform handed to the service writes each
 * call as text into a list owned by the test, so both the arguments and the order of calls can be
 * compared.
 */
#include "player/pip/pip_service.h"

#include <QTest>

namespace {
// Stands in for a platform facility that does not exist on the desktop.
class RecordingPlatform : public PipPlatform
{
public:
    // Keeps a reference, so the list must outlive the service that owns this platform. The tests
    // declare the list first for that reason.
    explicit RecordingPlatform(QStringList &calls) : m_calls(calls) {}
    bool enter(int width, int height, bool automatic) override
    {
        m_calls.append(QStringLiteral("enter %1:%2%3").arg(width).arg(height).arg(automatic ? " auto" : ""));
        return true;
    }
    bool disable() override
    {
        m_calls.append(QStringLiteral("disable"));
        return true;
    }

private:
    QStringList &m_calls;
};
} // namespace

class TestPipService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void desktopIsUnsupportedAndDoesNothing()
    {
        PipService service;
        QVERIFY(!service.isSupported());
        QVERIFY(!service.enterPip(1920, 1080));
        service.enableAutoPipWhenBackground();
        QVERIFY(!service.isInPip());
        QVERIFY(!service.autoPipEnabled());
    }

    void aspectRatio_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1080p") << 1920 << 1080 << "enter 16:9";
        QTest::newRow("4:3") << 1440 << 1080 << "enter 4:3";
        // 720 / 1600 is 0.45, which is still accepted; dividing both sides by 80 gives 9:20.
        QTest::newRow("ratio 0.45 included") << 720 << 1600 << "enter 9:20";
        // 3000 / 1000 is 3.0, so the request falls back to 16:9, as it does for a size of 0.
        QTest::newRow("ratio 3.0 too wide") << 3000 << 1000 << "enter 16:9";
        QTest::newRow("size not reported") << 0 << 0 << "enter 16:9";
    }

    void aspectRatio()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QStringList calls;
        PipService service(std::make_unique<RecordingPlatform>(calls));
        QVERIFY(service.enterPip(width, height));
        // value(0) yields an empty string when nothing was recorded, so a missing call fails the
        // comparison instead of crashing.
        QTEST(calls.value(0), "expected");
        QVERIFY(service.isInPip());
    }

    void autoPipStaysArmedWhileInPip()
    {
        QStringList calls;
        PipService service(std::make_unique<RecordingPlatform>(calls));
        service.enableAutoPipWhenBackground();
        QVERIFY(service.autoPipEnabled());
        QVERIFY(service.enterPip(std::nullopt, std::nullopt));
        // Disarming while in the window changes nothing: the flag stays set and no "disable"
        // reaches the list compared below.
        service.disableAutoPip();
        QVERIFY(service.autoPipEnabled());
        QCOMPARE(calls, (QStringList{"enter 16:9 auto", "enter 16:9"}));

        // This service writes to the same list, so only its last entry is checked.
        PipService fresh(std::make_unique<RecordingPlatform>(calls));
        fresh.enableAutoPipWhenBackground();
        fresh.disableAutoPip();
        QVERIFY(!fresh.autoPipEnabled());
        QCOMPARE(calls.last(), QStringLiteral("disable"));
    }
};

QTEST_GUILESS_MAIN(TestPipService)
#include "test_pip_service.moc"
