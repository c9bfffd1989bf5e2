/*
 * Checks voice input from sound samples to the words, messages and languages that a search field
 * gets. Synthesised speech or plain silence plays from a RecordedSpeech into a SpeechRecognizer,
 * and a SpeechService built over both answers toggleVoiceSearch() with wordsRecognized,
 * showMessage and its listening state. Stores, source, recognizer and service are made anew around
 * each test and data row, and they are destroyed in the reverse order because the later ones refer
 * to the earlier. A timer drives the source, so no sound flows until a test runs the event loop,
 * as the QTRY macros do while they wait.
 */
#include "ai/voice/speech_audio_source.h"
#include "ai/voice/speech_recognizer.h"
#include "ai/voice/speech_service.h"
#include "core/translations/app_translations.h"
#include "core/voice/voice_input.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"

#include <QCoroTask>
#include <QFile>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {
// Sound from memory in place of the microphone: 100 ms per event-loop turn, then silence or the end.
class RecordedSpeech : public SpeechAudioSource
{
public:
    // Read at each isPresent() call, so a test can plug the microphone in while the service lives.
    bool present = true;
    // Left empty, the source goes straight to its silence or its end.
    QByteArray samples;
    /** After the samples: endless silence (a room gone quiet) instead of the end of the source. */
    bool silenceAfter = false;
    // Counts the starts over the object's life; stop() leaves it alone, so a switch between two
    // fields shows as 2.
    int starts = 0;

    bool isPresent() const override { return present; }
    bool start() override
    {
        ++starts;
        // Each start plays the samples from the beginning, however far the last one got.
        m_position = 0;
        m_timer.setInterval(0);
        // A second start() would otherwise connect the slot again, and each timeout would then
        // push two chunks.
        QObject::connect(&m_timer, &QTimer::timeout, this, &RecordedSpeech::pushChunk, Qt::UniqueConnection);
        m_timer.start();
        return true;
    }
    void stop() override { m_timer.stop(); }
    bool running() const { return m_timer.isActive(); }

private:
    void pushChunk()
    {
        // At 16000 samples a second and 2 bytes each, 3200 bytes are 1600 samples, a tenth of a
        // second. The size is even, so no sample is cut in two.
        constexpr qsizetype chunk = 3200;
        if (m_position < samples.size()) {
            // mid() stops at the end of the array, so the last chunk may be shorter: 7000 bytes go
            // out as 3200, 3200 and 600.
            Q_EMIT samplesReady(samples.mid(m_position, chunk));
            m_position += chunk;
        } else if (silenceAfter) {
            Q_EMIT samplesReady(QByteArray(chunk, '\0'));
        } else {
            // Stopped before the signal, so that running() is already false in its receivers and a
            // start() made from one of them is not undone.
            m_timer.stop();
            Q_EMIT ended();
        }
    }

    QTimer m_timer;
    qsizetype m_position = 0;
};

// Words spoken by the machine's speech synthesiser, as 16 kHz mono 16-bit samples with a pause around.
QByteArray spoken(const QString &words, const QTemporaryDir &dir)
{
    // One file name serves all calls, so each overwrites the sound of the last.
    const QString wav = dir.filePath(QStringLiteral("spoken.wav"));
    QProcess synth;
    synth.start(QStringLiteral("text2wave"), {QStringLiteral("-eval"), QStringLiteral("(voice_cmu_us_slt_arctic_hts)"),
                                               QStringLiteral("-o"), wav});
    synth.write(words.toUtf8());
    // The words come over standard input, and only its end tells text2wave that the text is
    // complete; left open, the wait below would run into its time limit.
    synth.closeWriteChannel();
    // waitForFinished() is also false when the program could not be started. The caller gets an
    // empty array and has to check for it.
    if (!synth.waitForFinished(60000) || synth.exitCode() != 0)
        return {};
    QProcess convert;
    // The filters put 300 ms of silence before the words and 0.6 s after them. The samples go to
    // standard output without a header, as the source needs them.
    convert.start(QStringLiteral("ffmpeg"), {QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"), wav,
                                             QStringLiteral("-af"), QStringLiteral("adelay=300,apad=pad_dur=0.6"),
                                             QStringLiteral("-ar"), QStringLiteral("16000"), QStringLiteral("-ac"),
                                             QStringLiteral("1"), QStringLiteral("-f"), QStringLiteral("s16le"),
                                             QStringLiteral("pipe:1")});
    if (!convert.waitForFinished(60000) || convert.exitCode() != 0)
        return {};
    return convert.readAllStandardOutput();
}
} // namespace

