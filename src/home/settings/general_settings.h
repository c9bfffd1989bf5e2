#pragma once

#include <QCoroTask>
#include <QObject>
#include <QUrl>

class SettingsEdits;
class SettingsStore;
struct SettingsValues;

/**
 * @brief The page's stored choices that the player reads when it next needs them: the stream
 * format, the dashboard's rows, decoding, playback, the guide's time shift and the recordings
 * folder. Each change shows at once and is stored the moment it is made. UI thread only; the
 * references must outlive the object.
 */
class GeneralSettings : public QObject
{
    Q_OBJECT

public:
    GeneralSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                    QObject *parent = nullptr);

    void setStreamFormat(const QString &format);
    void setShowContinueWatching(bool on);
    void setShowRecommendations(bool on);
    void setHardwareDecoding(bool on);
    void setAutoPlayNext(bool on);
    void setSmartPreviewResume(bool on);
    /** @brief Whole hours, clamped to -12..12. */
    void setEpgTimeShift(int hours);
    void setTmdbEnabled(bool on);
    /** @brief A folder the dialog gave; anything but a local folder is logged and changes nothing. */
    void chooseRecordingFolder(const QUrl &folder);

Q_SIGNALS:
    void changed();

private:
    /** @brief Shows @p value in @p field and stores it under @p key, a change report of which is ours. */
    template <class T, class Stored>
    void change(const char *field, T SettingsValues::*member, T value, const QString &key,
                QCoro::Task<> (SettingsStore::*save)(Stored) const);

    SettingsValues &m_values;
    SettingsEdits &m_edits;
    SettingsStore &m_store;
};
