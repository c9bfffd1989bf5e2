/*
 * Keeps a player's subtitle state and passes it on to the playback engine, the preferences and the
 * views. A file arrives directly or through a download, and both ways meet in loadSubtitleFile,
 * which selects it in the engine and undoes the state if that fails. Style changes go through
 * updateSubtitleStyle, which stores them; only the delay also reaches the engine. Toggling and
 * delay changes select the current file again through selectCurrentFile. The private setters are
 * the common end of these paths and signal only real changes.
 */
#include "player/subtitles/subtitle_controller.h"

#include "core/storage/preferences.h"
#include "player/engine/playback_engine.h"
#include "player/player_log.h"

#include <QPointer>

#include <algorithm>

namespace {
namespace Keys {
const QString fontSize = QStringLiteral("subtitleFontSize");
// Read only when the newer size key has no value, but written together with it, so both keys hold
// the same size after a change.
const QString legacySize = QStringLiteral("subtitle_size");
const QString color = QStringLiteral("subtitleColor");
const QString backgroundColor = QStringLiteral("subtitleBackgroundColor");
const QString delay = QStringLiteral("subtitleDelay");
} // namespace Keys

const QString subtitlesLogTag = QStringLiteral("[SubtitleController] ");

double clampedFontSize(double size)
{
    // 10 becomes 16, 100 becomes 72, and 38 stays as it is.
    return std::clamp(size, SubtitleController::minimumFontSize, SubtitleController::maximumFontSize);
}

// Stored colours may have been written as signed 32-bit values; only the low 32 bits are ARGB.
quint32 argbOf(qint64 stored)
{
    // A stored -1 becomes 0xFFFFFFFF, and -16777216 becomes 0xFF000000.
    return quint32(quint64(stored) & 0xFFFFFFFFu);
}
} // namespace

SubtitleController::SubtitleController(PlaybackEngine &engine, Preferences &preferences, QObject *parent, Owner owner)
    : QObject(parent), m_engine(engine), m_preferences(preferences), m_owner(owner)
{
    // The text is not copied here: the engine's signal is passed on, and subtitleText reads the
    // engine when a view asks.
    connect(&m_engine, &PlaybackEngine::subtitleTextChanged, this, &SubtitleController::subtitleTextChanged);
}

QString SubtitleController::subtitleText() const
{
    return m_engine.subtitleText();
}

void SubtitleController::loadSubtitleStyle()
{
    std::optional<double> size = m_preferences.getDouble(Keys::fontSize);
    if (!size)
        size = m_preferences.getDouble(Keys::legacySize);
    // A stored size may lie outside the range, so it is clamped on reading too; the corrected
    // value is not written back.
    setFontSize(clampedFontSize(size.value_or(38.0)));
    setColor(argbOf(m_preferences.getInt(Keys::color).value_or(0xFFFFFFFF)));
    setBackgroundColor(argbOf(m_preferences.getInt(Keys::backgroundColor).value_or(0)));
    // The engine gets this delay when a file is next loaded or selected again.
    setSubtitleDelayValue(m_preferences.getDouble(Keys::delay).value_or(0.0));
}

bool SubtitleController::isSupportedSubtitleFile(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Only the text after the last dot counts, in any case: "Film.en.SRT" gives "srt". A path
    // without a dot is compared as a whole.
    const QString extension = (dot < 0 ? path : path.mid(dot + 1)).toLower();
    return extension == QLatin1String("srt") || extension == QLatin1String("vtt");
}

void SubtitleController::loadSubtitleFile(const QString &path)
{
    if (!isSupportedSubtitleFile(path)) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Invalid subtitle file format")));
        return;
    }
    // The path and the enabled flag are set before the engine is asked, so views may briefly see
    // them even when the load then fails.
    setCurrentSubtitlePath(path);
    setSubtitlesEnabled(true);
    const Result<void> selected = [&] {
        const Result<void> result = m_engine.selectExternalSubtitle(path);
        // Runs whether or not the selection worked, because the views draw the text themselves;
        // the selection's own result is kept for the check below.
        m_engine.hideNativeSubtitles();
        return result;
    }();
    if (!selected) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to load subtitle: ") + selected.error()));
        Log::warning(lcPlayer(), subtitlesLogTag + QStringLiteral("Subtitle load error: ") + selected.error());
        // A failed load clears the state and does not bring back the file that was applied before.
        setCurrentSubtitlePath({});
        setSubtitlesEnabled(false);
        setSubtitleLoaded(false);
        return;
    }
    m_engine.setProperty(QStringLiteral("sub-delay"), m_subtitleDelay);
    setSubtitleLoaded(true);
}