// QTest runs init() and cleanup() around each test and each data row. m_translations and m_media
// live through the whole run, so what one test leaves in them is there for the next.
class TestSpeechService : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestStores> m_stores;
    AppTranslations m_translations;
    std::unique_ptr<RecordedSpeech> m_microphone;
    std::unique_ptr<SpeechRecognizer> m_recognizer;
    std::unique_ptr<SpeechService> m_service;
    QTemporaryDir m_media;

    // Builds the recognizer and the service over the current microphone and stores, which must
    // exist. A test may call it again with other model folders.
    void makeService(SpeechRecognizer::ModelFolders models = SpeechRecognizer::installedModels())
    {
        // The old service refers to the old recognizer, which the next assignment destroys, so the
        // service has to go first.
        m_service.reset();
        m_recognizer = std::make_unique<SpeechRecognizer>(*m_microphone, std::move(models));
        m_service = std::make_unique<SpeechService>(*m_recognizer, *m_microphone, m_stores->preferences, m_translations);
    }

    // Needs an installed English model and a present microphone, or the availability check fails.
    // The language is stored first so that initialize() finds it.
    void initializeInEnglish()
    {
        m_stores->preferences.setString(SpeechService::voiceLanguageKey, QStringLiteral("en_US"));
        QCoro::waitFor(m_service->initialize());
        QVERIFY(m_service->isAvailable());
    }

