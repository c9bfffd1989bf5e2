/*
 * Keeps the timetable of recordings and runs each entry in its time window. A timer calls
 * checkSchedules(), which starts pending entries whose window is open and stops those whose window
 * is over. Each running entry has a record in m_recorders, found by its id, with its recorder or
 * the timer of its next reconnect. Outcomes come back through onRecorderFinished(), which
 * reconnects or hands a final status to stopRecording(). A change to the list is followed by
 * schedulesChanged and by writing the whole list to the preferences.
 */
#include "recordings/scheduled_recordings_controller.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
#include "recordings/live_stream_sources.h"
#include "recordings/recording_file_name.h"
#include "recordings/recordings_folder.h"
#include "recordings/recordings_log.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

namespace {
const QString schedulesLogTag = QStringLiteral("[ScheduledRecordings] ");

UiMessage message(QString title, QString text, UiMessage::Kind kind)
{
    return UiMessage{std::move(title), std::move(text), kind};
}
} // namespace

// Only prepares the timer; nothing is loaded or checked before onInit().
ScheduledRecordingsController::ScheduledRecordingsController(ScheduledRecordingsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    m_checkTimer.setInterval(m_services.checkInterval);
    connect(&m_checkTimer, &QTimer::timeout, this, &ScheduledRecordingsController::checkSchedules);
}

ScheduledRecordingsController::~ScheduledRecordingsController() = default;

// The list is loaded before the timer starts, so no check works on an empty list and no entry is
// missed for that reason. The first check comes one interval later.
void ScheduledRecordingsController::onInit()
{
    loadSchedules();
    m_checkTimer.start();
}

void ScheduledRecordingsController::onClose()
{
    m_checkTimer.stop();
    // The recorders close their files as they go; finished(cancelled) changes nothing here.
    std::map<QString, Running> running;
    // The map is emptied first, so a slot called during cancel() finds no running record. Waiting
    // reconnect timers go with the local map. The entries keep their stored status recording,
    // which the next loadSchedules() turns into interrupted.
    running.swap(m_recorders);
    for (auto &[id, recording] : running) {
        if (recording.recorder)
            recording.recorder->cancel();
    }
}

void ScheduledRecordingsController::loadSchedules()
{
    const QString text = m_services.preferences.getString(QLatin1String(storageKey)).value_or(QString());
    if (text.isEmpty())
        return;
    Result<QList<ScheduledRecording>> loaded = ScheduledRecording::decodeList(text.toUtf8());
    // Text that cannot be read leaves the list as it was, and nothing is written back here.
    if (!loaded) {
        Log::warning(lcRecordings(), schedulesLogTag + QStringLiteral("Error loading scheduled recordings: ") + loaded.error());
        return;
    }
    m_schedules = std::move(loaded).value();
    // Nothing records across runs: an entry that was recording when the application ended was cut short.
    bool interrupted = false;
    for (ScheduledRecording &entry : m_schedules) {
        if (entry.status == RecordingStatus::recording) {
            entry.status = RecordingStatus::interrupted;
            // Reasons are held in memory only; the stored form has no field for them, so after
            // another start this entry is still interrupted but has no reason.
            m_reasons[entry.id] = QStringLiteral("The application ended while it recorded");
            interrupted = true;
        }
    }
    refresh();
    if (interrupted)
        saveSchedules();
}

void ScheduledRecordingsController::saveSchedules()
{
    m_services.preferences.setString(QLatin1String(storageKey),
                                     QString::fromUtf8(ScheduledRecording::encodeList(m_schedules)));
}

void ScheduledRecordingsController::addSchedule(ScheduledRecording entry)
{
    // Copied because the entry is moved into the list before the message needs its name.
    const QString name = entry.channelName;
    m_schedules.append(std::move(entry));
    refresh();
    saveSchedules();
    Q_EMIT showMessage(message(QStringLiteral("Scheduled"), QStringLiteral("Recording scheduled for ") + name,
                               UiMessage::Kind::success));
}

void ScheduledRecordingsController::deleteSchedule(const QString &id)
{
    ScheduledRecording *entry = find(id);
    if (!entry)
        return;
    // The recorder goes before the entry, so no stream keeps writing for an id that is no longer
    // in the list.
    dropRecorder(id);
    m_reasons.erase(id);
    m_schedules.removeIf([&id](const ScheduledRecording &candidate) { return candidate.id == id; });
    refresh();
    saveSchedules();
}

