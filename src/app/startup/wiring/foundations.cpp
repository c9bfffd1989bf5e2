/*
 * Gathers the services that feature wiring shares into one struct of references and pointers,
 * adding the two that do not exist yet, so later steps need no lookups of their own for them.
 */
#include "foundations.h"

#include "accounts/sessions/credentials_ready_signal.h"
#include "accounts/xtream/xtream_api_service.h"
#include "core/device/device_identity.h"
#include "core/device/device_info_service.h"
#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"
#include "core/net/api_client.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/secure_storage_service.h"
#include "core/translations/app_translations.h"

Foundations Foundations::build(ServiceRegistry &registry, Preferences &preferences)
{
    const DeviceInfoService *device = registry.find<DeviceInfoService>();
    // Services stored as references are dereferenced straight from the lookup, so each must be
    // registered before this call. Identity and translations stay pointers and are copied as
    // found.
    return Foundations{
        .registry = registry,
        .preferences = preferences,
        .boxes = *registry.find<BoxStore>(),
        .storage = *registry.find<SecureStorageService>(),
        .client = *registry.find<ApiClient>(),
        .xtream = *registry.find<XtreamApiService>(),
        .navigator = *registry.find<AppNavigator>(),
        .identity = registry.find<DeviceIdentity>(),
        .translations = registry.find<AppTranslations>(),
        .snackbar = *registry.put(new SnackbarService),
        .credentialsReady = *registry.put(new CredentialsReadySignal),
        .backend = BackendConfig::fromSettings(preferences),
        .tv = device && device->isTv(),
    };
}
