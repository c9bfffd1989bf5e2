#pragma once

#include <QQuickFramebufferObject>

#include <mpv/render.h>

#include <memory>
#include <mutex>

struct mpv_handle;
class QQuickItem;

/**
 * @brief Where the render context asks for a new frame: the item, guarded so an mpv thread never
 * reaches an item that is being destroyed.
 */
class MpvFrameRequest
{
public:
    explicit MpvFrameRequest(QQuickItem *item) : m_item(item) {}
    /** @brief Any thread: queues update() on the item while it exists. */
    void request();
    /** @brief GUI thread, from the item's destructor. */
    void detach();

private:
    std::mutex m_mutex;
    QQuickItem *m_item{nullptr};
};

/**
 * @brief Owns the mpv render context on the render thread and draws each frame into the item's
 * framebuffer. The context exists from the first framebuffer until the renderer or the engine goes.
 */
class MpvVideoRenderer : public QQuickFramebufferObject::Renderer
{
public:
    explicit MpvVideoRenderer(std::shared_ptr<MpvFrameRequest> frameRequest);
    ~MpvVideoRenderer() override;

    QOpenGLFramebufferObject *createFramebufferObject(const QSize &size) override;
    void synchronize(QQuickFramebufferObject *item) override;
    void render() override;

private:
    static void onUpdate(void *renderer);
    void createContext();
    void freeContext();

    std::shared_ptr<MpvFrameRequest> m_frameRequest;
    std::shared_ptr<mpv_handle> m_handle;
    mpv_render_context *m_context{nullptr};
};
