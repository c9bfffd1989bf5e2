#include "recordings/scheduled_recordings_controller.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/preferences.h"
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

ScheduledRecordingsController::ScheduledRecordingsController(ScheduledRecordingsServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
    m_checkTimer.setInterval(m_services.checkInterval);
    connect(&m_checkTimer, &QTimer::timeout, this, &ScheduledRecordingsController::checkSchedules);
}

ScheduledRecordingsController::~ScheduledRecordingsController() = default;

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
    running.swap(m_recorders);
    for (auto &[id, recording] : running)
        recording.recorder->cancel();
}

void ScheduledRecordingsController::loadSchedules()
{
    const QString text = m_services.preferences.getString(QLatin1String(storageKey)).value_or(QString());
    if (text.isEmpty())
        return;
    Result<QList<ScheduledRecording>> loaded = ScheduledRecording::decodeList(text.toUtf8());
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
    if (entry->status == RecordingStatus::recording)
        stopRecording(id, false);
    m_schedules.removeIf([&id](const ScheduledRecording &candidate) { return candidate.id == id; });
    refresh();
    saveSchedules();
}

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
                entry.status = RecordingStatus::failed;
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
        stopRecording(id, true);
    for (const QString &id : toStart)
        startRecording(id);
    if (changed) {
        refresh();
        saveSchedules();
    }
}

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
    entry->status = RecordingStatus::recording;
    refresh();
    saveSchedules();

    const QString folder = RecordingsFolder::loadRecordingPath(m_services.preferences);
    if (folder.isEmpty()) {
        stopRecording(id, false);
        return;
    }
    // Entries stored before their source was kept hold the whole address.
    const Result<QString> url = !entry->source   ? Result<QString>::success(entry->streamUrl)
                                : m_services.streamAddress ? m_services.streamAddress(*entry->source)
                                                           : Result<QString>::failure(QStringLiteral("No stream address"));
    if (!url) {
        Log::warning(lcRecordings(), schedulesLogTag + QStringLiteral("Error starting scheduled recording: ") + url.error());
        stopRecording(id, false);
        return;
    }
    const QString fileName = RecordingFileName::safeTitle(entry->channelName, QStringLiteral("Scheduled")) + QLatin1Char('_')
                             + RecordingFileName::minuteStamp(entry->startTime) + QStringLiteral(".ts");
    const QString path = freePath(RecordingFileName::inFolder(folder, fileName));

    auto recorder = std::make_unique<HttpStreamRecorder>();
    recorder->setStallLimit(m_services.stallLimit);
    HttpStreamRecorder *running = recorder.get();
    auto responded = std::make_shared<bool>(false);
    connect(running, &HttpStreamRecorder::responded, this, [this, id, path, responded] {
        *responded = true;
        ScheduledRecording *current = find(id);
        if (!current)
            return;
        current->savedFilePath = path;
        refresh();
        saveSchedules();
        Q_EMIT showMessage(message(QStringLiteral("Scheduled Recording Started"), current->channelName,
                                   UiMessage::Kind::success));
    });
    connect(running, &HttpStreamRecorder::finished, this, [this, id, responded](const StreamOutcome &outcome) {
        onRecorderFinished(id, outcome, *responded);
    });
    m_recorders.emplace(id, Running{std::move(recorder), path});
    running->start(StreamRequest{QUrl(url.value()), {}, path, 0});
}

void ScheduledRecordingsController::onRecorderFinished(const QString &id, const StreamOutcome &outcome, bool responded)
{
    if (outcome.kind == StreamOutcome::Kind::cancelled)
        return;
    if (outcome.kind == StreamOutcome::Kind::failed) {
        const QString what = responded ? QStringLiteral("Scheduled recording stream error: ")
                                       : QStringLiteral("Error starting scheduled recording: ");
        Log::warning(lcRecordings(), schedulesLogTag + what + outcome.error);
    }
    // Later: the recorder is still emitting.
    QMetaObject::invokeMethod(
        this, [this, id, success = outcome.kind == StreamOutcome::Kind::completed] { stopRecording(id, success); },
        Qt::QueuedConnection);
}

void ScheduledRecordingsController::stopRecording(const QString &id, bool success)
{
    if (auto running = m_recorders.find(id); running != m_recorders.end()) {
        std::unique_ptr<HttpStreamRecorder> recorder = std::move(running->second.recorder);
        m_recorders.erase(running);
        recorder->cancel();
        recorder.release()->deleteLater();
    }
    ScheduledRecording *entry = find(id);
    if (!entry || (entry->status != RecordingStatus::recording && entry->status != RecordingStatus::pending))
        return;
    entry->status = success ? RecordingStatus::finished : RecordingStatus::failed;
    const QString channel = entry->channelName;
    refresh();
    saveSchedules();
    if (success)
        Q_EMIT showMessage(message(QStringLiteral("Scheduled Recording Finished"), channel, UiMessage::Kind::info));
}

void ScheduledRecordingsController::refresh()
{
    Q_EMIT schedulesChanged();
}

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
        });
    }
    return list;
}

void ScheduledRecordingsController::loadChannelsOfCategory(const QString &categoryId)
{
    Async::fireAndForget(fetchChannels(categoryId, ++m_channelsGeneration));
}

QCoro::Task<> ScheduledRecordingsController::fetchChannels(QString categoryId, quint64 generation)
{
    const QPointer self(this);
    QList<RecordableChannel> channels;
    if (m_services.channelsOfCategory)
        channels = co_await m_services.channelsOfCategory(categoryId);
    if (!self || generation != m_channelsGeneration)
        co_return;
    QVariantList list;
    for (const RecordableChannel &channel : channels)
        list.append(QVariantMap{{QStringLiteral("streamId"), channel.streamId}, {QStringLiteral("name"), channel.name}});
    Q_EMIT channelsLoaded(categoryId, list);
}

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
    Async::fireAndForget(buildAndAdd(channel.value(QStringLiteral("streamId")).toLongLong(),
                                     channel.value(QStringLiteral("name")).toString(), startTime, endTime));
}

QCoro::Task<> ScheduledRecordingsController::buildAndAdd(qint64 streamId, QString name, QDateTime start, QDateTime end)
{
    const QPointer self(this);
    Result<LiveStreamSource> source = Result<LiveStreamSource>::failure(QStringLiteral("No stream address"));
    if (m_services.streamSource)
        source = co_await m_services.streamSource(streamId);
    if (!self)
        co_return;
    if (!source) {
        // The dialog stays open; nothing is stored.
        Log::warning(lcRecordings(), schedulesLogTag + QStringLiteral("Error building the stream address: ") + source.error());
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), source.error()));
        co_return;
    }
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
    Q_EMIT scheduleSaved();
    addSchedule(std::move(entry));
}
