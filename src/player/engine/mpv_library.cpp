// libmpv and the many libraries it pulls in are loaded on the first call, not by the dynamic linker at
// launch, where linking them delays the first frame. The functions the engine uses are defined here
// and forward to the loaded library.
#include "player/player_log.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <dlfcn.h>

#include <optional>

namespace {
// Holds one pointer per libmpv function that the forwarders below call. Taking each type with
// decltype from the mpv headers keeps the pointers in step with the declared signatures; the
// operand is not evaluated, so it creates no link-time reference to the library. A function added
// to the engine needs a field here, a line in load() and a forwarder.
struct MpvLibrary
{
    decltype(&mpv_create) create{nullptr};
    decltype(&mpv_initialize) initialize{nullptr};
    decltype(&mpv_terminate_destroy) terminateDestroy{nullptr};
    decltype(&mpv_error_string) errorString{nullptr};
    decltype(&mpv_free) free{nullptr};
    decltype(&mpv_free_node_contents) freeNodeContents{nullptr};
    decltype(&mpv_set_option_string) setOptionString{nullptr};
    decltype(&mpv_set_property) setProperty{nullptr};
    decltype(&mpv_get_property) getProperty{nullptr};
    decltype(&mpv_get_property_string) getPropertyString{nullptr};
    decltype(&mpv_observe_property) observeProperty{nullptr};
    decltype(&mpv_command_node) commandNode{nullptr};
    decltype(&mpv_request_log_messages) requestLogMessages{nullptr};
    decltype(&mpv_set_wakeup_callback) setWakeupCallback{nullptr};
    decltype(&mpv_wait_event) waitEvent{nullptr};
    decltype(&mpv_render_context_create) renderContextCreate{nullptr};
    decltype(&mpv_render_context_free) renderContextFree{nullptr};
    decltype(&mpv_render_context_render) renderContextRender{nullptr};
    decltype(&mpv_render_context_set_update_callback) renderContextSetUpdateCallback{nullptr};
};

// Fills one field and tells whether the symbol was found, so that load() can chain the lookups.
// The target type is deduced from the field, which means the compiler cannot notice a name that
// belongs to another function: field and string must be kept paired by hand.
template <class Function>
bool resolve(void *handle, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

std::optional<MpvLibrary> load()
{
    // RTLD_NOW binds the library's undefined functions here, so a broken dependency shows up as a
    // failed load and not in the middle of playback. RTLD_LOCAL keeps its symbols out of the
    // lookup for libraries loaded later.
    void *handle = dlopen("libmpv.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        Log::warning(lcPlayer(), QStringLiteral("[MpvLibrary] libmpv cannot be loaded: ") + QString::fromLocal8Bit(dlerror()));
        return std::nullopt;
    }
    MpvLibrary library;
    // The && chain stops at the first missing symbol, which leaves dlerror() describing that one.
    // If mpv_wait_event were absent, the four render lookups after it would not run and the
    // warning would name mpv_wait_event.
    const bool complete = resolve(handle, library.create, "mpv_create") &&
                          resolve(handle, library.initialize, "mpv_initialize") &&
                          resolve(handle, library.terminateDestroy, "mpv_terminate_destroy") &&
                          resolve(handle, library.errorString, "mpv_error_string") &&
                          resolve(handle, library.free, "mpv_free") &&
                          resolve(handle, library.freeNodeContents, "mpv_free_node_contents") &&
                          resolve(handle, library.setOptionString, "mpv_set_option_string") &&
                          resolve(handle, library.setProperty, "mpv_set_property") &&
                          resolve(handle, library.getProperty, "mpv_get_property") &&
                          resolve(handle, library.getPropertyString, "mpv_get_property_string") &&
                          resolve(handle, library.observeProperty, "mpv_observe_property") &&
                          resolve(handle, library.commandNode, "mpv_command_node") &&
                          resolve(handle, library.requestLogMessages, "mpv_request_log_messages") &&
                          resolve(handle, library.setWakeupCallback, "mpv_set_wakeup_callback") &&
                          resolve(handle, library.waitEvent, "mpv_wait_event") &&
                          resolve(handle, library.renderContextCreate, "mpv_render_context_create") &&
                          resolve(handle, library.renderContextFree, "mpv_render_context_free") &&
                          resolve(handle, library.renderContextRender, "mpv_render_context_render") &&
                          resolve(handle, library.renderContextSetUpdateCallback, "mpv_render_context_set_update_callback");
    if (!complete) {
        // dlerror() has to be read before dlclose(), which may replace the message.
        Log::warning(lcPlayer(), QStringLiteral("[MpvLibrary] libmpv lacks a function: ") + QString::fromLocal8Bit(dlerror()));
        dlclose(handle);
        return std::nullopt;
    }
    // The handle is deliberately not closed on success: the returned pointers lead into the
    // library and must stay valid as long as the process can call them.
    return library;
}

// Loaded once, on the first call from any thread; null when libmpv is missing or incomplete.
const MpvLibrary *library()
{
    // Initialisation of a local static is thread-safe, and concurrent first callers wait for it. A
    // failed load is remembered too, so the warning is logged once and later calls do not try
    // again.
    static const std::optional<MpvLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}
} // namespace

extern "C" {
// Without the library no player is ever created, so the calls on a player are never reached; they
// still answer with an error rather than crash.
mpv_handle *mpv_create(void)
{
    const MpvLibrary *mpv = library();
    // A null handle is also how mpv_create itself reports failure, so a caller needs one check for
    // both cases.
    return mpv ? mpv->create() : nullptr;
}

int mpv_initialize(mpv_handle *ctx)
{
    const MpvLibrary *mpv = library();
    // The MPV_ERROR codes are negative, so code that tests for a status below zero takes this as
    // an ordinary mpv failure.
    return mpv ? mpv->initialize(ctx) : MPV_ERROR_UNSUPPORTED;
}

void mpv_terminate_destroy(mpv_handle *ctx)
{
    if (const MpvLibrary *mpv = library())
        mpv->terminateDestroy(ctx);
}

const char *mpv_error_string(int error)
{
    const MpvLibrary *mpv = library();
    // The fallback is a string literal, so like mpv's own error texts it must not be freed by the
    // caller.
    return mpv ? mpv->errorString(error) : "libmpv is not available";
}

void mpv_free(void *data)
{
    // Memory that mpv handed out has to go back through mpv's own function; the C library's free()
    // does not match its allocator.
    if (const MpvLibrary *mpv = library())
        mpv->free(data);
}

void mpv_free_node_contents(mpv_node *node)
{
    if (const MpvLibrary *mpv = library())
        mpv->freeNodeContents(node);
}

int mpv_set_option_string(mpv_handle *ctx, const char *name, const char *data)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->setOptionString(ctx, name, data) : MPV_ERROR_UNSUPPORTED;
}

int mpv_set_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->setProperty(ctx, name, format, data) : MPV_ERROR_UNSUPPORTED;
}