// Collects the ids first and acts after the loop. The comparisons are strict: for a window from
// 20:00 to 21:00, a check at exactly 20:00:00.000 does nothing and one at 20:00:05 starts it. A
// pending entry first seen after 21:00 is settled as failed.
void ScheduledRecordingsController::checkSchedules()
{
    const QDateTime now = m_services.now();
    bool changed = false;
    QStringList toStart;
    QStringList toStop;
    for (ScheduledRecording &entry : m_schedules) {
        if (entry.status == RecordingStatus::pending) {
            if (entry.startTime < now && now < entry.endTime) {
                toStart.append(entry.id);
                changed = true;
            } else if (entry.endTime < now) {
                settle(entry, RecordingStatus::failed, QStringLiteral("Missed: the application was not running in its time"));
                changed = true;
            }
        }
        if (entry.status == RecordingStatus::recording && entry.endTime < now) {
            toStop.append(entry.id);
            changed = true;
        }
    }
    // Outside the loop: starting and stopping change the list's entries.
    for (const QString &id : toStop)
        stopRecording(id, RecordingStatus::finished);
    // Starts come after stops: with windows 20:00 to 21:00 and 21:00 to 22:00, a check at 21:00:10
    // closes the first stream before it requests the second.
    for (const QString &id : toStart)
        startRecording(id);
    // Needed for missed entries, because settle() neither signals the change of the list nor saves
    // it.
    if (changed) {
        refresh();
        saveSchedules();
    }
}

