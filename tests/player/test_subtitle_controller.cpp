/*
 * Checks the subtitle controller against a real mpv engine: which files it accepts, how its style
 * is read from and written to preferences, and how toggles and delays reach the engine. One engine
 * is shared by the tests, while each test that needs a controller builds its own over a new
 * preferences file, so stored values do not leak between them. The last test opens a film from the
 * local HTTP server before loading a subtitle, then inspects the engine's tracks and properties.
 */
#include "fixtures/engine_test_support.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/test_media.h"

#include "core/storage/preferences.h"
#include "player/subtitles/subtitle_controller.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestSubtitleController : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_temp;
    HttpFixtureServer m_server;
    std::unique_ptr<MpvPlaybackEngine> m_engine;
    int m_fileNumber{0};

    // The counter goes up before it is used, giving prefs1.ini, prefs2.ini and so on, so a test
    // starts with no stored keys.
    QString freshPreferencesFile() { return m_temp.filePath(QStringLiteral("prefs%1.ini").arg(++m_fileNumber)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        m_server.routeFile(QStringLiteral("/two_audio.mkv"), TestMedia::path(QStringLiteral("two_audio.mkv")));
        QVERIFY(m_server.start());
        m_engine = makeTestEngine();
    }

    // Releases the engine while the HTTP server and the temporary folder still exist.
    void cleanupTestCase() { m_engine.reset(); }

    void recognisesSubtitleFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("supported");
        QTest::newRow("srt") << "/tmp/a.srt" << true;
        QTest::newRow("SRT in capitals") << "/tmp/A.SRT" << true;
        QTest::newRow("vtt") << "/tmp/b.vtt" << true;
        // The last suffix decides, so .srt followed by .txt is refused; a dot in a folder name
        // does not count either.
        QTest::newRow("srt.txt") << "/tmp/a.srt.txt" << false;
        QTest::newRow("ass") << "/tmp/a.ass" << false;
        QTest::newRow("no dot") << "/tmp/subtitle" << false;
        QTest::newRow("dot in a folder only") << "/tmp/x.srt/file" << false;
    }

    void recognisesSubtitleFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, supported);
        QCOMPARE(SubtitleController::isSupportedSubtitleFile(path), supported);
    }

    void refusesAnUnsupportedFile()
    {
        Preferences preferences(freshPreferencesFile());
        SubtitleController controller(*m_engine, preferences);
        QSignalSpy shown(&controller, &SubtitleController::showMessage);
        controller.loadSubtitleFile(QStringLiteral("/tmp/movie.ass"));
        // A refusal gives exactly one message and leaves the controller as if nothing had been
        // asked of it.
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).value<UiMessage>().message, QStringLiteral("Invalid subtitle file format"));
        QVERIFY(controller.currentSubtitlePath().isEmpty());
        QVERIFY(!controller.isSubtitleLoaded());
    }

    void loadsTheStoredStyle_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<quint32>("background");
        QTest::addColumn<double>("delay");
        // These are the defaults: size 38, opaque white text, a fully transparent background and
        // no delay.
        QTest::newRow("nothing stored") << QVariantMap{} << 38.0 << 0xFFFFFFFFu << 0u << 0.0;
        QTest::newRow("only the old size key") << QVariantMap{{"subtitle_size", 24.0}} << 24.0 << 0xFFFFFFFFu << 0u << 0.0;
        QTest::newRow("new size key wins") << QVariantMap{{"subtitle_size", 24.0}, {"subtitleFontSize", 40.0}} << 40.0
                                           << 0xFFFFFFFFu << 0u << 0.0;
        // Sizes are held to 16..72 on loading, so a stored 100 reads as 72 and a stored 8 as 16.
        QTest::newRow("too large is clamped") << QVariantMap{{"subtitleFontSize", 100.0}} << 72.0 << 0xFFFFFFFFu << 0u
                                              << 0.0;
        QTest::newRow("too small is clamped") << QVariantMap{{"subtitleFontSize", 8.0}} << 16.0 << 0xFFFFFFFFu << 0u
                                              << 0.0;
        // Colours are ARGB with the alpha in the top byte. 0xFFFFEB3B does not fit a signed 32-bit
        // int, hence the cast to qint64.
        QTest::newRow("colours and delay")
            << QVariantMap{{"subtitleColor", qint64(0xFFFFEB3B)}, {"subtitleBackgroundColor", qint64(0xB3000000)},
                           {"subtitleDelay", -1.5}}
            << 38.0 << 0xFFFFEB3Bu << 0xB3000000u << -1.5;
        // A signed -1 has its low 32 bits all set, which as quint32 is 0xFFFFFFFF.
        QTest::newRow("colour stored as a signed value") << QVariantMap{{"subtitleColor", -1}} << 38.0 << 0xFFFFFFFFu
                                                         << 0u << 0.0;
    }

    void loadsTheStoredStyle()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(double, fontSize);
        QFETCH(quint32, color);
        QFETCH(quint32, background);
        QFETCH(double, delay);
        const QString file = freshPreferencesFile();
        {
            // The scope ends before Preferences opens the file, because the QSettings destructor
            // is what writes pending values to disk.
            QSettings settings(file, QSettings::IniFormat);
            for (auto it = stored.cbegin(); it != stored.cend(); ++it)
                settings.setValue(it.key(), it.value());
        }
        Preferences preferences(file);
        SubtitleController controller(*m_engine, preferences);
        controller.loadSubtitleStyle();
        QCOMPARE(controller.subtitleFontSize(), fontSize);
        QCOMPARE(controller.subtitleColor(), color);
        QCOMPARE(controller.subtitleBackgroundColor(), background);
        QCOMPARE(controller.subtitleDelay(), delay);
    }

    void storesTheStyleAndReadsItBack()
    {
        const QString file = freshPreferencesFile();
        {
            Preferences preferences(file);
            SubtitleController controller(*m_engine, preferences);
            // One size change writes both the new and the old key, and the unset fields add no
            // keys. allKeys() comes back sorted, with 'F' ahead of '_'.
            controller.updateSubtitleStyle(SubtitleStyleChange{.fontSize = 42.0});
            QCOMPARE(QSettings(file, QSettings::IniFormat).allKeys(),
                     (QStringList{QStringLiteral("subtitleFontSize"), QStringLiteral("subtitle_size")}));
            QCOMPARE(preferences.getDouble(QStringLiteral("subtitle_size")), 42.0);
            // The map form uses short names such as "color", not the stored "subtitleColor". It
            // carries no size, so the 42 saved above must survive.
            controller.updateSubtitleStyle(
                QVariantMap{{"color", qint64(0xFFFFEB3B)}, {"backgroundColor", qint64(0xB3FFFFFF)}, {"delay", 0.75}});
        }
        Preferences preferences(file);
        // The first controller and its preferences are gone by now, so these values can come only
        // from what was stored.
        SubtitleController reloaded(*m_engine, preferences);
        reloaded.loadSubtitleStyle();
        QCOMPARE(reloaded.subtitleFontSize(), 42.0);
        QCOMPARE(reloaded.subtitleColor(), 0xFFFFEB3Bu);
        QCOMPARE(reloaded.subtitleBackgroundColor(), 0xB3FFFFFFu);
        QCOMPARE(reloaded.subtitleDelay(), 0.75);
    }

    void togglingWithoutAFileOnlyFlips()
    {
        Preferences preferences(freshPreferencesFile());
        SubtitleController controller(*m_engine, preferences);
        QSignalSpy shown(&controller, &SubtitleController::showMessage);
        controller.toggleSubtitles();
        // The flag flips even with nothing loaded; the message tells the user why no text appears.
        QVERIFY(controller.subtitlesEnabled());
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.first().at(0).value<UiMessage>().message, QStringLiteral("No subtitle loaded to enable"));
        controller.toggleSubtitles();
        QVERIFY(!controller.subtitlesEnabled());
    }

    void togglesAndDelaysKeepOneTrack()
    {
        Preferences preferences(freshPreferencesFile());
        SubtitleController controller(*m_engine, preferences);
        QSignalSpy shown(&controller, &SubtitleController::showMessage);
        // The film is opened first, so that the subtitle is added to a playing file as an external
        // track.
        QVERIFY(QCoro::waitFor(m_engine->open({}, m_server.url(QStringLiteral("/two_audio.mkv")).toString())));

        controller.loadSubtitleFile(TestMedia::path(QStringLiteral("subs_fr.vtt")));
        QVERIFY(controller.isSubtitleLoaded());
        QVERIFY(controller.subtitlesEnabled());
        // The text the views draw is the engine's decoded line; mpv's own drawing stays off.
        QTRY_COMPARE(controller.subtitleText(), QStringLiteral("Bonjour du clip de test"));
        QCOMPARE(m_engine->getProperty(QStringLiteral("sub-visibility")).value(), QVariant(false));

        // Loading left subtitles on, so an odd number of toggles ends off: off, on, off, on, off.
        // One more below turns them on again.
        for (int i = 0; i < 5; ++i)
            controller.toggleSubtitles();
        QVERIFY(!controller.subtitlesEnabled());
        controller.toggleSubtitles();
        controller.setSubtitleDelay(0.5);
        // The later delay wins over the 0.5 set just before, so the engine must report 0.25.
        controller.updateSubtitleStyle(SubtitleStyleChange{.delay = 0.25});
        QTRY_COMPARE(externalSubtitleTracks(*m_engine), 1);
        // Counting again once queued events have run catches a second track that a late reload
        // would add.
        waitForQueuedEngineEvents(*m_engine);
        QCOMPARE(externalSubtitleTracks(*m_engine), 1);
        QCOMPARE(m_engine->getProperty(QStringLiteral("sub-delay")).value(), QVariant(0.25));
        // With a file loaded, none of the toggles or delay changes may show a message.
        QCOMPARE(shown.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSubtitleController)
#include "test_subtitle_controller.moc"
