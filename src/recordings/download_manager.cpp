/*
 * Keeps one Entry per media URL and drives it from the request to the finished file. A new URL
 * leaves saveVideoDownload as a signal, comes back through startDownload with a path, and
 * download() gives the entry a recorder. The recorder's signals find the entry again by URL, so
 * one that arrives after the entry is gone does nothing. Pausing drops the recorder but keeps the
 * entry, while success, failure and cancelling end in forget(). Progress passes through a timer;
 * other changes stop that timer and signal at once.
 */
#include "recordings/download_manager.h"

#include "core/log/redaction.h"
#include "core/stable_hash.h"
#include "recordings/recording_file_name.h"
#include "recordings/recordings_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {
const QString downloadsLogTag = QStringLiteral("[DownloadManager] ");
} // namespace

// The timer fires downloadsChanged itself. With 250 ms, progress steps at 0, 100 and 200 ms give
// one signal at 250 ms.
DownloadManager::DownloadManager(std::chrono::milliseconds progressInterval, QObject *parent) : QObject(parent)
{
    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(progressInterval);
    connect(&m_progressTimer, &QTimer::timeout, this, &DownloadManager::downloadsChanged);
}

DownloadManager::~DownloadManager() = default;

// The cast is sound because this overload runs on a non-const manager, whose entries are not const
// either.
DownloadManager::Entry *DownloadManager::entry(const QString &url)
{
    return const_cast<Entry *>(std::as_const(*this).entry(url));
}

// A returned pointer survives growth of m_entries, as the vector holds the entries through
// unique_ptr, but not a forget() of that URL.
const DownloadManager::Entry *DownloadManager::entry(const QString &url) const
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&url](const auto &e) { return e->url == url; });
    return found == m_entries.end() ? nullptr : found->get();
}

bool DownloadManager::isPaused(const QString &url) const
{
    return statusOf(url) == DownloadStatus::paused;
}

double DownloadManager::progressOf(const QString &url) const
{
    const Entry *found = entry(url);
    return found ? found->progress : 0;
}

// nullopt means the URL has no entry, which differs from a paused one.
std::optional<DownloadManager::DownloadStatus> DownloadManager::statusOf(const QString &url) const
{
    const Entry *found = entry(url);
    return found ? std::optional(found->status) : std::nullopt;
}

QVariantList DownloadManager::downloads() const
{
    QVariantList list;
    for (const auto &e : m_entries) {
        list.append(QVariantMap{{QStringLiteral("url"), e->url},
                                {QStringLiteral("fileName"), e->fileName},
                                {QStringLiteral("progress"), e->progress},
                                {QStringLiteral("paused"), e->status == DownloadStatus::paused}});
    }
    return list;
}

QUrl DownloadManager::defaultSaveFolder()
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
}

QString DownloadManager::proposedFileName(const QString &suggestedName, const QString &url)
{
    static const QStringList videoSuffixes{QStringLiteral("mp4"), QStringLiteral("mkv"), QStringLiteral("ts"), QStringLiteral("avi")};
    const QString name = RecordingFileName::safeTitle(suggestedName, QStringLiteral("video_download"));
    if (videoSuffixes.contains(QFileInfo(name).suffix().toLower()))
        return name;
    // path() leaves the query out, so "/a.mkv?id=1.x" still yields mkv.
    const QString fromUrl = QFileInfo(QUrl(url).path()).suffix().toLower();
    return name + QLatin1Char('.') + (videoSuffixes.contains(fromUrl) ? fromUrl : QStringLiteral("mp4"));
}

QString DownloadManager::freePathIn(const QUrl &folder, const QString &fileName)
{
    // The folder dialog asks no question about a file already there: it is kept, never replaced.
    const QDir dir(folder.isLocalFile() ? folder.toLocalFile() : folder.toString());
    // The number goes before the last suffix only: "Film.2020.mp4" becomes "Film.2020 (2).mp4".
    const QFileInfo name(fileName);
    const QString suffix = name.suffix().isEmpty() ? QString() : QLatin1Char('.') + name.suffix();
    QString path = dir.filePath(fileName);
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = dir.filePath(name.completeBaseName() + QStringLiteral(" (%1)").arg(number) + suffix);
    return path;
}