// The pointer leads into m_schedules and holds only until an entry is added or removed, so
// callbacks keep the id and look the entry up again.
ScheduledRecording *ScheduledRecordingsController::find(const QString &id)
{
    for (ScheduledRecording &entry : m_schedules) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

void ScheduledRecordingsController::startRecording(const QString &id)
{
    ScheduledRecording *entry = find(id);
    if (!entry || m_recorders.contains(id))
        return;
    // Set and saved before anything can fail. The next check then no longer sees the entry as
    // pending and does not start it twice, and if the application ends now, the next start finds
    // it as interrupted.
    entry->status = RecordingStatus::recording;
    refresh();
    saveSchedules();

    const QString folder = RecordingsFolder::loadRecordingPath(m_services.preferences);
    const QString problem = RecordingsFolder::problemOf(folder);
    if (!problem.isEmpty()) {
        // The status is already recording, so stopRecording() accepts the entry and settles it as
        // failed; no recorder exists yet.
        stopRecording(id, RecordingStatus::failed, problem);
        return;
    }
    // Entries stored before their source was kept hold the whole address.
    const Result<QString> url = !entry->source   ? Result<QString>::success(entry->streamUrl)
                                : m_services.streams ? m_services.streams->addressOf(*entry->source)
                                                     : Result<QString>::failure(QStringLiteral("No stream address"));
    if (!url) {
        Log::warning(lcRecordings(), schedulesLogTag + QStringLiteral("Error starting scheduled recording: ") + url.error());
        stopRecording(id, RecordingStatus::failed, url.error());
        return;
    }
    const QString fileName = RecordingFileName::safeTitle(entry->channelName, QStringLiteral("Scheduled")) + QLatin1Char('_')
                             + RecordingFileName::minuteStamp(entry->startTime) + QStringLiteral(".ts");
    const QString path = freePath(RecordingFileName::inFolder(folder, fileName));
    // The record must exist before connectRecorder(), which looks it up. It keeps the path and the
    // address, so a reconnect goes on with the same file and the same URL.
    m_recorders.emplace(id, Running{.path = path, .url = url.value()});
    connectRecorder(id, false);
}

// Serves the first connection (append false) and each reconnect (append true). The slots capture
// the id by value and look up the record and the entry when they run, since either may be gone by
// then.
void ScheduledRecordingsController::connectRecorder(const QString &id, bool append)
{
    const auto running = m_recorders.find(id);
    const ScheduledRecording *entry = find(id);
    if (running == m_recorders.end() || !entry)
        return;
    Running &run = running->second;
    run.reconnectTimer.reset();
    run.recorder = std::make_unique<HttpStreamRecorder>();
    run.recorder->setStallLimit(m_services.stallLimit);
    HttpStreamRecorder *recorder = run.recorder.get();
    connect(recorder, &HttpStreamRecorder::responded, this, [this, id, append] {
        const auto current = m_recorders.find(id);
        ScheduledRecording *started = find(id);
        // After a reconnect the path is already stored and the start already announced, so there
        // is nothing to repeat.
        if (current == m_recorders.end() || !started || append)
            return;
        // Tells onRecorderFinished() that the recording really began: such an entry may reconnect
        // and ends as interrupted, one without an answer fails at once.
        current->second.responded = true;
        started->savedFilePath = current->second.path;
        refresh();
        saveSchedules();
        Q_EMIT showMessage(message(QStringLiteral("Scheduled Recording Started"), started->channelName,
                                   UiMessage::Kind::success));
    });
    // Data after a reconnect: the stream is back, a later end starts a new series of attempts.
    connect(recorder, &HttpStreamRecorder::progressed, this, [this, id] {
        if (const auto current = m_recorders.find(id); current != m_recorders.end())
            current->second.reconnects = 0;
    });
    connect(recorder, &HttpStreamRecorder::finished, this,
            [this, id](const StreamOutcome &outcome) { onRecorderFinished(id, outcome); });
    recorder->start(StreamRequest{.url = QUrl(run.url), .filePath = run.path, .appendToFile = append});
}

// Decides what follows when a stream ends by itself. A cancelled outcome is ignored, because
// whoever cancelled the recorder also takes care of the entry.
void ScheduledRecordingsController::onRecorderFinished(const QString &id, const StreamOutcome &outcome)
{
    const auto running = m_recorders.find(id);
    const ScheduledRecording *entry = find(id);
    if (outcome.kind == StreamOutcome::Kind::cancelled || running == m_recorders.end() || !entry)
        return;
    Running &run = running->second;
    if (outcome.kind == StreamOutcome::Kind::failed) {
        const QString what = run.responded ? QStringLiteral("Scheduled recording stream error: ")
                                           : QStringLiteral("Error starting scheduled recording: ");
        Log::warning(lcRecordings(), schedulesLogTag + what + outcome.error);
    }
    // It is still emitting.
    run.recorder.release()->deleteLater();
    const bool windowOpen = m_services.now() < entry->endTime;
    // A reconnect needs an open window, an earlier answer from the server, a working file and
    // attempts left. A stream that never answered is not tried again.
    if (windowOpen && run.responded && !outcome.fileFault && run.reconnects < maxReconnects) {
        ++run.reconnects;
        // The wait doubles with each attempt and is capped at 30 seconds. With a base delay of 2
        // s, attempts 1 to 4 wait 2, 4, 8 and 16 s, and a fifth would wait 30 s instead of 32 s.
        const auto delay = std::min<std::chrono::milliseconds>(m_services.reconnectDelay * (1LL << (run.reconnects - 1)),
                                                               std::chrono::seconds(30));
        Log::info(lcRecordings(), schedulesLogTag + QStringLiteral("The stream of %1 ended inside its window; reconnecting in %2 ms (attempt %3/%4)")
                                                        .arg(entry->channelName)
                                                        .arg(delay.count())
                                                        .arg(run.reconnects)
                                                        .arg(maxReconnects));
        run.reconnectTimer = std::make_unique<QTimer>();
        run.reconnectTimer->setSingleShot(true);
        // The timer belongs to the running record, so dropRecorder() also calls off a waiting
        // reconnect. Until it fires the entry stays in status recording, and checkSchedules() can
        // still end it.
        connect(run.reconnectTimer.get(), &QTimer::timeout, this, [this, id] { connectRecorder(id, true); });
        run.reconnectTimer->start(delay);
        return;
    }
    // Once the window is over the entry counts as finished, even if the stream broke at the end.
    // Inside the window it is interrupted when something had been started, otherwise failed.
    RecordingStatus status = RecordingStatus::finished;
    QString reason;
    if (windowOpen) {
        status = run.responded ? RecordingStatus::interrupted : RecordingStatus::failed;
        reason = outcome.kind == StreamOutcome::Kind::completed ? QStringLiteral("The server ended the stream before the end")
                                                                : outcome.error;
    }
    // Queued, so the entry is settled only after the recorder's signal has returned. The values
    // are copied, as the outcome and the id passed in may be gone by then; if the entry is deleted
    // in between, stopRecording() finds nothing to change.
    QMetaObject::invokeMethod(this, [this, id, status, reason] { stopRecording(id, status, reason); }, Qt::QueuedConnection);
}

void ScheduledRecordingsController::dropRecorder(const QString &id)
{
    const auto running = m_recorders.find(id);
    if (running == m_recorders.end())
        return;
    std::unique_ptr<HttpStreamRecorder> recorder = std::move(running->second.recorder);
    // Erased before cancel(), which emits finished at once: onRecorderFinished() then finds no
    // record. For an entry that waits to reconnect there is no recorder, and erasing the record is
    // all that is needed.
    m_recorders.erase(running);
    if (recorder) {
        recorder->cancel();
        recorder.release()->deleteLater();
    }
}

void ScheduledRecordingsController::stopRecording(const QString &id, RecordingStatus status, const QString &reason)
{
    dropRecorder(id);
    ScheduledRecording *entry = find(id);
    // An entry that is already finished, failed or interrupted keeps its first result. This covers
    // a queued stop that arrives after checkSchedules() has ended the same entry.
    if (!entry || (entry->status != RecordingStatus::recording && entry->status != RecordingStatus::pending))
        return;
    settle(*entry, status, reason);
    refresh();
    saveSchedules();
}

// Sets the status and tells the user, but leaves signalling and saving the list to the caller, so
// that checkSchedules() can settle several entries and save once. A finished entry stores no
// reason.
void ScheduledRecordingsController::settle(ScheduledRecording &entry, RecordingStatus status, const QString &reason)
{
    entry.status = status;
    if (status == RecordingStatus::finished) {
        Q_EMIT showMessage(message(QStringLiteral("Scheduled Recording Finished"), entry.channelName, UiMessage::Kind::info));
        return;
    }
    m_reasons[entry.id] = reason;
    Log::warning(lcRecordings(), schedulesLogTag + entry.channelName + QStringLiteral(": ") + reason);
    const bool interrupted = status == RecordingStatus::interrupted;
    Q_EMIT showMessage(message(interrupted ? QStringLiteral("Scheduled Recording Interrupted") : QStringLiteral("Scheduled Recording Failed"),
                               entry.channelName + QStringLiteral(": ") + reason,
                               interrupted ? UiMessage::Kind::warning : UiMessage::Kind::error));
}

QString ScheduledRecordingsController::reasonOf(const QString &id) const
{
    const auto found = m_reasons.find(id);
    return found == m_reasons.end() ? QString() : found->second;
}

void ScheduledRecordingsController::refresh()
{
    Q_EMIT schedulesChanged();
}

// Looks at the running recordings as well as the disk, because a recorder may not have created its
// file yet. Two entries with the same channel name and start minute thus get "name.ts" and "name
// (2).ts".
QString ScheduledRecordingsController::freePath(const QString &path) const
{
    const auto inUse = [this](const QString &candidate) {
        for (const auto &[id, recording] : m_recorders) {
            if (recording.path == candidate)
                return true;
        }
        return QFileInfo::exists(candidate);
    };
    if (!inUse(path))
        return path;
    const QFileInfo info(path);
    for (int n = 2;; ++n) {
        const QString candidate =
            info.dir().filePath(QStringLiteral("%1 (%2).%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
        if (!inUse(candidate))
            return candidate;
    }
}

// The status goes out as its number. The stream address and the source are left out of what the
// view gets.
QVariantList ScheduledRecordingsController::schedulesList() const
{
    QVariantList list;
    list.reserve(m_schedules.size());
    for (const ScheduledRecording &entry : m_schedules) {
        list.append(QVariantMap{
            {QStringLiteral("id"), entry.id},
            {QStringLiteral("channelName"), entry.channelName},
            {QStringLiteral("startTime"), entry.startTime},
            {QStringLiteral("endTime"), entry.endTime},
            {QStringLiteral("status"), int(entry.status)},
            {QStringLiteral("savedFilePath"), entry.savedFilePath.value_or(QString())},
            {QStringLiteral("reason"), reasonOf(entry.id)},
        });
    }
    return list;
}

QVariantList ScheduledRecordingsController::liveCategories() const
{
    QVariantList categories;
    if (!m_services.channels)
        return categories;
    for (const RecordableCategory &category : m_services.channels->liveCategories())
        categories.append(QVariantMap{{QStringLiteral("categoryId"), QString::number(category.id)},
                                      {QStringLiteral("name"), category.name}});
    return categories;
}

void ScheduledRecordingsController::loadChannelsOfCategory(const QString &categoryId)
{
    // Each request gets a higher number, which makes the answers to earlier ones outdated: if 4 is
    // still loading when 5 is asked for, the answer to 4 is dropped.
    Async::fireAndForget(fetchChannels(categoryId, ++m_channelsGeneration));
}

// The category is taken by value, since a reference could dangle while the coroutine is suspended.
// Without a channel service an empty list is still reported.
QCoro::Task<> ScheduledRecordingsController::fetchChannels(QString categoryId, quint64 generation)
{
    const QPointer self(this);
    QList<RecordableChannel> channels;
    if (m_services.channels)
        channels = co_await m_services.channels->channelsOfCategory(categoryId);
    // The controller may be destroyed during the wait, so self has to be tested before the member
    // is read.
    if (!self || generation != m_channelsGeneration)
        co_return;
    QVariantList list;
    for (const RecordableChannel &channel : channels)
        list.append(QVariantMap{{QStringLiteral("streamId"), channel.streamId}, {QStringLiteral("name"), channel.name}});
    Q_EMIT channelsLoaded(categoryId, list);
}

// Checks the input step by step and shows a message only for the first problem found; the entry
// itself is made later in buildAndAdd().
void ScheduledRecordingsController::saveSchedule(const QVariantMap &channel, const QVariant &start, const QVariant &end)
{
    const QDateTime startTime = start.toDateTime();
    const QDateTime endTime = end.toDateTime();
    if (channel.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Please select a channel")));
        return;
    }
    if (!startTime.isValid() || !endTime.isValid()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Please select start and end times")));
        return;
    }
    if (endTime <= startTime) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("End time must be after start time")));
        return;
    }
    // The picker has minute precision: the current minute is not yet past.
    const QDateTime now = m_services.now();
    // Seconds and milliseconds are taken off the current time: at 20:15:42.300 the limit is
    // 20:15:00.000, so a start at 20:15 is accepted and one at 20:14 refused.
    if (startTime < now.addSecs(-now.time().second()).addMSecs(-now.time().msec())) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("The start time has passed")));
        return;
    }
    const QString folder = RecordingsFolder::loadRecordingPath(m_services.preferences);
    // Tested here so the user learns of it while planning; startRecording() tests again, as the
    // folder can change until then.
    const QString problem = RecordingsFolder::problemOf(folder);
    if (!problem.isEmpty()) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), problem));
        return;
    }
    Async::fireAndForget(buildAndAdd(channel.value(QStringLiteral("streamId")).toLongLong(),
                                     channel.value(QStringLiteral("name")).toString(), startTime, endTime));
}

QCoro::Task<> ScheduledRecordingsController::buildAndAdd(qint64 streamId, QString name, QDateTime start, QDateTime end)
{
    const QPointer self(this);
    Result<LiveStreamSource> source = Result<LiveStreamSource>::failure(QStringLiteral("No stream address"));
    if (m_services.streams)
        source = co_await m_services.streams->sourceOf(streamId);
    // Nothing of this object may be touched after the wait before this test.
    if (!self)
        co_return;
    if (!source) {
        // The dialog stays open; nothing is stored.
        Log::warning(lcRecordings(), schedulesLogTag + QStringLiteral("Error building the stream address: ") + source.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), source.error()));
        co_return;
    }
    // The address stays empty and only the source is stored; startRecording() builds the address
    // from it when the window opens.
    ScheduledRecording entry{
        .id = QString::number(m_services.now().toMSecsSinceEpoch()),
        .channelName = name,
        .streamUrl = {},
        .startTime = start,
        .endTime = end,
        .status = RecordingStatus::pending,
        .savedFilePath = std::nullopt,
        .source = source.value(),
    };
    // Reached only with a valid source, so a failed attempt never reports a saved schedule.
    Q_EMIT scheduleSaved();
    addSchedule(std::move(entry));
}
