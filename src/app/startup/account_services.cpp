#include "account_services.h"

#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/sessions/auth_controller.h"
#include "core/net/api_client.h"
#include "core/registry/service_registry.h"
#include "core/storage/box_store.h"
#include "core/storage/preferences.h"
#include "core/storage/secure_storage_service.h"

namespace {
const ProviderCodeResolver &providerCodeResolver()
{
    return *ServiceRegistry::global().putIfAbsent<ProviderCodeResolver>(
        [] { return new ProviderCodeResolver(ApiClient::instance(), [] { return loadNativeSecretKey(); }); });
}

XtreamSession xtreamSession()
{
    return XtreamSession{};
}
} // namespace

AuthController &registeredAuthController()
{
    return *ServiceRegistry::global().putIfAbsent<AuthController>([] {
        return new AuthController(CredentialsStore(SecureStorageService::instance(), Preferences::shared()),
                                  *ServiceRegistry::global().find<BoxStore>(), xtreamSession(), &providerCodeResolver());
    });
}
