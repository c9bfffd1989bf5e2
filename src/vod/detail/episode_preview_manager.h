#pragma once

#include "core/qml/qml_singleton.h"
#include "player/engine/playback_engine.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

/**
 * @brief The one silent inline preview of an episode, in a player of its own beside the main one.
 * Every request and every stop raises a token; a request that finds it changed after a wait gives
 * up, so only the latest wish plays and no player is left behind. UI thread only.
 */
class EpisodePreviewManager : public QObject
{
    Q_OBJECT
    /** @brief The episode whose preview is loaded; "" when none. */
    Q_PROPERTY(QString currentEpisodeId READ currentEpisodeId NOTIFY currentEpisodeChanged)
    /** @brief The preview's engine, for a video view; null without a preview. */
    Q_PROPERTY(PlaybackEngine *engine READ engine NOTIFY currentEpisodeChanged)

public:
    /** @brief Makes a preview engine that initialize() has not run on yet. */
    using EngineMaker = std::function<std::unique_ptr<PlaybackEngine>()>;

    explicit EpisodePreviewManager(EngineMaker makeEngine, QObject *parent = nullptr);
    ~EpisodePreviewManager() override;

    QCoro::Task<> requestPreview(QString episodeId, qint64 startSecond, QString url);
    QCoro::Task<> stopPreview();
    /** @brief Starts the preview without waiting; previewStarted follows once it plays. */
    Q_INVOKABLE void startPreview(const QString &episodeId, qint64 startSecond, const QString &url);
    Q_INVOKABLE void stop();
    Q_INVOKABLE void seek(double seconds);
    /** @brief Kept between 0 and the duration once the duration is known. */
    Q_INVOKABLE void seekBy(double seconds);
    Q_INVOKABLE double position() const;
    Q_INVOKABLE double duration() const;

    QString currentEpisodeId() const { return m_currentEpisodeId.value_or(QString()); }
    PlaybackEngine *engine() const { return m_engine.get(); }
    /** @brief The engines made and not disposed yet. */
    int livePlayers() const { return m_livePlayers; }

Q_SIGNALS:
    void currentEpisodeChanged();
    void previewStarted(const QString &episodeId);

private:
    QCoro::Task<> releasePlayer();
    void setCurrent(std::optional<QString> episodeId);
    /** @brief Stops and disposes an engine that nobody wants. */
    void discard(const std::shared_ptr<PlaybackEngine> &engine);

    EngineMaker m_makeEngine;
    /** @brief Shared with a request that waits on it, so a disposed engine still answers (with an error). */
    std::shared_ptr<PlaybackEngine> m_engine;
    std::optional<QString> m_currentEpisodeId;
    std::optional<QString> m_requestedEpisodeId;
    quint64 m_requestToken{0};
    int m_livePlayers{0};
};

ZELTO_QML_SINGLETON(EpisodePreviewManager)
