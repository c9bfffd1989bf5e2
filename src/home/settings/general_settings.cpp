/*
 * Applies a choice made on the settings page to the shared values, tells the page, and stores it.
 * The secure settings all run through the change template, to which each setter passes its field
 * name, value member, key and save method. The recordings folder takes its own path, because it is
 * checked first and saved by a plain call instead of a task.
 */
#include "home/settings/general_settings.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/secure_storage_keys.h"
#include "home/home_log.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_store.h"
#include "home/settings/settings_values.h"

#include <algorithm>

GeneralSettings::GeneralSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                                 QObject *parent)
    : QObject(parent), m_values(values), m_edits(edits), m_store(store)
{
}

// T is the type of the value member, while Stored is deduced apart from it, so a save method may
// take its argument by value or by const reference. All four arguments after the field name must
// belong to the same setting: the compiler checks the types, but two bool settings mixed up would
// still compile.
template <class T, class Stored>
void GeneralSettings::change(const char *field, T SettingsValues::*member, T value, const QString &key,
                             QCoro::Task<> (SettingsStore::*save)(Stored) const)
{
    m_edits.touch(field);
    m_values.*member = value;
    // Listeners redraw from the shared values, so the new value has to be in place before this.
    Q_EMIT changed();
    // The own write is announced before the save starts, so that its change report is not taken
    // for someone else's.
    m_edits.expectOwnWrite(key);
    Async::fireAndForget((m_store.*save)(value));
}

void GeneralSettings::setStreamFormat(const QString &format)
{
    change("streamFormat", &SettingsValues::streamFormat, format, SecureKeys::streamFormat,
           &SettingsStore::saveStreamFormat);
}

void GeneralSettings::setShowContinueWatching(bool on)
{
    change("showContinueWatching", &SettingsValues::showContinueWatching, on,
           SecureKeys::showContinueWatching, &SettingsStore::saveShowContinueWatching);
}

void GeneralSettings::setShowRecommendations(bool on)
{
    change("showRecommendations", &SettingsValues::showRecommendations, on, SecureKeys::showRecommendations,
           &SettingsStore::saveShowRecommendations);
}

void GeneralSettings::setHardwareDecoding(bool on)
{
    change("hardwareDecoding", &SettingsValues::hardwareDecoding, on, SecureKeys::hardwareDecoding,
           &SettingsStore::saveHardwareDecoding);
}

void GeneralSettings::setAutoPlayNext(bool on)
{
    change("autoPlayNext", &SettingsValues::autoPlayNext, on, SecureKeys::autoPlayNext,
           &SettingsStore::saveAutoPlayNext);
}

void GeneralSettings::setSmartPreviewResume(bool on)
{
    change("smartPreviewResume", &SettingsValues::smartPreviewResume, on, SecureKeys::smartPreviewResume,
           &SettingsStore::saveSmartPreviewResume);
}

void GeneralSettings::setEpgTimeShift(int hours)
{
    // Clamped before the call, so the value shown and the value stored are the same: 15 becomes 12
    // and -20 becomes -12.
    change("epgTimeShift", &SettingsValues::epgTimeShift, std::clamp(hours, -12, 12),
           SecureKeys::epgTimeShift, &SettingsStore::saveEpgTimeShift);
}

void GeneralSettings::setTmdbEnabled(bool on)
{
    change("tmdbEnabled", &SettingsValues::tmdbEnabled, on, SecureKeys::tmdbEnabled,
           &SettingsStore::saveTmdbEnabled);
}

void GeneralSettings::chooseRecordingFolder(const QUrl &folder)
{
    // Checked before anything is touched, because toLocalFile() gives an empty path for a URL that
    // is not a local file, and that would replace the folder in use.
    if (!folder.isLocalFile()) {
        Log::warning(
            lcHome(),
            QStringLiteral("[SettingsScreen] The folder dialog gave no local folder; nothing changes"));
        return;
    }
    m_edits.touch("recordingPath");
    m_values.recordingPath = folder.toLocalFile();
    Q_EMIT changed();
    m_store.saveRecordingPath(m_values.recordingPath);
}
