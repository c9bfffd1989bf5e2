/*
 * Drives the downloads page, the scheduled recordings page and their dialogs by key presses, and
 * checks both what the QML shows and what the C++ managers behind it hold. One DownloadManager,
 * one ScheduledRecordingsController and one QML engine are built before the first test and shared
 * by the later ones, while show() loads a fresh scene for a test. A key press goes from the
 * scene's window to the focused control and on to a manager, whose messages come back through
 * takeMessage() into m_messages. Downloads run against a local HTTP server that stalls partway,
 * which keeps them active at a known progress. Because the managers outlive a single test,
 * cleanup() has to empty them again.
 */
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "fixtures/fixed_live_streams.h"
#include "fixtures/http_fixture_server.h"
#include "fixtures/qml_imports_without.h"
#include "fixtures/qml_test_scene.h"
#include "fixtures/test_stores.h"
#include "recordings/download_manager.h"
#include "recordings/scheduled_recordings_controller.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// The QML modules are linked in statically, so these macros are needed to pull in and register
// their plugins; without them the imports in a scene would not resolve.
Q_IMPORT_QML_PLUGIN(Zelto_CorePlugin)
Q_IMPORT_QML_PLUGIN(Zelto_RecordingsPlugin)

namespace {
using namespace std::chrono_literals;

// Puts the content into a fixed 1280x720 root item, so anchors.fill: parent has a size to fill.
// "DownloadsScreen" with " { anchors.fill: parent }" becomes a page covering the whole root.
QByteArray sceneOf(const QByteArray &content)
{
    return "import QtQuick\nimport Zelto.Recordings\nItem {\n    width: 1280; height: 720\n    " + content + "\n}\n";
}

// The categories a test sets, each with the one channel "News HD" (7).
class TestChannels : public RecordableLiveChannels
{
public:
    QList<RecordableCategory> categories;

    QList<RecordableCategory> liveCategories() const override { return categories; }
    // Ignores the category asked for and has no co_await, so the list is ready without waiting on
    // a network.
    QCoro::Task<QList<RecordableChannel>> channelsOfCategory(QString) override
    {
        co_return QList<RecordableChannel>{{.streamId = 7, .name = QStringLiteral("News HD")}};
    }
};
} // namespace

// Qt Test runs the private slots that take no arguments in the order they are declared, with
// initTestCase() first, cleanup() after each test and cleanupTestCase() last.
class TestRecordingsScreens : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    HttpFixtureServer m_server;
    TestStores m_stores;
    SnackbarService m_snackbar;
    AppNavigator m_navigator;
    QStringList m_messages;
    TestChannels m_channels;
    // Holds a pointer to m_server, so it has to be declared after it.
    FixedLiveStreams m_streams{1, &m_server};
    // Members are destroyed in reverse order: the scene goes before its engine, and both go before
    // the managers, stores and services that QML uses.
    std::unique_ptr<DownloadManager> m_downloads;
    std::unique_ptr<ScheduledRecordingsController> m_recordings;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QmlTestScene> m_scene;
    // 200000 bytes, of which the routes send 50000 before stalling: 50000 / 200000 gives the 25.0%
    // the download test expects.
    const QByteArray m_body = QByteArray(200000, 'x');

    QQuickItem *item(const QString &name) const { return m_scene->findItem(name); }
    /** @brief Also finds what lives in a popup, which is not in the window's item tree. */
    QObject *object(const QString &name) const
    {
        if (QQuickItem *found = item(name))
            return found;
        // Searches by QObject ownership instead of visual parent, which reaches a popup's
        // contents.
        return m_scene->rootObject()->findChild<QObject *>(name);
    }
    // An object that does not exist counts as not shown, so !shown(name) holds both for a closed
    // dialog and for one never created.
    bool shown(const QString &name) const { return object(name) && object(name)->property("visible").toBool(); }
    bool focusedOn(const QString &name) const { return object(name) && object(name)->property("activeFocus").toBool(); }
    QWindow *window() const { return m_scene->window(); }
    void key(Qt::Key k) { QTest::keyClick(window(), k); }
    QString textOf(const QString &name) const { return item(name) ? item(name)->property("text").toString() : QString(); }

    // Replaces the current scene, so item pointers taken from an earlier one are no longer valid.
    // A failing QVERIFY2 in here marks the test as failed but returns only from show(), not from
    // the test that called it.
    void show(const QByteArray &page, const QByteArray &properties = " { anchors.fill: parent }")
    {
        m_scene = std::make_unique<QmlTestScene>(*m_engine);
        QVERIFY2(m_scene->loadData(sceneOf(page + properties)), qPrintable(m_scene->errors()));
        allowKeysInQuickSuccession(m_scene->window()->contentItem());
    }

    QQuickItem *focused() const { return m_scene->window()->activeFocusItem(); }