// The result must be the same in a later run, or download() finds no held bytes to continue from.
// A tag of 0x1a2b beside "Film.mp4" gives "Film.mp4.00001a2b.part".
QString DownloadManager::partialPath(const QString &savePath, const QString &url)
{
    // Named after the address (without its credentials), so only the same download continues it.
    const auto tag = quint32(quint64(stableHash64(redactUrl(url))));
    return savePath + QStringLiteral(".%1.part").arg(tag, 8, 16, QLatin1Char('0'));
}

QStringList DownloadManager::urls() const
{
    QStringList list;
    for (const auto &e : m_entries)
        list.append(e->url);
    return list;
}

void DownloadManager::saveVideoDownload(const QString &url, const QString &suggestedName)
{
    if (const Entry *found = entry(url)) {
        if (found->status == DownloadStatus::paused) {
            resume(url);
        } else {
            Q_EMIT showMessage(UiMessage{QStringLiteral("Download"),
                                         QStringLiteral("This file is already downloading in the background.")});
        }
        return;
    }
    // No entry exists until a path is chosen, so a dialog closed without an answer leaves nothing
    // to undo.
    Q_EMIT savePathRequested(url, suggestedName);
}

void DownloadManager::startDownload(const QString &url, const QString &suggestedName, const QString &savePath)
{
    // The URL is looked up again because it may have been started while the save dialog was open.
    if (url.isEmpty() || savePath.isEmpty() || entry(url))
        return;
    // Only the file: form is parsed as a URL; a plain path such as "C:/Film.mp4" would have its
    // drive letter read as a scheme.
    const QString local = savePath.startsWith(QLatin1String("file:")) ? QUrl(savePath).toLocalFile() : savePath;
    // Made absolute so that the comparison with other entries' savePath works on plain text.
    const QString path = QFileInfo(local).absoluteFilePath();
    const bool pathTaken = std::any_of(m_entries.begin(), m_entries.end(), [&path](const auto &e) { return e->savePath == path; });
    if (pathTaken) {
        // Two streams appended to one file would spoil both.
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"),
                                            QStringLiteral("Failed to download video: another download writes to this file")));
        return;
    }
    // The entry has to be in m_entries before download(), which looks it up by URL. If a listener
    // of the signals in between cancels it, download() finds nothing and returns.
    auto created = std::make_unique<Entry>();
    created->url = url;
    created->fileName = suggestedName;
    created->savePath = path;
    created->partialPath = partialPath(path, url);
    m_entries.push_back(std::move(created));
    changed();
    Q_EMIT urlsChanged();
    Q_EMIT progressDialogRequested(url);
    download(url);
}

// Serves a first start and a resume alike; the length of the partial file alone decides where the
// stream continues.
void DownloadManager::download(const QString &url)
{
    Entry *target = entry(url);
    if (!target)
        return;
    // The old recorder closes its file here, before the size is read and a second writer opens it.
    dropRecorder(*target);
    target->status = DownloadStatus::downloading;
    const QFileInfo partial(target->partialPath);
    const qint64 held = partial.exists() ? partial.size() : 0;
    target->recorder = std::make_unique<HttpStreamRecorder>();
    HttpStreamRecorder *recorder = target->recorder.get();
    // Looks the entry up on each call instead of keeping a pointer that forget() could leave
    // dangling. An unknown total (-1) leaves the progress as it was; 250 of 1000 bytes gives 0.25.
    const auto track = [this, url](qint64 written, qint64 total) {
        Entry *current = entry(url);
        if (!current || total <= 0)
            return;
        current->progress = std::clamp(double(written) / double(total), 0.0, 1.0);
        progressChanged();
    };
    // Reading written() shows a resumed download's held part at once: 600 held of 1000 gives 0.6
    // before new data arrives. The raw pointer is good here because the recorder itself is
    // emitting.
    connect(recorder, &HttpStreamRecorder::responded, this, [recorder, track](qint64 total) { track(recorder->written(), total); });
    connect(recorder, &HttpStreamRecorder::progressed, this, track);
    connect(recorder, &HttpStreamRecorder::finished, this,
            [this, url](const StreamOutcome &outcome) { onFinished(url, outcome); });
    changed();
    recorder->start(StreamRequest{QUrl(url), {}, target->partialPath, held});
}