private Q_SLOTS:
    void init()
    {
        m_stores = std::make_unique<TestStores>();
        // m_translations outlives the tests, so the language set by the last one is put back here.
        m_translations.setLanguage(QStringLiteral("en"));
        m_microphone = std::make_unique<RecordedSpeech>();
        makeService();
    }

    void cleanup()
    {
        m_service.reset();
        m_recognizer.reset();
        m_microphone.reset();
        m_stores.reset();
    }

    void recognisesSpokenWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::newRow("news") << "news";
        QTest::newRow("sport") << "sport";
        QTest::newRow("channel name") << "sports news";
    }

    void recognisesSpokenWords()
    {
        QFETCH(QString, words);
        // Has to be set before the toggle, which starts the source on these samples.
        m_microphone->samples = spoken(words, m_media);
        QVERIFY2(!m_microphone->samples.isEmpty(), "the speech synthesiser gave no sound");
        initializeInEnglish();

        // Each event carries the field id, the text and whether it is final, read below as at(0),
        // at(1) and at(2).
        QSignalSpy recognized(m_service.get(), &VoiceInput::wordsRecognized);
        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        // initialize() has finished, so the toggle is expected to listen at once, without a wait.
        QVERIFY(m_service->isListening());
        // The wait turns the event loop that feeds the samples. isEmpty() comes first because
        // last() must not be called on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!recognized.isEmpty() && recognized.last().at(2).toBool(), 20000);

        QCOMPARE(recognized.last().at(0).toString(), QStringLiteral("channel"));
        QCOMPARE(recognized.last().at(1).toString(), words);
        QCOMPARE(m_service->recognizedText(), words);
        // Words arrive while the speaker talks, before the final result.
        QVERIFY(recognized.size() >= 2);
        QVERIFY(!recognized.first().at(2).toBool());
        // The listening ended by itself; the field stays named until the next stop.
        QVERIFY(!m_service->isListening());
        QCOMPARE(m_service->activeFieldId(), QStringLiteral("channel"));
    }

    void oneFieldListensAtATime()
    {
        // With no samples and endless silence, the end of the sound cannot be what stops the
        // listening here.
        m_microphone->silenceAfter = true;
        initializeInEnglish();
        QSignalSpy recognized(m_service.get(), &VoiceInput::wordsRecognized);

        m_service->toggleVoiceSearch(QStringLiteral("category"));
        QTRY_VERIFY(m_service->isListening());
        QCOMPARE(m_service->activeFieldId(), QStringLiteral("category"));

        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        QTRY_COMPARE(m_service->activeFieldId(), QStringLiteral("channel"));
        QVERIFY(m_service->isListening());
        // One start for category and one for channel: a switch of fields starts the source afresh.
        QCOMPARE(m_microphone->starts, 2);
        // Events for category were in order up to the switch. From here on each must name channel,
        // including any that the stop below sends.
        recognized.clear();

        // The same field again stops it.
        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        QVERIFY(!m_service->isListening());
        QCOMPARE(m_service->activeFieldId(), QString());
        QVERIFY(!m_microphone->running());
        for (const QList<QVariant> &event : recognized)
            QCOMPARE(event.at(0).toString(), QStringLiteral("channel"));
    }

    void listeningEndsAtItsTimeLimit()
    {
        m_microphone->silenceAfter = true;
        initializeInEnglish();
        // The silence has no end of its own, so the listening has to be cut by this limit, well
        // inside the 10 s wait.
        m_recognizer->setListenLimit(std::chrono::milliseconds(300));
        QSignalSpy recognized(m_service.get(), &VoiceInput::wordsRecognized);
        m_service->toggleVoiceSearch(QStringLiteral("vod_search"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_service->isListening(), 10000);
        QVERIFY(!m_microphone->running());
        // A final event is due even though no word was spoken, so a field waiting for one is not
        // left hanging.
        QVERIFY(!recognized.isEmpty() && recognized.last().at(2).toBool());
    }

    void recognitionLocale_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("appLanguage");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("badge");
        QTest::newRow("interface language English") << "" << "en" << "en_US" << "EN";
        QTest::newRow("interface language Russian") << "" << "ru" << "ru_RU" << "RU";
        QTest::newRow("interface language Arabic") << "" << "ar" << "ar_SA" << "AR";
        QTest::newRow("Italian has no voice: English") << "" << "it" << "en_US" << "EN";
        QTest::newRow("no language at all") << "" << "" << "en_US" << "EN";
        QTest::newRow("stored choice wins") << "de_DE" << "en" << "de_DE" << "DE";
        // A stored locale outside the known ones is kept as it stands, while its badge falls back
        // to AR, the language that languages() lists first.
        QTest::newRow("unknown stored locale") << "pt_BR" << "en" << "pt_BR" << "AR";
    }

    void recognitionLocale()
    {
        QFETCH(QString, stored);
        QFETCH(QString, appLanguage);
        QFETCH(QString, locale);
        QFETCH(QString, badge);
        // An empty column stands for no choice made, so the key stays unset instead of holding an
        // empty text.
        if (!stored.isEmpty())
            m_stores->preferences.setString(SpeechService::voiceLanguageKey, stored);
        m_translations.setLanguage(appLanguage);
        QCoro::waitFor(m_service->initialize());
        QCOMPARE(m_service->localeId(), locale);
        QCOMPARE(m_service->voiceLanguageCode(), badge);
    }

    // Until a voice language is chosen, the voice follows the interface language as it changes.
    void voiceFollowsTheInterfaceUntilChosen()
    {
        // init() has already set English, so the spy counts from there: 1 after tr_TR, 2 after
        // de_DE, and still 2 when the interface returns to English, because the saved choice
        // holds.
        QSignalSpy changes(m_service.get(), &VoiceInput::localeIdChanged);
        QCOMPARE(m_service->localeId(), QStringLiteral("en_US"));
        m_translations.setLanguage(QStringLiteral("tr"));
        QCOMPARE(m_service->localeId(), QStringLiteral("tr_TR"));
        QCOMPARE(changes.size(), 1);
        m_service->saveVoiceLanguage(QStringLiteral("de_DE"));
        QCOMPARE(changes.size(), 2);
        m_translations.setLanguage(QStringLiteral("en"));
        QCOMPARE(m_service->localeId(), QStringLiteral("de_DE"));
        QCOMPARE(changes.size(), 2);
    }

    void languageWithoutModelSaysSo()
    {
        QSignalSpy messages(m_service.get(), &SpeechService::showMessage);
        m_stores->preferences.setString(SpeechService::voiceLanguageKey, QStringLiteral("fr_FR"));
        // The service was not initialized beforehand: the press itself has to find that the model
        // is missing, and the message may come only after some turns of the event loop.
        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        QTRY_COMPARE(messages.size(), 1);
        const auto message = messages.first().first().value<UiMessage>();
        QCOMPARE(message.title, QStringLiteral("Error"));
        // It names the languages that can be spoken.
        QCOMPARE(message.message, QStringLiteral("Voice input is not available in this language on this device. "
                                                 "It understands: English."));
        QCOMPARE(message.kind, UiMessage::Kind::error);
        QVERIFY(!m_service->isListening());
        // The language is refused before the source is ever started.
        QCOMPARE(m_microphone->starts, 0);

        const QVariantList languages = m_service->languages();
        // Languages without a model are listed too and told apart by hasModel: Arabic at 0 has
        // none, the entry at 1 has one.
        QCOMPARE(languages.size(), 7);
        QCOMPARE(languages.at(0).toMap().value("id").toString(), QStringLiteral("ar_SA"));
        QVERIFY(!languages.at(0).toMap().value("hasModel").toBool());
        QVERIFY(languages.at(1).toMap().value("hasModel").toBool());

        // The choice is kept for the next start.
        m_service->saveVoiceLanguage(QStringLiteral("en_US"));
        QCOMPARE(m_stores->preferences.getString(SpeechService::voiceLanguageKey), QStringLiteral("en_US"));
    }

    void noMicrophoneTellsAndRecovers()
    {
        m_microphone->present = false;
        m_stores->preferences.setString(SpeechService::voiceLanguageKey, QStringLiteral("en_US"));
        QCoro::waitFor(m_service->initialize());
        QVERIFY(!m_service->isAvailable());

        QSignalSpy messages(m_service.get(), &SpeechService::showMessage);
        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        QTRY_COMPARE(messages.size(), 1);
        const auto message = messages.first().first().value<UiMessage>();
        QCOMPARE(message.kind, UiMessage::Kind::warning);
        // A bare key is expected here, where the missing model gives a whole sentence.
        QCOMPARE(message.message, QStringLiteral("microphone_permission_required"));
        QVERIFY(!m_service->isListening());

        // A microphone plugged in later is used on the next press.
        m_microphone->present = true;
        m_microphone->silenceAfter = true;
        m_service->toggleVoiceSearch(QStringLiteral("channel"));
        QTRY_VERIFY(m_service->isListening());
        QVERIFY(m_service->isAvailable());
    }

    void noModelAtAllIsUnavailable()
    {
        // Replaces the service from init() with one whose only model folder does not exist, so the
        // result does not depend on the models installed on the machine.
        makeService({{QStringLiteral("en_US"), m_media.filePath(QStringLiteral("missing"))}});
        m_stores->preferences.setString(SpeechService::voiceLanguageKey, QStringLiteral("en_US"));
        QCoro::waitFor(m_service->initialize());
        // Shows that initialize() did run, so the unavailable state below is its result and not
        // just the state before it.
        QVERIFY(m_service->initAttempted());
        QVERIFY(!m_service->isAvailable());
    }

    void searchFieldButtonAndPicker()
    {
        m_stores->preferences.setString(SpeechService::voiceLanguageKey, QStringLiteral("en_US"));
        QCoro::waitFor(m_service->initialize());
        // Declared before the scene that uses it, so that the scene is destroyed first.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(R"(
            import QtQuick
            import Zelto.Core
            Item {
                width: 400; height: 500
                property string heard
                VoiceSearchButton { objectName: "voice"; fieldId: "channel"; onWordsRecognized: (words) => heard = words }
            })"),
                 qPrintable(scene.errors()));
        QQuickItem *button = scene.findItem(QStringLiteral("voice"));
        QVERIFY(button);
        // The host has no service yet, and without one the button hides.
        QVERIFY(!button->isVisible());

        VoiceInputHost::setService(m_service.get());
        QTRY_VERIFY(button->isVisible());
        // The signals are emitted by hand, so no sound or recognition is needed; heard keeps the
        // last words the button passed on.
        Q_EMIT m_service->wordsRecognized(QStringLiteral("category"), QStringLiteral("not mine"), false);
        Q_EMIT m_service->wordsRecognized(QStringLiteral("channel"), QStringLiteral("sport"), false);
        QCOMPARE(scene.rootObject()->property("heard").toString(), QStringLiteral("sport"));

        // The badge opens the picker; Down and OK choose the language below the current row.
        QQuickItem *badge = scene.findItem(QStringLiteral("voiceLanguageBadge"));
        QVERIFY(badge);
        // mouseClick() takes window coordinates, so the centre of the badge is mapped out of the
        // item's own.
        QTest::mouseClick(scene.window(), Qt::LeftButton, {}, badge->mapToScene(badge->boundingRect().center()).toPoint());
        // The keys must wait for the picker, whose rows are found only once it is open.
        QTRY_VERIFY(scene.findItem(QStringLiteral("VoiceLanguage_en_US")));
        scene.sendKey(Qt::Key_Down);
        scene.sendKey(Qt::Key_Down);
        scene.sendKey(Qt::Key_Return);
        QTRY_COMPARE(m_service->localeId(), QStringLiteral("tr_TR"));
        QCOMPARE(m_service->voiceLanguageCode(), QStringLiteral("TR"));

        // The host outlasts this test while cleanup() destroys the service, so it has to let go of
        // it first.
        VoiceInputHost::setService(nullptr);
        QTRY_VERIFY(!button->isVisible());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(TestSpeechService)
#include "test_speech_service.moc"
