#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "core/recordings/recordable_live_channels.h"
#include "recordings/http_stream_recorder.h"
#include "recordings/scheduled_recording.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <map>
#include <memory>

class LiveStreamSources;
class Preferences;

struct ScheduledRecordingsServices
{
    Preferences &preferences;
    /** @brief What the add dialog offers; null offers nothing. */
    RecordableLiveChannels *channels{nullptr};
    /** @brief Where the channels' addresses come from; null has none. */
    LiveStreamSources *streams{nullptr};
    std::function<QDateTime()> now{&QDateTime::currentDateTime};
    std::chrono::milliseconds checkInterval{std::chrono::seconds(10)};
    std::chrono::milliseconds stallLimit{HttpStreamRecorder::defaultStallLimit};
    /** @brief The wait before the first reconnect of a stream that ended inside its window; each further one doubles it. */
    std::chrono::milliseconds reconnectDelay{500};
};

/**
 * @brief Records live channels on a timetable: the list of entries (stored under
 * "scheduled_recordings" after every change) and a check every 10 s that starts the entries whose
 * window has begun, stops those whose window is over and fails those whose window passed unseen.
 * A stream that ends inside its window is reconnected and appended to; one that cannot be had again
 * leaves the entry interrupted. Every failure gives a reason, on the entry and in a message.
 * Several entries may record at once, each into its own file. UI thread only.
 */
class ScheduledRecordingsController : public QObject
{
    Q_OBJECT
    /** @brief The entries in list order as maps (id, channelName, startTime, endTime, status, savedFilePath, reason). */
    Q_PROPERTY(QVariantList schedules READ schedulesList NOTIFY schedulesChanged)

public:
    static constexpr auto storageKey = "scheduled_recordings";
    /** @brief Reconnects in a row, without data between them, before a recording counts as interrupted. */
    static constexpr int maxReconnects = 10;
    enum Status { Pending, Recording, Finished, Failed, Interrupted };
    Q_ENUM(Status)

    explicit ScheduledRecordingsController(ScheduledRecordingsServices services, QObject *parent = nullptr);
    ~ScheduledRecordingsController() override;

    /** @brief Loads the stored list and starts the check; the first check comes one interval later. */
    void onInit();
    /** @brief Stops the check and every running recording; the statuses stay as they are. */
    void onClose();

    void loadSchedules();
    void saveSchedules();
    void addSchedule(ScheduledRecording entry);
    /** @brief A recording entry is stopped first; its file stays on disk. */
    Q_INVOKABLE void deleteSchedule(const QString &id);
    void checkSchedules();

    const QList<ScheduledRecording> &schedules() const { return m_schedules; }
    QVariantList schedulesList() const;
    bool isRecording(const QString &id) const { return m_recorders.contains(id); }
    /** @brief Why the entry failed or was interrupted in this run; empty otherwise. */
    QString reasonOf(const QString &id) const;

    // The add dialog.
    /** @brief The live categories as maps of categoryId and name. */
    Q_INVOKABLE QVariantList liveCategories() const;
    /** @brief Answers with channelsLoaded; a newer call drops the answer of an older one. */
    Q_INVOKABLE void loadChannelsOfCategory(const QString &categoryId);
    /** @brief Checks the dialog's choice, builds the stream address and adds the entry (scheduleSaved);
     *  a refused choice is told through showMessage. @p channel holds streamId and name. */
    Q_INVOKABLE void saveSchedule(const QVariantMap &channel, const QVariant &start, const QVariant &end);

Q_SIGNALS:
    void schedulesChanged();
    void showMessage(const UiMessage &message);
    void channelsLoaded(const QString &categoryId, const QVariantList &channels);
    void scheduleSaved();

private:
    ScheduledRecording *find(const QString &id);
    void startRecording(const QString &id);
    /** @brief The stream of a recording entry, anew or (@p append) continuing its file. */
    void connectRecorder(const QString &id, bool append);
    /** @brief Ends the entry's recording with @p status (finished, failed or interrupted), telling why. */
    void stopRecording(const QString &id, RecordingStatus status, const QString &reason = {});
    /** @brief Closes the entry's connection and file, changing nothing else. */
    void dropRecorder(const QString &id);
    void onRecorderFinished(const QString &id, const StreamOutcome &outcome);
    /** @brief The entry ended as @p status for @p reason: kept for its row, and told. */
    void settle(ScheduledRecording &entry, RecordingStatus status, const QString &reason);
    void refresh();
    /** @brief @p path, or a numbered one beside it, that neither exists nor is being written. */
    QString freePath(const QString &path) const;
    QCoro::Task<> fetchChannels(QString categoryId, quint64 generation);
    QCoro::Task<> buildAndAdd(qint64 streamId, QString name, QDateTime start, QDateTime end);

    ScheduledRecordingsServices m_services;
    QList<ScheduledRecording> m_schedules;
    QTimer m_checkTimer;
    struct Running
    {
        /** @brief None while a reconnect waits. */
        std::unique_ptr<HttpStreamRecorder> recorder;
        QString path;
        /** @brief The stream's address, built once from the entry's account when the window opens. */
        QString url;
        bool responded{false};
        int reconnects{0};
        std::unique_ptr<QTimer> reconnectTimer;
    };
    /** @brief The running recordings by entry id: each holds its connection and its open file. */
    std::map<QString, Running> m_recorders;
    /** @brief Why entries failed or were interrupted, by id; only for this run. */
    std::map<QString, QString> m_reasons;
    quint64 m_channelsGeneration{0};
};

ZELTO_QML_SINGLETON(ScheduledRecordingsController)
