/*
 * Table tests for the pure playback arithmetic: where a seek lands, when the next-episode prompt
 * is due and which picture fit follows the current one. No engine or window is involved; each row
 * feeds numbers in and compares the result.
 */
#include "player/screen/playback_steps.h"

#include <QTest>

class TestPlaybackSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seekTarget_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("delta");
        QTest::addColumn<double>("duration");
        QTest::addColumn<double>("target");
        QTest::newRow("forward in the middle") << 30.0 << 10.0 << 100.0 << 40.0;
        QTest::newRow("forward 5 s before the end stops at the end") << 95.0 << 10.0 << 100.0 << 100.0;
        // 4 - 10 is -6, which is raised to 0.
        QTest::newRow("back 4 s in stops at 0") << 4.0 << -10.0 << 100.0 << 0.0;
        // A duration of 0 means unknown. Used as an upper limit it would pull 30 + 10 down to 0,
        // so the limit is not applied.
        QTest::newRow("forward with an unknown duration is not clamped to 0") << 30.0 << 10.0 << 0.0 << 40.0;
        QTest::newRow("back with an unknown duration") << 30.0 << -10.0 << 0.0 << 20.0;
    }

    void seekTarget()
    {
        QFETCH(double, position);
        QFETCH(double, delta);
        QFETCH(double, duration);
        QTEST(PlaybackSteps::seekTarget(position, delta, duration), "target");
    }

    void nextEpisodeDue_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("due");
        QTest::newRow("11 s left: not yet") << 1189.0 << 1200.0 << false;
        QTest::newRow("10 s left") << 1190.0 << 1200.0 << true;
        // 1200 - 1189.9 is 10.1, which rounds up to 11 and misses the limit of 10.
        QTest::newRow("10.1 s left counts as 11 in whole seconds") << 1189.9 << 1200.0 << false;
        QTest::newRow("1 s left") << 1199.0 << 1200.0 << true;
        // With 0 s left the prompt is no longer due, so the window runs from 10 whole seconds down
        // to 1.
        QTest::newRow("at the end") << 1200.0 << 1200.0 << false;
        QTest::newRow("unknown duration") << 5.0 << 0.0 << false;
    }

    void nextEpisodeDue()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QTEST(PlaybackSteps::nextEpisodeDue(position, duration), "due");
    }

    // Each press of the fullscreen button moves the fit on; three bring it back.
    void fitCycleReturnsToFillAfterThreeSteps()
    {
        QStringList seen;
        QString fit = QStringLiteral("fill");
        // Each result is the input of the next step, so the third step shows the cycle closing.
        for (int press = 0; press < 3; ++press)
            seen << (fit = PlaybackSteps::nextFit(fit)).toUpper();
        QCOMPARE(seen, (QStringList{"CONTAIN", "COVER", "FILL"}));
    }
};

QTEST_GUILESS_MAIN(TestPlaybackSteps)
#include "test_playback_steps.moc"