void DownloadManager::onFinished(const QString &url, const StreamOutcome &outcome)
{
    Entry *finished = entry(url);
    // dropRecorder() cancels the recorder, which reports that synchronously; the caller that
    // dropped it already deals with the entry.
    if (!finished || outcome.kind == StreamOutcome::Kind::cancelled)
        return;
    if (outcome.kind == StreamOutcome::Kind::failed) {
        fail(url, outcome.error);
        return;
    }
    QString error;
    if (!putInPlace(*finished, error)) {
        fail(url, error);
        return;
    }
    // Copied first, because forget() destroys the entry that finished points to.
    const QString path = finished->savePath;
    forget(url);
    if (outcome.unverified) {
        Q_EMIT showMessage(UiMessage{QStringLiteral("Downloaded"),
                                     QStringLiteral("Video downloaded to:\n") + path
                                         + QStringLiteral("\nThe server sent no length, so it cannot be told whether the video is complete."),
                                     UiMessage::Kind::warning, std::chrono::seconds(8)});
        return;
    }
    UiMessage done{QStringLiteral("Success"), QStringLiteral("Video downloaded successfully to:\n") + path,
                   UiMessage::Kind::success, std::chrono::seconds(5)};
    Q_EMIT showMessage(done);
}

// Relies on the recorder having closed the partial file before it emitted finished. QFile::rename
// does not overwrite, so the old file has to go first.
bool DownloadManager::putInPlace(const Entry &done, QString &error)
{
    QFile existing(done.savePath);
    if (existing.exists() && !existing.remove()) {
        error = QStringLiteral("Cannot replace %1: %2").arg(done.savePath, existing.errorString());
        return false;
    }
    QFile partial(done.partialPath);
    if (!partial.rename(done.savePath)) {
        error = QStringLiteral("Cannot move the download to %1: %2").arg(done.savePath, partial.errorString());
        return false;
    }
    return true;
}

void DownloadManager::pause(const QString &url)
{
    Entry *target = entry(url);
    // A paused entry has no recorder, so a second pause changes nothing.
    if (!target || !target->recorder)
        return;
    target->status = DownloadStatus::paused;
    dropRecorder(*target);
    changed();
}

void DownloadManager::resume(const QString &url)
{
    const Entry *target = entry(url);
    // The status check keeps a running download from being restarted.
    if (!target || target->savePath.isEmpty() || target->status != DownloadStatus::paused)
        return;
    download(url);
}

void DownloadManager::cancel(const QString &url)
{
    const Entry *target = entry(url);
    if (!target)
        return;
    // Taken before forget(), after which target dangles.
    const QString name = target->fileName.isEmpty() ? QStringLiteral("video.mp4") : target->fileName;
    forget(url);
    Q_EMIT showMessage(UiMessage{QStringLiteral("Cancelled"), QStringLiteral("Download of ") + name + QStringLiteral(" was cancelled."),
                                 UiMessage::Kind::warning});
}

void DownloadManager::fail(const QString &url, const QString &error)
{
    Log::warning(lcRecordings(), downloadsLogTag + QStringLiteral("Failed to download video: ") + error);
    // Forgotten before the message goes out, so a listener that asks about the URL finds it
    // inactive.
    forget(url);
    Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to download video: ") + error));
}

void DownloadManager::forget(const QString &url)
{
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&url](const auto &e) { return e->url == url; });
    if (found == m_entries.end())
        return;
    // Taken out of the list before its recorder is cancelled, so the finished signal sent during
    // the cancel finds no entry. Holding it in gone keeps its strings alive until the last signal
    // is sent.
    std::unique_ptr<Entry> gone = std::move(*found);
    m_entries.erase(found);
    dropRecorder(*gone);
    changed();
    Q_EMIT urlsChanged();
    Q_EMIT downloadEnded(url);
}

void DownloadManager::dropRecorder(Entry &target)
{
    if (!target.recorder)
        return;
    // The member is emptied before cancel(), so a nested call for the same entry returns at once.
    // When cancel() returns, the file is closed.
    std::unique_ptr<HttpStreamRecorder> recorder = std::move(target.recorder);
    recorder->cancel();
    // It may be the one emitting right now.
    recorder.release()->deleteLater();
}

void DownloadManager::progressChanged()
{
    // A running timer is left alone; restarting it at each step would put the signal off for as
    // long as data keeps coming.
    if (!m_progressTimer.isActive())
        m_progressTimer.start();
}

void DownloadManager::changed()
{
    // The signal below also covers any progress step still waiting.
    m_progressTimer.stop();
    Q_EMIT downloadsChanged();
}