private Q_SLOTS:
    void initTestCase()
    {
        // Redirects the standard writable paths to test locations; this comes before the managers
        // below are built.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_server.start());
        // Sends a part and then holds the connection open, as a slow server does.
        m_server.route("GET", QStringLiteral("/slow"), FixtureResponse{.body = m_body, .dropAfterBytes = 50000,
                                                                       .cut = FixtureResponse::Cut::stall});
        // The same stalled body without a stated length: no percentage can be worked out, so its
        // card stays at 0.0% with an indeterminate bar.
        m_server.route("GET", QStringLiteral("/slowUnsized"), FixtureResponse{.body = m_body, .dropAfterBytes = 50000,
                                                                              .cut = FixtureResponse::Cut::stall,
                                                                              .unframed = true});
        m_downloads = std::make_unique<DownloadManager>(0ms);
        // The controller is handed pointers to members of this class, which outlive it.
        m_recordings = std::make_unique<ScheduledRecordingsController>(ScheduledRecordingsServices{
            .preferences = m_stores.preferences,
            .channels = &m_channels,
            .streams = &m_streams});
        // The string form of connect looks the signal up at run time, which lets one loop serve
        // two unrelated classes through plain QObject pointers.
        for (QObject *sender : {static_cast<QObject *>(m_downloads.get()), static_cast<QObject *>(m_recordings.get())}) {
            connect(sender, SIGNAL(showMessage(UiMessage)), this, SLOT(takeMessage(UiMessage)));
        }
        // Hands QML the very objects the tests inspect, so a key press in a scene can be checked
        // on the C++ side. This has to be done before a scene that uses them is loaded.
        QmlSingleton<DownloadManager>::provide(m_downloads.get());
        QmlSingleton<ScheduledRecordingsController>::provide(m_recordings.get());
        QmlSingleton<SnackbarService>::provide(&m_snackbar);
        QmlSingleton<AppNavigator>::provide(&m_navigator);
        m_engine = std::make_unique<QQmlEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/"));
    }

    // Joins title and text as "title|text", the form the tests compare with. It takes an argument,
    // so Qt Test does not run it as a test although it is a private slot.
    void takeMessage(const UiMessage &message) { m_messages.append(message.title + u'|' + message.message); }

    void cleanup()
    {
        // The scene goes first, so no page is left to react while the downloads and schedules
        // below are removed.
        m_scene.reset();
        for (const QString &url : m_downloads->urls())
            m_downloads->cancel(url);
        // Iterates over a copy, because deleteSchedule() changes the list being walked.
        for (const ScheduledRecording &entry : QList<ScheduledRecording>(m_recordings->schedules()))
            m_recordings->deleteSchedule(entry.id);
        // Comes after the cancelling above, which itself produces "Cancelled" messages that would
        // otherwise leak into the next test.
        m_messages.clear();
        m_channels.categories.clear();
        m_stores.preferences.remove(QStringLiteral("recording_path"));
    }

    void cleanupTestCase()
    {
        // The scene was built on the engine, so it has to be gone before the engine is.
        m_scene.reset();
        m_engine.reset();
    }

    void downloadsPageWithoutDownloads()
    {
        show("DownloadsScreen");
        QTRY_VERIFY(item(QStringLiteral("noDownloadsText"))->isVisible());
        QCOMPARE(textOf(QStringLiteral("noDownloadsText")), QStringLiteral("No active downloads"));
    }

    // Pausing from the card shows "Paused - " with the last percentage, resuming goes on from
    // there; cancelling removes the card with the cancel message.
    void downloadsPageByKeys()
    {
        const QString sized = m_server.url(QStringLiteral("/slow")).toString();
        const QString unsized = m_server.url(QStringLiteral("/slowUnsized")).toString();
        // The order of these two calls matters: the sized download is expected as card 0 and the
        // unsized one as card 1.
        m_downloads->startDownload(sized, QStringLiteral("Film.mp4"), m_dir.filePath(QStringLiteral("film.mp4")));
        // The empty name is deliberate: the card then reads "Downloading..." and the cancel
        // message falls back to "video.mp4", not to the file name live.ts.
        m_downloads->startDownload(unsized, QString(), m_dir.filePath(QStringLiteral("live.ts")));
        // Progress grows as data arrives and stops at 0.25, so passing 0.2 shows that the stall is
        // near before the page is loaded.
        QTRY_VERIFY(m_downloads->progressOf(sized) > 0.2);
        show("DownloadsScreen");
        QTRY_VERIFY(item(QStringLiteral("downloadCard_1")));
        QVERIFY(!item(QStringLiteral("noDownloadsText"))->isVisible());
        QTRY_COMPARE(focused(), item(QStringLiteral("downloadCard_0"))->findChild<QQuickItem *>(QStringLiteral("downloadPauseResume")));
        QTRY_COMPARE(item(QStringLiteral("downloadCard_0"))->findChild<QQuickItem *>(QStringLiteral("downloadPercentText"))->property("text").toString(),
                     QStringLiteral("25.0%"));
        QQuickItem *second = item(QStringLiteral("downloadCard_1"));
        QCOMPARE(second->findChild<QQuickItem *>(QStringLiteral("downloadName"))->property("text").toString(), QStringLiteral("Downloading..."));
        QCOMPARE(second->findChild<QQuickItem *>(QStringLiteral("downloadPercentText"))->property("text").toString(), QStringLiteral("0.0%"));
        QVERIFY(second->findChild<QQuickItem *>(QStringLiteral("downloadProgressBar"))->property("indeterminate").toBool());

        // Return acts on the first card's pause button, which got the focus without any key. Focus
        // stays there, so the second Return below resumes the same download.
        key(Qt::Key_Return);
        QTRY_VERIFY(m_downloads->isPaused(sized));
        QTRY_COMPARE(item(QStringLiteral("downloadCard_0"))->findChild<QQuickItem *>(QStringLiteral("downloadPercentText"))->property("text").toString(),
                     QStringLiteral("Paused - 25.0%"));
        key(Qt::Key_Return);
        QTRY_VERIFY(!m_downloads->isPaused(sized));

        // Down keeps the column and goes to the next card's pause button; Right then reaches that
        // card's cancel button.
        key(Qt::Key_Down);
        QTRY_COMPARE(focused(), second->findChild<QQuickItem *>(QStringLiteral("downloadPauseResume")));
        key(Qt::Key_Right);
        QTRY_COMPARE(focused(), second->findChild<QQuickItem *>(QStringLiteral("downloadCancel")));
        key(Qt::Key_Return);
        QTRY_VERIFY(!m_downloads->isActive(unsized));
        // The card is removed from the scene here, so the pointer in second must not be used after
        // this.
        QTRY_VERIFY(!item(QStringLiteral("downloadCard_1")));
        QVERIFY(m_messages.contains(QStringLiteral("Cancelled|Download of video.mp4 was cancelled.")));
    }

    // Rows show their times and status; the confirmation and the row's own button both delete.
    void scheduledPageByKeys()
    {
        // 23:30 plus 3600 seconds ends at 00:30 on the following day, while the row prints the
        // start date only. The case covers a recording that crosses midnight.
        const QDateTime start(QDate(2026, 12, 14), QTime(23, 30));
        m_recordings->addSchedule(ScheduledRecording{.id = QStringLiteral("1"), .channelName = QStringLiteral("News HD"),
                                                     .streamUrl = QStringLiteral("http://127.0.0.1:1/a.ts"),
                                                     .startTime = start, .endTime = start.addSecs(3600)});
        // Sets a status explicitly, unlike the first entry, which relies on the default and is
        // shown as PENDING.
        m_recordings->addSchedule(ScheduledRecording{.id = QStringLiteral("2"), .channelName = QStringLiteral("Sport"),
                                                     .streamUrl = QStringLiteral("http://127.0.0.1:1/b.ts"),
                                                     .startTime = start, .endTime = start.addSecs(600),
                                                     .status = RecordingStatus::failed});
        show("ScheduledRecordingsScreen");
        QTRY_VERIFY(item(QStringLiteral("scheduleRow_1")));
        QQuickItem *first = item(QStringLiteral("scheduleRow_0"));
        QCOMPARE(first->findChild<QQuickItem *>(QStringLiteral("scheduleTimes"))->property("text").toString(),
                 QStringLiteral("📅 2026-12-14   🕒 23:30 ➡️ 00:30"));
        QCOMPARE(first->findChild<QQuickItem *>(QStringLiteral("scheduleStatus"))->property("text").toString(), QStringLiteral("PENDING"));
        QCOMPARE(item(QStringLiteral("scheduleRow_1"))->findChild<QQuickItem *>(QStringLiteral("scheduleStatus"))->property("text").toString(),
                 QStringLiteral("FAILED"));
        QTRY_VERIFY(item(QStringLiteral("addScheduleButton"))->hasActiveFocus());
        QVERIFY(!item(QStringLiteral("recordingWarningBanner")));

        // Up from the add button lands on the last row, the one with id 2, so that is the entry
        // the dialog deletes.
        key(Qt::Key_Up);
        QTRY_VERIFY(item(QStringLiteral("scheduleRow_1"))->hasActiveFocus());
        key(Qt::Key_Return);
        QTRY_VERIFY(shown(QStringLiteral("deleteScheduleDialog")));
        // The dialog opens with the focus on cancel, so deleting takes a deliberate move to the
        // right before Return.
        QTRY_VERIFY(focusedOn(QStringLiteral("cancelDeleteButton")));
        key(Qt::Key_Right);
        QTRY_VERIFY(focusedOn(QStringLiteral("confirmDeleteButton")));
        key(Qt::Key_Return);
        QTRY_COMPARE(m_recordings->schedules().size(), 1);
        QCOMPARE(m_recordings->schedules().first().id, QStringLiteral("1"));

        // Waits for the dialog to close before moving the focus, since an open popup could still
        // hold it and take the keys.
        QTRY_VERIFY(!shown(QStringLiteral("deleteScheduleDialog")));
        item(QStringLiteral("scheduleRow_0"))->forceActiveFocus();
        key(Qt::Key_Right);
        QTRY_VERIFY(item(QStringLiteral("scheduleRow_0"))->findChild<QQuickItem *>(QStringLiteral("scheduleDeleteButton"))->hasActiveFocus());
        // The row's own button deletes at once: a single Return empties the list with no dialog in
        // between.
        key(Qt::Key_Return);
        QTRY_VERIFY(m_recordings->schedules().isEmpty());
        QTRY_VERIFY(item(QStringLiteral("noSchedulesText"))->isVisible());
    }

    // The add dialog opens from the add button; without a channel it refuses to save.
    void addDialogRefusesWithoutAChannel()
    {
        show("ScheduledRecordingsScreen");
        QTRY_VERIFY(item(QStringLiteral("addScheduleButton"))->hasActiveFocus());
        key(Qt::Key_Return);
        QTRY_VERIFY(shown(QStringLiteral("addScheduleDialog")));
        // No categories are set in this test, so both boxes have nothing to select and show their
        // placeholder.
        QCOMPARE(object(QStringLiteral("categoryBox"))->property("displayText").toString(), QStringLiteral("Select..."));
        QCOMPARE(object(QStringLiteral("channelBox"))->property("displayText").toString(), QStringLiteral("Select..."));
        QCOMPARE(object(QStringLiteral("startTimeButton"))->property("text").toString(), QStringLiteral("Pick Time"));
        QTRY_VERIFY(focusedOn(QStringLiteral("categoryBox")));
        // The focused control shows it.
        const auto *frame = object(QStringLiteral("categoryBox"))->findChild<QQuickItem *>(QStringLiteral("focusFrame"));
        QVERIFY(frame && frame->isVisible());
        // The first Down passes the channel box and the second reaches the start time; one more
        // leads to the save button.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QTRY_VERIFY(focusedOn(QStringLiteral("startTimeButton")));
        key(Qt::Key_Down);
        QTRY_VERIFY(focusedOn(QStringLiteral("addScheduleSave")));
        key(Qt::Key_Return);
        // The refusal arrives as a message from a manager; the dialog stays open and nothing is
        // stored.
        QTRY_VERIFY(m_messages.contains(QStringLiteral("Error|Please select a channel")));
        QVERIFY(shown(QStringLiteral("addScheduleDialog")));
        QVERIFY(m_recordings->schedules().isEmpty());
    }

    // The channel the dialog shows on opening is the one scheduled, with no choice made.
    void addDialogSavesTheChannelItShows()
    {
        // Has to be set before the dialog opens, as the dialog fills its boxes from it.
        m_channels.categories = {RecordableCategory{5, QStringLiteral("News")}};
        m_stores.preferences.setString(QStringLiteral("recording_path"), m_dir.path());
        show("ScheduledRecordingsScreen");
        QTRY_VERIFY(item(QStringLiteral("addScheduleButton"))->hasActiveFocus());
        key(Qt::Key_Return);
        QTRY_VERIFY(shown(QStringLiteral("addScheduleDialog")));
        // The channel list is loaded for the preselected category, so this waits until it has
        // arrived before saving.
        QTRY_COMPARE(object(QStringLiteral("channelBox"))->property("displayText").toString(), QStringLiteral("News HD"));
        QObject *dialog = object(QStringLiteral("addScheduleDialog"));
        // The times are written straight to the dialog's properties, bypassing the picker: a start
        // one hour from now and an end 30 minutes later.
        const QDateTime start = QDateTime::currentDateTime().addSecs(3600);
        dialog->setProperty("startTime", start);
        dialog->setProperty("endTime", start.addSecs(1800));
        QTRY_VERIFY(focusedOn(QStringLiteral("categoryBox")));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QTRY_VERIFY(focusedOn(QStringLiteral("addScheduleSave")));
        key(Qt::Key_Return);
        QTRY_COMPARE(m_recordings->schedules().size(), 1);
        // Compares the whole list, so an additional message of any kind fails the test as well.
        QCOMPARE(m_messages, QStringList{QStringLiteral("Scheduled|Recording scheduled for News HD")});
        const ScheduledRecording saved = m_recordings->schedules().first();
        QCOMPARE(saved.channelName, QStringLiteral("News HD"));
        // Checked first because the next line dereferences it.
        QVERIFY(saved.source);
        QCOMPARE(saved.source->streamId, qint64(7));
        QTRY_VERIFY(!shown(QStringLiteral("addScheduleDialog")));
    }

    // Where Qt's own folder dialog cannot be drawn (here its folder list module is missing, as on a
    // machine set up without it), the download says so instead of doing nothing.
    void aFolderPickerThatCannotOpenSaysSo()
    {
        const QmlImportsWithout withoutFolderList(QStringLiteral("Qt/labs/folderlistmodel"));
        QVERIFY(withoutFolderList.isValid());
        // Uses an engine of its own, since the shared one has different import paths. It is
        // declared before the scene so that the scene is destroyed first.
        QQmlEngine engine;
        // Replaces the whole import path list, where addImportPath() would only extend it;
        // otherwise the module could still be found in Qt's default location.
        engine.setImportPathList({withoutFolderList.path(), QStringLiteral("qrc:/")});
        QmlTestScene scene(engine);
        QVERIFY2(scene.loadData(sceneOf("DownloadDialogs { objectName: \"dialogs\" }")), qPrintable(scene.errors()));
        // Set up before the call, so a signal emitted during it is counted too. The local name
        // hides the shown() helper within this test.
        QSignalSpy shown(&m_snackbar, &SnackbarService::shown);
        // Functions written in QML take untyped parameters as QVariant, so the arguments have to
        // be wrapped that way for the call to match.
        QMetaObject::invokeMethod(scene.findItem(QStringLiteral("dialogs")), "askSavePath",
                                  Q_ARG(QVariant, m_server.url(QStringLiteral("/slow")).toString()), Q_ARG(QVariant, QStringLiteral("Film")));
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first().at(1).toString(), QStringLiteral("The folder picker could not open."));
        // A picker that fails must not start the download either.
        QVERIFY(!m_downloads->isActive(m_server.url(QStringLiteral("/slow")).toString()));
    }

    // The picker offers five years from this one; day 31 of a 30-day month is the first of the next.
    void pickerCarriesAnOverflowingDay()
    {
        // A dialog is a popup and not an item to be anchored, so the default properties are
        // replaced by an empty body.
        show("DateTimePickerDialog", " {}");
        QObject *picker = m_scene->rootObject()->findChild<QObject *>(QStringLiteral("dateTimePicker"));
        QVERIFY(picker);
        // Opens on day 30 of April in the current year, the first year on offer, so the start is
        // valid and only the day changed below overflows.
        QMetaObject::invokeMethod(picker, "openAt", Q_ARG(QVariant, QVariant(QDateTime(QDate(QDate::currentDate().year(), 4, 30), QTime(20, 15)))));
        QTRY_VERIFY(picker->property("visible").toBool());
        QObject *year = picker->property("year").value<QObject *>();
        QCOMPARE(year->property("count").toInt(), 5);
        QCOMPARE(year->property("displayText").toString(), QString::number(QDate::currentDate().year()));
        // Indexes start at 0, so 30 selects day 31. April has 30 days, which makes the expected
        // result 1 May, with the time 20:15 kept.
        picker->property("day").value<QObject *>()->setProperty("currentIndex", 30);
        // The signal is declared in QML and has no C++ member to point to, so it is named by its
        // signature.
        QSignalSpy picked(picker, SIGNAL(picked(QDateTime)));
        auto *ok = qobject_cast<QQuickItem *>(object(QStringLiteral("pickerOk")));
        QVERIFY(ok);
        ok->forceActiveFocus();
        key(Qt::Key_Return);
        QTRY_COMPARE(picked.size(), 1);
        QCOMPARE(picked.first().first().toDateTime(), QDateTime(QDate(QDate::currentDate().year(), 5, 1), QTime(20, 15)));
    }
};

// Provides main() and runs the class. The generated .moc is included below because a Q_OBJECT
// class defined in a .cpp file needs its meta-object code in the same file.
QTEST_MAIN(TestRecordingsScreens)
#include "test_recordings_screens.moc"
