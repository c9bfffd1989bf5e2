/*
 * Brings up the services that the pages depend on and registers them globally. run() is a
 * coroutine that starts the independent keychain reads first, opens the encrypted users' box while
 * they are in flight, and collects their results later. A failure of the box store, the users' box
 * or the cache box ends start-up with a message, while a plain box that fails is only logged.
 * Objects are handed to later constructors by reference or pointer, so the order of the
 * registrations matters.
 */
#include "startup.h"

#include "accounts/users/users_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "app/app_logging.h"
#include "cast/cast_service.h"
#include "cast/dlna_cast_provider.h"
#include "core/async/fire_and_forget.h"
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/net/api_client.h"
#include "core/registry/service_registry.h"
#include "core/storage/api_cache_store.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "core/translations/app_language.h"
#include "core/translations/app_translations.h"
#include "home/settings/settings_controller.h"
#include "keep_awake.h"
#include "player/pip/pip_service.h"

namespace {
void step(const QString &what)
{
    Log::debug(lcApp(), QStringLiteral("[Startup] ") + what);
}

// Returns the pointer it was given, so a service can be registered and kept for later constructors
// in one expression. T comes from the pointer's static type, and that is the type it is registered
// under.
template <class T>
T *registerService(T *service, const char *name)
{
    ServiceRegistry::global().put(service);
    step(QLatin1String(name) + QStringLiteral(" registered"));
    return service;
}
} // namespace

StartupEnvironment StartupEnvironment::standard()
{
    return StartupEnvironment{BoxStore::defaultDirectory(), SecureStore(), &Preferences::shared()};
}

Startup::Startup(StartupEnvironment environment) : m_environment(std::move(environment)) {}

QCoro::Task<Result<QString>> Startup::run()
{
    ServiceRegistry &registry = ServiceRegistry::global();
    // The environment must carry a preferences object; the pointer defaults to null and is
    // dereferenced here.
    Preferences &preferences = *m_environment.preferences;
    const SecureStorageService *storage =
        registerService(new SecureStorageService(m_environment.secureStore, preferences), "SecureStorageService");
    DeviceIdentity *identity = registerService(new DeviceIdentity(m_environment.secureStore), "DeviceIdentity");

    BoxStore *boxes = registry.put(new BoxStore(m_environment.boxDirectory));
    // Checked before the language and settings reads are started, so a failure here leaves neither
    // of them in flight.
    if (Result<void> ready = boxes->init(); !ready)
        co_return Result<QString>::failure(ready.error());
    step(QStringLiteral("box store ready"));

    // Detected now, registered in its turn: the settings are built with the profile it found.
    std::unique_ptr<DeviceInfoService> device(createDeviceInfoService());
    // This plain pointer stays usable after the unique_ptr is moved into openBoxes(): on success
    // the same object is released to the registry, and on failure run() returns before using it
    // again.
    const DeviceInfoService *profile = device.get();
    // Keychain reads that depend on nothing else go out together with the users' box key.
    QCoro::Task<std::optional<QString>> language = storage->readAppLanguage();
    // QCoro tasks start running when they are called, so this read and the language read are
    // already under way during openBoxes(). Awaiting either one here would put the reads one after
    // the other. The profile is passed as two plain values, so the task does not depend on the
    // device object.
    QCoro::Task<SettingsController *> settings =
        createSettingsController(m_environment.secureStore, preferences,
                                 DeviceProfile{profile->isTv(), profile->supportsUiScale()});

    // The desktop has no orientations to allow; keeping the screen awake is asked for, not awaited.
    enableKeepAwake();

    // Everything below relies on this step: the users' box and the cache box are open and the
    // device profile is registered once it succeeds.
    if (Result<void> opened = co_await openBoxes(*boxes, std::move(device)); !opened)
        co_return Result<QString>::failure(opened.error());

    // Not awaited: it fills the device id cache for later callers.
    Async::fireAndForget(identity->deviceId());
    step(QStringLiteral("device id lookup started"));
    ApiClient *client = registerService(new ApiClient(BackendConfig::fromSettings(preferences)), "ApiClient");
    // Built from the client, the storage, the boxes, the identity and the profile, so it has to
    // follow all five.
    XtreamApiService *xtream =
        registerService(new XtreamApiService(*client, *storage, XtreamContext{boxes, identity, profile}), "XtreamApiService");
    // Not awaited: every request that needs the credentials shares this read.
    Async::fireAndForget(xtream->loadApiConfiguration());
    registerService(new UsersController(*boxes), "UsersController");

    // Runs before the settings are registered and cannot fail start-up, as it returns nothing.
    openPlainBoxes(*boxes);
    // The settings read started above is collected here, because the top bar made in
    // registerShell() needs the finished controller.
    registerShell(co_await std::move(settings));
    const std::optional<QString> stored = co_await std::move(language);
    // A missing value and an empty one both fall back to English: a stored "de" stays "de", while
    // no entry or "" gives "en".
    const QString chosen = stored && !stored->isEmpty() ? *stored : QStringLiteral("en");
    step(QStringLiteral("language ") + chosen);
    // Set before the root QML loads, so no key ever shows raw.
    auto *translations = registry.put(new AppTranslations);
    translations->setLanguage(chosen);
    registry.put(new AppLanguage(*translations));
    co_return Result<QString>::success(chosen);
}

