#pragma once

#include "core/navigation/ui_message.h"
#include "core/qml/qml_singleton.h"
#include "recordings/http_stream_recorder.h"

#include <QObject>
#include <QTimer>
#include <QVariantList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

/**
 * @brief The downloads of movies and episodes of this run, by media URL: each writes the stream into
 * a partial file beside the file the user chose and puts it in that file's place once complete, so
 * a file already there is replaced, never continued. A pause, or an earlier run that ended, leaves
 * the partial file, from whose length the same download continues. Progress is told a few times a
 * second. Nothing else is stored; the save dialog and the progress dialog belong to the application
 * root, which answers savePathRequested with startDownload. UI thread only.
 */
class DownloadManager : public QObject
{
    Q_OBJECT
    /** @brief The active downloads in the order they were started: maps of url, fileName, progress (0..1), paused. */
    Q_PROPERTY(QVariantList downloads READ downloads NOTIFY downloadsChanged)
    /** @brief The active downloads' URLs in the same order; changes only when one starts or is forgotten. */
    Q_PROPERTY(QStringList urls READ urls NOTIFY urlsChanged)

public:
    enum class DownloadStatus { downloading, paused };

    static constexpr std::chrono::milliseconds defaultProgressInterval{250};

    explicit DownloadManager(std::chrono::milliseconds progressInterval = defaultProgressInterval,
                             QObject *parent = nullptr);
    ~DownloadManager() override;

    /** @brief Starts or resumes: a paused URL resumes, a running one is refused with a message, a new one asks for a file. */
    Q_INVOKABLE void saveVideoDownload(const QString &url, const QString &suggestedName);
    /** @brief The file chosen for a new download of @p url: a path or a file: URL. */
    Q_INVOKABLE void startDownload(const QString &url, const QString &suggestedName, const QString &savePath);
    Q_INVOKABLE void pause(const QString &url);
    Q_INVOKABLE void resume(const QString &url);
    Q_INVOKABLE void cancel(const QString &url);

    /** @brief Where the save dialog opens: the user's downloads folder. */
    Q_INVOKABLE static QUrl defaultSaveFolder();
    /** @brief The file name the save dialog proposes for @p suggestedName (a title or a file name) of @p url. */
    Q_INVOKABLE static QString proposedFileName(const QString &suggestedName, const QString &url);
    /** @brief @p fileName in @p folder, numbered like "Film (2).mp4" when a file of that name is there. */
    Q_INVOKABLE static QString freePathIn(const QUrl &folder, const QString &fileName);
    /** @brief Where the download of @p url into @p savePath is written until it is complete. */
    static QString partialPath(const QString &savePath, const QString &url);
    Q_INVOKABLE bool isActive(const QString &url) const { return entry(url) != nullptr; }
    Q_INVOKABLE bool isPaused(const QString &url) const;
    /** @brief 0 while unknown or inactive. */
    Q_INVOKABLE double progressOf(const QString &url) const;
    std::optional<DownloadStatus> statusOf(const QString &url) const;
    QVariantList downloads() const;
    QStringList urls() const;

Q_SIGNALS:
    void downloadsChanged();
    void urlsChanged();
    void showMessage(const UiMessage &message);
    /** @brief The application asks where to save @p url and answers with startDownload. */
    void savePathRequested(const QString &url, const QString &suggestedName);
    void progressDialogRequested(const QString &url);
    /** @brief @p url is forgotten; only a dialog that shows it closes. */
    void downloadEnded(const QString &url);

private:
    struct Entry
    {
        QString url;
        QString fileName;
        QString savePath;
        QString partialPath;
        double progress{0};
        DownloadStatus status{DownloadStatus::downloading};
        std::unique_ptr<HttpStreamRecorder> recorder;
    };

    Entry *entry(const QString &url);
    const Entry *entry(const QString &url) const;
    void download(const QString &url);
    void onFinished(const QString &url, const StreamOutcome &outcome);
    /** @brief The complete partial file in the chosen file's place; false with the reason in @p error. */
    static bool putInPlace(const Entry &done, QString &error);
    void fail(const QString &url, const QString &error);
    void forget(const QString &url);
    void dropRecorder(Entry &entry);
    /** @brief Progress steps are told at most once per interval; other changes at once. */
    void progressChanged();
    void changed();

    std::vector<std::unique_ptr<Entry>> m_entries;
    QTimer m_progressTimer;
};

ZELTO_QML_SINGLETON(DownloadManager)
