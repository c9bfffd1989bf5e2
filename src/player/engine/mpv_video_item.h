#pragma once

#include "player/engine/playback_engine.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

struct mpv_handle;
class MpvFrameRequest;

/**
 * @brief Draws the video of an engine; nothing else. Needs the OpenGL scene graph and an engine
 * made with the "libmpv" video output.
 */
class MpvVideoItem : public QQuickFramebufferObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PlaybackEngine *engine READ engine WRITE setEngine NOTIFY engineChanged)

public:
    explicit MpvVideoItem(QQuickItem *parent = nullptr);
    ~MpvVideoItem() override;

    PlaybackEngine *engine() const { return m_engine; }
    void setEngine(PlaybackEngine *engine);

    Renderer *createRenderer() const override;
    /** @brief Called by the renderer while the GUI thread is blocked. */
    std::shared_ptr<mpv_handle> engineHandle() const;

Q_SIGNALS:
    void engineChanged();

private:
    QPointer<PlaybackEngine> m_engine;
    std::shared_ptr<MpvFrameRequest> m_frameRequest;
};