int mpv_get_property(mpv_handle *ctx, const char *name, mpv_format format, void *data)
{
    const MpvLibrary *mpv = library();
    // Without the library data is left untouched, so the caller must look at the status before
    // reading it.
    return mpv ? mpv->getProperty(ctx, name, format, data) : MPV_ERROR_UNSUPPORTED;
}

char *mpv_get_property_string(mpv_handle *ctx, const char *name)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->getPropertyString(ctx, name) : nullptr;
}

int mpv_observe_property(mpv_handle *ctx, uint64_t reply_userdata, const char *name, mpv_format format)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->observeProperty(ctx, reply_userdata, name, format) : MPV_ERROR_UNSUPPORTED;
}

int mpv_command_node(mpv_handle *ctx, mpv_node *args, mpv_node *result)
{
    const MpvLibrary *mpv = library();
    // The result node stays as the caller initialised it when there is no library. A zeroed node
    // has the format MPV_FORMAT_NONE, which reads back as an empty value.
    return mpv ? mpv->commandNode(ctx, args, result) : MPV_ERROR_UNSUPPORTED;
}

int mpv_request_log_messages(mpv_handle *ctx, const char *min_level)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->requestLogMessages(ctx, min_level) : MPV_ERROR_UNSUPPORTED;
}

void mpv_set_wakeup_callback(mpv_handle *ctx, void (*cb)(void *d), void *d)
{
    if (const MpvLibrary *mpv = library())
        mpv->setWakeupCallback(ctx, cb, d);
}

mpv_event *mpv_wait_event(mpv_handle *ctx, double timeout)
{
    // A zeroed event has the id MPV_EVENT_NONE, which ends a loop that drains the queue. It is
    // static because the caller receives a pointer to it, and it is returned at once whatever the
    // timeout.
    static mpv_event none{};
    const MpvLibrary *mpv = library();
    return mpv ? mpv->waitEvent(ctx, timeout) : &none;
}

int mpv_render_context_create(mpv_render_context **res, mpv_handle *ctx, mpv_render_param *params)
{
    const MpvLibrary *mpv = library();
    // On the fallback path *res is not written, so it holds a context only after a status of zero
    // or more.
    return mpv ? mpv->renderContextCreate(res, ctx, params) : MPV_ERROR_UNSUPPORTED;
}

void mpv_render_context_free(mpv_render_context *ctx)
{
    if (const MpvLibrary *mpv = library())
        mpv->renderContextFree(ctx);
}

int mpv_render_context_render(mpv_render_context *ctx, mpv_render_param *params)
{
    const MpvLibrary *mpv = library();
    return mpv ? mpv->renderContextRender(ctx, params) : MPV_ERROR_UNSUPPORTED;
}

void mpv_render_context_set_update_callback(mpv_render_context *ctx, mpv_render_update_fn callback, void *callback_ctx)
{
    if (const MpvLibrary *mpv = library())
        mpv->renderContextSetUpdateCallback(ctx, callback, callback_ctx);
}
}
