/*
 * Ties an engine to a Quick scene item. Engine signals schedule an update, and in the
 * synchronization that follows the renderer asks engineHandle() for the current mpv core. The
 * frame request is shared with the renderer, which may outlive the item.
 */
#include "player/engine/mpv_video_item.h"

#include "player/engine/mpv_playback_engine.h"
#include "player/engine/mpv_video_renderer.h"

MpvVideoItem::MpvVideoItem(QQuickItem *parent)
    : QQuickFramebufferObject(parent), m_frameRequest(std::make_shared<MpvFrameRequest>(this))
{
    // mpv draws top-down into the framebuffer.
    setMirrorVertically(true);
}

MpvVideoItem::~MpvVideoItem()
{
    // A late frame request from mpv finds no item from here on and does nothing.
    m_frameRequest->detach();
}

void MpvVideoItem::setEngine(PlaybackEngine *engine)
{
    if (engine == m_engine)
        return;
    if (m_engine)
        disconnect(m_engine, nullptr, this, nullptr);
    m_engine = engine;
    // The player appears with initialize() and may change with each stream: look again then.
    if (m_engine) {
        connect(m_engine, &PlaybackEngine::stateChanged, this, &QQuickItem::update);
        connect(m_engine, &PlaybackEngine::videoSizeChanged, this, &QQuickItem::update);
    }
    Q_EMIT engineChanged();
    update();
}

QQuickFramebufferObject::Renderer *MpvVideoItem::createRenderer() const
{
    return new MpvVideoRenderer(m_frameRequest);
}

std::shared_ptr<mpv_handle> MpvVideoItem::engineHandle() const
{
    const auto *engine = qobject_cast<const MpvPlaybackEngine *>(m_engine.data());
    // Null when the engine is gone or is of another type.
    return engine ? engine->handle() : nullptr;
}
