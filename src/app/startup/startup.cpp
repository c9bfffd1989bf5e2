#include "startup.h"

#include "accounts/users/users_controller.h"
#include "accounts/xtream/xtream_api_service.h"
#include "cast/cast_service.h"
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/log/log.h"
#include "core/net/api_client.h"
#include "core/registry/service_registry.h"
#include "core/storage/api_cache_store.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"
#include "core/storage/users_box_opener.h"
#include "home/navigation/top_navigation_bar_controller.h"
#include "home/settings/settings_controller.h"
#include "keep_awake.h"
#include "player/pip/pip_service.h"

namespace {
void step(const QString &what)
{
    Log::debug(QStringLiteral("[Startup] ") + what);
}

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
    registerService(new SecureStorageService(m_environment.secureStore, *m_environment.preferences),
                    "SecureStorageService");
    registerService(new DeviceIdentity(m_environment.secureStore), "DeviceIdentity");

    BoxStore *boxes = registry.put(new BoxStore(m_environment.boxDirectory));
    if (Result<void> ready = boxes->init(); !ready)
        co_return Result<QString>::failure(ready.error());
    step(QStringLiteral("box store ready"));

    // The desktop has no orientations to allow; keeping the screen awake is asked for, not awaited.
    enableKeepAwake();

    if (Result<void> opened = co_await openBoxes(*boxes); !opened)
        co_return Result<QString>::failure(opened.error());

    // Not awaited: it fills the device id cache for later callers.
    getDeviceId();
    step(QStringLiteral("device id lookup started"));
    registerService(new ApiClient(BackendConfig::fromSettings(*m_environment.preferences)), "ApiClient");
    XtreamApiService *xtream = registerService(new XtreamApiService(ApiClient::instance(), SecureStorageService::instance()),
                                               "XtreamApiService");
    // Awaited: the splash restores the session with it right after the first frame.
    co_await xtream->loadApiConfiguration();
    registerService(new UsersController(*boxes), "UsersController");

    openPlainBoxes(*boxes);
    co_await registerSettingsAndShell();
    co_return Result<QString>::success(co_await readLanguage());
}

QCoro::Task<Result<void>> Startup::openBoxes(BoxStore &boxes)
{
    const UsersBoxOpening users = co_await openUsersBox(boxes, m_environment.secureStore);
    if (!users.ok()) {
        if (users.secureStorageFailed)
            co_return Result<void>::failure(
                QStringLiteral("The system keychain (Secret Service) is unavailable or locked, so the saved "
                               "accounts cannot be unlocked. Unlock or start the keyring and open Zelto Player "
                               "again. Nothing was changed. (%1)")
                    .arg(users.error));
        co_return Result<void>::failure(QStringLiteral("The accounts box cannot be opened: ") + users.error);
    }
    step(QStringLiteral("users_box opened"));

    registerService(createDeviceInfoService(), "DeviceInfoService");

    Result<std::unique_ptr<ApiCacheStore>> cache = openApiCacheStore(boxes);
    if (!cache)
        co_return Result<void>::failure(QStringLiteral("The cache box cannot be opened: ") + cache.error());
    registerService(std::move(cache).value().release(), "ApiCacheStore");
    co_return Result<void>::success();
}

void Startup::openPlainBoxes(BoxStore &boxes)
{
    for (const char *name : plainBoxes) {
        const QString box = QString::fromLatin1(name);
        if (boxes.isOpen(box))
            continue;
        // One failing box must not keep the others closed.
        if (Result<Box *> opened = boxes.open(box); !opened)
            Log::warning(QStringLiteral("[Startup] %1 failed to open: %2").arg(box, opened.error()));
        else
            step(box + QStringLiteral(" opened"));
    }
}

QCoro::Task<> Startup::registerSettingsAndShell()
{
    registerService(co_await createSettingsController(m_environment.secureStore, *m_environment.preferences),
                    "SettingsController");
    registerService(new TopNavigationBarController, "TopNavigationBarController");
    registerService(new PipService, "PipService");
    registerService(new CastService, "CastService");
}

QCoro::Task<QString> Startup::readLanguage()
{
    const std::optional<QString> stored = co_await SecureStorageService::instance().readAppLanguage();
    const QString language = stored && !stored->isEmpty() ? *stored : QStringLiteral("en");
    step(QStringLiteral("language ") + language);
    co_return language;
}
