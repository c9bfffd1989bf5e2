/*
 * Draws mpv's video into a Qt framebuffer through mpv's OpenGL render API. synchronize() picks up
 * the item's mpv handle, createFramebufferObject() builds the render context for it, and render()
 * draws with that context. mpv's update callback goes the other way: through the shared
 * MpvFrameRequest it queues an update of the item, which leads to the next render().
 */
#include "player/engine/mpv_video_renderer.h"

#include "player/engine/mpv_video_item.h"
#include "player/player_log.h"

#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickItem>
#include <QQuickOpenGLUtils>

#include <mpv/render_gl.h>

namespace {
void *procAddress(void *, const char *name)
{
    // Without a current context no function can be looked up, so mpv gets null.
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}
} // namespace

void MpvFrameRequest::request()
{
    // The lock is held while the update is posted, so detach() in the item's destructor waits
    // until the pointer is no longer in use.
    const std::lock_guard lock(m_mutex);
    if (m_item)
        QMetaObject::invokeMethod(m_item, &QQuickItem::update, Qt::QueuedConnection);
}

void MpvFrameRequest::detach()
{
    const std::lock_guard lock(m_mutex);
    m_item = nullptr;
}

MpvVideoRenderer::MpvVideoRenderer(std::shared_ptr<MpvFrameRequest> frameRequest)
    : m_frameRequest(std::move(frameRequest))
{
}

MpvVideoRenderer::~MpvVideoRenderer()
{
    freeContext();
}

void MpvVideoRenderer::synchronize(QQuickFramebufferObject *item)
{
    const std::shared_ptr<mpv_handle> handle = static_cast<MpvVideoItem *>(item)->engineHandle();
    if (handle == m_handle)
        return;
    // The old context goes first, while m_handle still keeps its mpv core alive.
    freeContext();
    m_handle = handle;
    // The context is made with the next framebuffer.
    invalidateFramebufferObject();
}

QOpenGLFramebufferObject *MpvVideoRenderer::createFramebufferObject(const QSize &size)
{
    // Also runs when the item is resized; an existing context is then kept.
    if (!m_context && m_handle)
        createContext();
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    return new QOpenGLFramebufferObject(size, format);
}

void MpvVideoRenderer::createContext()
{
    mpv_opengl_init_params glParams{&procAddress, nullptr};
    // No MPV_RENDER_PARAM_ADVANCED_CONTROL: without an update() call per callback it draws one frame only.
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &glParams},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    if (mpv_render_context_create(&m_context, m_handle.get(), params) < 0) {
        Log::warning(lcPlayer(),
                     QStringLiteral("[MpvVideoRenderer] render context not created (is vo=libmpv set?)"));
        // Left null, so render() draws nothing and the next framebuffer tries again.
        m_context = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(m_context, &MpvVideoRenderer::onUpdate, this);
}

void MpvVideoRenderer::freeContext()
{
    if (m_context)
        mpv_render_context_free(m_context);
    m_context = nullptr;
}

// Runs on an mpv thread.
void MpvVideoRenderer::onUpdate(void *renderer)
{
    static_cast<MpvVideoRenderer *>(renderer)->m_frameRequest->request();
}

void MpvVideoRenderer::render()
{
    if (!m_context)
        return;
    QOpenGLFramebufferObject *target = framebufferObject();
    mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
    int flipY = 0;
    mpv_render_param params[]{
        {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
        {MPV_RENDER_PARAM_FLIP_Y, &flipY},
        {MPV_RENDER_PARAM_INVALID, nullptr},
    };
    mpv_render_context_render(m_context, params);
    // mpv changes OpenGL state the scene graph depends on, so it is reset before Qt goes on
    // drawing.
    QQuickOpenGLUtils::resetOpenGLState();
}