QCoro::Task<> SubtitleController::downloadOnlineSubtitle(QString fileId, QString fileName, std::optional<QString> downloadUrl)
{
    // The parameters are taken by value because the coroutine may still need them after the
    // caller's own strings are gone.
    const bool external = m_owner == Owner::externalPlayer;
    const QString errorTitle = external ? QStringLiteral("❌ Error") : QStringLiteral("Error");
    const QString successTitle = external ? QStringLiteral("✅ Success") : QStringLiteral("Success");
    setDownloading(true);
    // The controller can be destroyed while the download is awaited. The pointer then turns null,
    // and no member may be touched before it has been checked.
    const QPointer self(this);
    std::optional<QString> path;
    // Without a source the path stays empty, so the call ends in the same message as a failed
    // download.
    if (m_onlineSource)
        path = co_await m_onlineSource->downloadSubtitle(std::move(downloadUrl), std::move(fileId), std::move(fileName));
    if (!self)
        co_return;
    if (!path) {
        Q_EMIT showMessage(UiMessage::error(errorTitle, QStringLiteral("Failed to download subtitle")));
    } else {
        loadSubtitleFile(*path);
        // loadSubtitleFile returns nothing, so its outcome is read from the state. When it failed
        // it has already shown its own error, and no success message follows.
        if (m_isSubtitleLoaded && m_currentSubtitlePath == *path)
            Q_EMIT showMessage(UiMessage{successTitle, QStringLiteral("Subtitle downloaded and applied"), UiMessage::Kind::success});
    }
    // Cleared only after the file has been applied, so the flag covers the load as well as the
    // download.
    setDownloading(false);
}

QCoro::QmlTask SubtitleController::downloadOnlineSubtitle(const QString &fileId, const QString &fileName,
                                                          const QString &downloadUrl)
{
    return downloadOnlineSubtitle(fileId, fileName, downloadUrl.isEmpty() ? std::nullopt : std::optional(downloadUrl));
}

void SubtitleController::updateSubtitleStyle(const SubtitleStyleChange &change)
{
    if (change.fontSize) {
        setFontSize(clampedFontSize(*change.fontSize));
        // The member is stored, not the requested value: a request for 80 is saved as 72 under
        // both keys.
        m_preferences.setDouble(Keys::fontSize, m_subtitleFontSize);
        m_preferences.setDouble(Keys::legacySize, m_subtitleFontSize);
    }
    if (change.color) {
        setColor(*change.color);
        m_preferences.setInt(Keys::color, m_subtitleColor);
    }
    if (change.backgroundColor) {
        setBackgroundColor(*change.backgroundColor);
        m_preferences.setInt(Keys::backgroundColor, m_subtitleBackgroundColor);
    }
    if (change.delay) {
        setSubtitleDelayValue(*change.delay);
        m_preferences.setDouble(Keys::delay, m_subtitleDelay);
        // The value is already set, so this call emits no second change signal; it is here to
        // select the current file again with the new delay. Called on its own, setSubtitleDelay
        // does not write the preference.
        setSubtitleDelay(*change.delay);
    }
}

void SubtitleController::updateSubtitleStyle(const QVariantMap &change)
{
    // Only keys present in the map are filled in. A present value that cannot be converted counts
    // as 0, which for the font size ends at 16.
    SubtitleStyleChange typed;
    if (change.contains(QStringLiteral("fontSize")))
        typed.fontSize = change.value(QStringLiteral("fontSize")).toDouble();
    // Read as 64 bits because an opaque colour such as 0xFFFFFFFF does not fit a signed 32-bit
    // integer.
    if (change.contains(QStringLiteral("color")))
        typed.color = argbOf(change.value(QStringLiteral("color")).toLongLong());
    if (change.contains(QStringLiteral("backgroundColor")))
        typed.backgroundColor = argbOf(change.value(QStringLiteral("backgroundColor")).toLongLong());
    if (change.contains(QStringLiteral("delay")))
        typed.delay = change.value(QStringLiteral("delay")).toDouble();
    updateSubtitleStyle(typed);
}

void SubtitleController::setSubtitleDelay(double seconds)
{
    setSubtitleDelayValue(seconds);
    // With subtitles off or no file the delay is only remembered; selectCurrentFile hands it over
    // when they are switched on again.
    if (!m_subtitlesEnabled || m_currentSubtitlePath.isEmpty())
        return;
    // A failure here is only reported: the new delay, the path and the enabled flag stay, unlike
    // after a failed load.
    if (const Result<void> selected = selectCurrentFile(); !selected) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to adjust subtitle delay: ") + selected.error()));
        Log::warning(lcPlayer(),
                     subtitlesLogTag + QStringLiteral("Subtitle delay adjustment error: ") + selected.error());
    }
}

