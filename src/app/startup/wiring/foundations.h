#pragma once

#include "core/net/backend_config.h"

class ApiClient;
class AppNavigator;
class AppTranslations;
class BoxStore;
class CredentialsReadySignal;
class DeviceIdentity;
class Preferences;
class SecureStorageService;
class ServiceRegistry;
class SnackbarService;
class XtreamApiService;

/**
 * @brief What every feature's wiring builds on: the services start-up registered, looked up once,
 * with the two signals the features share and the backend read from the settings once.
 */
struct Foundations
{
    ServiceRegistry &registry;
    Preferences &preferences;
    BoxStore &boxes;
    const SecureStorageService &storage;
    ApiClient &client;
    XtreamApiService &xtream;
    AppNavigator &navigator;
    DeviceIdentity *identity;
    AppTranslations *translations;
    SnackbarService &snackbar;
    CredentialsReadySignal &credentialsReady;
    BackendConfig backend;
    bool tv;

    /** @brief Registers the snackbar and the credentials signal; the rest must be registered already. */
    static Foundations build(ServiceRegistry &registry, Preferences &preferences);
};