// Takes ownership of the device. If the users' box fails, the unique_ptr destroys it and nothing
// is registered.
QCoro::Task<Result<void>> Startup::openBoxes(BoxStore &boxes, std::unique_ptr<DeviceInfoService> device)
{
    const UsersBoxOpening users = co_await openUsersBox(boxes, m_environment.secureStore);
    if (!users.ok()) {
        // Recorded before returning, so that keychainFailed() can tell a keychain problem from a
        // file problem after run() has failed. For a file problem it stays false and the shorter
        // message below is used.
        m_keychainFailed = users.secureStorageFailed;
        if (users.secureStorageFailed)
            co_return Result<void>::failure(
                QStringLiteral("The system keychain (Secret Service) is unavailable or locked, so the saved "
                               "accounts cannot be unlocked. Unlock or start the keyring and open Zelto Player "
                               "again. Nothing was changed. (%1)")
                    .arg(users.error));
        co_return Result<void>::failure(QStringLiteral("The accounts box cannot be opened: ") + users.error);
    }
    step(QStringLiteral("users_box opened"));

    // Registered only now, after the users' box, although it was detected earlier; release() gives
    // up the unique_ptr's hold so that the object outlives this coroutine.
    registerService(device.release(), "DeviceInfoService");

    Result<std::unique_ptr<ApiCacheStore>> cache = openApiCacheStore(boxes);
    if (!cache)
        co_return Result<void>::failure(QStringLiteral("The cache box cannot be opened: ") + cache.error());
    // The store is moved out of the result and then released, for the same reason as the device.
    registerService(std::move(cache).value().release(), "ApiCacheStore");
    co_return Result<void>::success();
}

void Startup::openPlainBoxes(BoxStore &boxes)
{
    for (const char *name : plainBoxes) {
        const QString box = QString::fromLatin1(name);
        // A box that is already open is left alone, so repeating this loop does no harm.
        if (boxes.isOpen(box))
            continue;
        // One failing box must not keep the others closed.
        if (Result<Box *> opened = boxes.open(box); !opened)
            Log::warning(lcApp(), QStringLiteral("[Startup] %1 failed to open: %2").arg(box, opened.error()));
        else
            step(box + QStringLiteral(" opened"));
    }
}

// Expects the finished settings controller, which it registers and then passes to the top bar.
void Startup::registerShell(SettingsController *settings)
{
    registerService(settings, "SettingsController");
    // The top bar's tabs read the route on top and ask for theirs, so the navigator comes first.
    auto *navigator = ServiceRegistry::global().put(new AppNavigator);
    auto *topBar = registerService(new TopNavigationBarController(TopNavigationBarController::defaultAutoHideDelay, settings, navigator),
                                   "TopNavigationBarController");
    // Connects the bar's route requests to the navigator, which is why both are kept in local
    // variables.
    popAndPushRoutesOf(*topBar, *navigator);
    registerService(new PipService, "PipService");
    // The cast provider takes its discovery setting from the preferences at this point, when the
    // service is built.
    registerService(new CastService(std::make_unique<DlnaCastProvider>(CastService::discoveryFromSettings(*m_environment.preferences))),
                    "CastService");
}
