#pragma once

#include "core/result.h"
#include "core/storage/secure_store.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class BoxStore;
class DeviceInfoService;
class Preferences;
class SecureStorageService;
class SettingsController;

/** @brief Where start-up keeps its state; tests point it at temporary places. */
struct StartupEnvironment
{
    QString boxDirectory;
    SecureStore secureStore;
    Preferences *preferences{nullptr};

    /** @brief The application data folder, the system keychain and the preferences file. */
    static StartupEnvironment standard();
};

/**
 * @brief Everything that must exist before the pages, in its fixed order: the box store, the
 * encrypted users' box, the device profile, the API cache, the core services, the plain boxes, the
 * settings and the interface language (its translations set up), all registered in the global registry. Each step logs a
 * "[Startup] " line. The keychain reads that do not depend on each other are in flight together.
 */
class Startup
{
public:
    explicit Startup(StartupEnvironment environment);

    /** @brief The interface language on success; otherwise the message that explains the failure. */
    QCoro::Task<Result<QString>> run();

    /** @brief The failure of run() lies with the keychain (missing or locked), not with the files. */
    bool keychainFailed() const { return m_keychainFailed; }

    static constexpr const char *plainBoxes[] = {"settings_box", "ai_cache_box", "vod_cache_box"};

private:
    QCoro::Task<Result<void>> openBoxes(BoxStore &boxes, std::unique_ptr<DeviceInfoService> device);
    void openPlainBoxes(BoxStore &boxes);
    void registerShell(SettingsController *settings);

    StartupEnvironment m_environment;
    bool m_keychainFailed{false};
};