void SubtitleController::toggleSubtitles()
{
    // The flag flips first and the branches below read the new value. It stays flipped when the
    // engine call fails.
    setSubtitlesEnabled(!m_subtitlesEnabled);
    Result<void> outcome = Result<void>::success();
    // Switching on without a file leaves outcome at success, so the user gets the information
    // message and no error.
    if (!m_subtitlesEnabled)
        outcome = m_engine.selectNoSubtitle();
    else if (m_currentSubtitlePath.isEmpty())
        Q_EMIT showMessage(UiMessage{QStringLiteral("Info"), QStringLiteral("No subtitle loaded to enable")});
    else
        outcome = selectCurrentFile();
    Log::info(lcPlayer(), subtitlesLogTag + QStringLiteral("Subtitles toggled: ") +
                              (m_subtitlesEnabled ? QStringLiteral("true") : QStringLiteral("false")));
    if (!outcome) {
        Q_EMIT showMessage(UiMessage::error(QStringLiteral("Error"), QStringLiteral("Failed to toggle subtitles: ") + outcome.error()));
        Log::warning(lcPlayer(), subtitlesLogTag + QStringLiteral("Subtitles toggle error: ") + outcome.error());
    }
}

Result<void> SubtitleController::selectCurrentFile()
{
    // The views draw the engine's subtitle text, so the delay is the engine's own sub-delay.
    m_engine.setProperty(QStringLiteral("sub-delay"), m_subtitleDelay);
    const Result<void> selected = m_engine.selectExternalSubtitle(m_currentSubtitlePath);
    m_engine.hideNativeSubtitles();
    return selected;
}

void SubtitleController::setSubtitleBusy(bool busy)
{
    // Signalling only on a real change keeps bindings from being evaluated again for nothing; the
    // setters below follow the same rule.
    if (busy == m_isSubtitleBusy)
        return;
    m_isSubtitleBusy = busy;
    Q_EMIT isSubtitleBusyChanged();
}

void SubtitleController::setSubtitleSearchLanguage(const QString &language)
{
    if (language == m_subtitleSearchLanguage)
        return;
    m_subtitleSearchLanguage = language;
    Q_EMIT subtitleSearchLanguageChanged();
}

void SubtitleController::setDownloading(bool downloading)
{
    // For the external player a download shares the busy flag with the subtitle sheets, so its end
    // clears the flag whoever set it.
    if (m_owner == Owner::externalPlayer) {
        setSubtitleBusy(downloading);
        return;
    }
    if (downloading == m_isDownloadingSubtitle)
        return;
    m_isDownloadingSubtitle = downloading;
    Q_EMIT isDownloadingSubtitleChanged();
}

void SubtitleController::setCurrentSubtitlePath(const QString &path)
{
    if (path == m_currentSubtitlePath)
        return;
    m_currentSubtitlePath = path;
    Q_EMIT currentSubtitlePathChanged();
}

void SubtitleController::setSubtitlesEnabled(bool enabled)
{
    if (enabled == m_subtitlesEnabled)
        return;
    m_subtitlesEnabled = enabled;
    Q_EMIT subtitlesEnabledChanged();
}

void SubtitleController::setSubtitleLoaded(bool loaded)
{
    if (loaded == m_isSubtitleLoaded)
        return;
    m_isSubtitleLoaded = loaded;
    Q_EMIT isSubtitleLoadedChanged();
}

void SubtitleController::setSubtitleDelayValue(double seconds)
{
    // Changes the value and signals only; storing it and passing it to the engine are left to the
    // callers.
    if (seconds == m_subtitleDelay)
        return;
    m_subtitleDelay = seconds;
    Q_EMIT subtitleDelayChanged();
}

void SubtitleController::setFontSize(double size)
{
    // No range check is made here, so callers have to pass the size through clampedFontSize first.
    if (size == m_subtitleFontSize)
        return;
    m_subtitleFontSize = size;
    Q_EMIT subtitleFontSizeChanged();
}

void SubtitleController::setColor(quint32 color)
{
    if (color == m_subtitleColor)
        return;
    m_subtitleColor = color;
    Q_EMIT subtitleColorChanged();
}

void SubtitleController::setBackgroundColor(quint32 color)
{
    // The initial value is 0, so loading a style without a stored background into a new controller
    // emits nothing.
    if (color == m_subtitleBackgroundColor)
        return;
    m_subtitleBackgroundColor = color;
    Q_EMIT subtitleBackgroundColorChanged();
}
