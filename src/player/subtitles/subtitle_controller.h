#pragma once

#include "core/navigation/ui_message.h"
#include "core/result.h"
#include "player/subtitles/online_subtitle_source.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class PlaybackEngine;
class Preferences;

/** @brief The look values updateSubtitleStyle changes; absent ones stay as they are. */
struct SubtitleStyleChange
{
    std::optional<double> fontSize{};
    std::optional<quint32> color{};
    std::optional<quint32> backgroundColor{};
    std::optional<double> delay{};
};

/**
 * @brief The subtitle state of a player: the applied external file, on/off, delay and the look,
 * which is kept in the preferences. The engine decodes the selected track with its own drawing
 * off; views draw subtitleText with this look. UI thread only.
 */
class SubtitleController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of a player controller")
    /** @brief File of the applied subtitle; empty when none. */
    Q_PROPERTY(QString currentSubtitlePath READ currentSubtitlePath NOTIFY currentSubtitlePathChanged)
    /** @brief Seconds the subtitle lines are shifted by. */
    Q_PROPERTY(double subtitleDelay READ subtitleDelay NOTIFY subtitleDelayChanged)
    Q_PROPERTY(bool subtitlesEnabled READ subtitlesEnabled NOTIFY subtitlesEnabledChanged)
    /** @brief Logical pixels, 16..72. */
    Q_PROPERTY(double subtitleFontSize READ subtitleFontSize NOTIFY subtitleFontSizeChanged)
    /** @brief 32-bit ARGB. */
    Q_PROPERTY(quint32 subtitleColor READ subtitleColor NOTIFY subtitleColorChanged)
    /** @brief 32-bit ARGB; 0 is fully transparent. */
    Q_PROPERTY(quint32 subtitleBackgroundColor READ subtitleBackgroundColor NOTIFY subtitleBackgroundColorChanged)
    /** @brief A file was applied successfully. */
    Q_PROPERTY(bool isSubtitleLoaded READ isSubtitleLoaded NOTIFY isSubtitleLoadedChanged)
    /** @brief downloadOnlineSubtitle is running (the application's player; the external one sets isSubtitleBusy). */
    Q_PROPERTY(bool isDownloadingSubtitle READ isDownloadingSubtitle NOTIFY isDownloadingSubtitleChanged)
    /** @brief Set by the subtitle sheets while they pick a file or search. */
    Q_PROPERTY(bool isSubtitleBusy READ isSubtitleBusy WRITE setSubtitleBusy NOTIFY isSubtitleBusyChanged)
    /** @brief Language code of the online subtitle search. */
    Q_PROPERTY(QString subtitleSearchLanguage READ subtitleSearchLanguage WRITE setSubtitleSearchLanguage NOTIFY
                   subtitleSearchLanguageChanged)
    /** @brief The query of the online search; it stays between openings of the search dialog. */
    Q_PROPERTY(QString subtitleSearchQuery MEMBER m_subtitleSearchQuery NOTIFY subtitleSearchQueryChanged)
    /** @brief The engine's current subtitle text, which the views draw. */
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)

public:
    /** @brief Who downloads: the application's player flags isDownloadingSubtitle, the external one isSubtitleBusy. */
    enum class Owner { player, externalPlayer };

    /** @brief Both must outlive the controller. */
    SubtitleController(PlaybackEngine &engine, Preferences &preferences, QObject *parent = nullptr,
                       Owner owner = Owner::player);

    /** @brief Where downloadOnlineSubtitle fetches from; without one every download fails. It must outlive the controller. */
    void setOnlineSubtitleSource(OnlineSubtitleSource *source) { m_onlineSource = source; }

    QString currentSubtitlePath() const { return m_currentSubtitlePath; }
    double subtitleDelay() const { return m_subtitleDelay; }
    bool subtitlesEnabled() const { return m_subtitlesEnabled; }
    double subtitleFontSize() const { return m_subtitleFontSize; }
    quint32 subtitleColor() const { return m_subtitleColor; }
    quint32 subtitleBackgroundColor() const { return m_subtitleBackgroundColor; }
    bool isSubtitleLoaded() const { return m_isSubtitleLoaded; }
    bool isDownloadingSubtitle() const { return m_isDownloadingSubtitle; }
    bool isSubtitleBusy() const { return m_isSubtitleBusy; }
    void setSubtitleBusy(bool busy);
    QString subtitleSearchLanguage() const { return m_subtitleSearchLanguage; }
    void setSubtitleSearchLanguage(const QString &language);
    QString subtitleText() const;

    /** @brief Reads the stored look; applies nothing to the engine. */
    Q_INVOKABLE void loadSubtitleStyle();
    /** @brief Applies a .srt or .vtt file as the external subtitle track; failures end in a snackbar. */
    Q_INVOKABLE void loadSubtitleFile(const QString &path);
    /** @brief Downloads a result of the online search and applies it; the outcome is shown as a snackbar. */
    QCoro::Task<> downloadOnlineSubtitle(QString fileId, QString fileName, std::optional<QString> downloadUrl = {});
    /** @brief For QML; an empty @p downloadUrl counts as none. */
    Q_INVOKABLE QCoro::QmlTask downloadOnlineSubtitle(const QString &fileId, const QString &fileName,
                                                      const QString &downloadUrl);
    void updateSubtitleStyle(const SubtitleStyleChange &change);
    /** @brief For QML: any of "fontSize", "color", "backgroundColor", "delay". */
    Q_INVOKABLE void updateSubtitleStyle(const QVariantMap &change);
    Q_INVOKABLE void setSubtitleDelay(double seconds);
    Q_INVOKABLE void toggleSubtitles();
    Q_INVOKABLE static bool isSupportedSubtitleFile(const QString &path);

    static constexpr double minimumFontSize = 16.0;
    static constexpr double maximumFontSize = 72.0;

Q_SIGNALS:
    /** @brief For the snackbar of the application root. */
    void showMessage(const UiMessage &message);
    void currentSubtitlePathChanged();
    void subtitleDelayChanged();
    void subtitlesEnabledChanged();
    void subtitleFontSizeChanged();
    void subtitleColorChanged();
    void subtitleBackgroundColorChanged();
    void isSubtitleLoadedChanged();
    void isDownloadingSubtitleChanged();
    void isSubtitleBusyChanged();
    void subtitleSearchQueryChanged();
    void subtitleSearchLanguageChanged();
    void subtitleTextChanged();

private:
    /** @brief Selects the current file again with the current delay; "cached" keeps it one track. */
    Result<void> selectCurrentFile();
    void setCurrentSubtitlePath(const QString &path);
    void setSubtitlesEnabled(bool enabled);
    void setSubtitleLoaded(bool loaded);
    void setDownloading(bool downloading);
    void setSubtitleDelayValue(double seconds);
    void setFontSize(double size);
    void setColor(quint32 color);
    void setBackgroundColor(quint32 color);

    PlaybackEngine &m_engine;
    Preferences &m_preferences;
    Owner m_owner;
    OnlineSubtitleSource *m_onlineSource{nullptr};
    QString m_currentSubtitlePath;
    double m_subtitleDelay{0.0};
    bool m_subtitlesEnabled{false};
    double m_subtitleFontSize{38.0};
    quint32 m_subtitleColor{0xFFFFFFFF};
    quint32 m_subtitleBackgroundColor{0};
    bool m_isSubtitleLoaded{false};
    bool m_isDownloadingSubtitle{false};
    bool m_isSubtitleBusy{false};
    QString m_subtitleSearchLanguage{QStringLiteral("ar")};
    QString m_subtitleSearchQuery;
};
