#include "account_services.h"

#include "accounts/providers/native_secret.h"
#include "accounts/providers/provider_code_resolver.h"
#include "accounts/sessions/auth_controller.h"
#include "accounts/xtream/xtream_api_service.h"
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

QCoro::Task<ProfileAnswer> fetchProfile(XtreamApiService *xtream, QString serverUrl, QString username, QString password)
{
    const MyProfileResult result = co_await xtream->getMyProfileAt(playerApiUrl(serverUrl), username, password);
    co_return ProfileAnswer{result.ok() ? std::optional(result.answer) : std::nullopt, result.error,
                            result.status == MyProfileResult::Status::credentialsRejected};
}

} // namespace

XtreamSession xtreamSession()
{
    XtreamApiService *xtream = ServiceRegistry::global().find<XtreamApiService>();
    if (!xtream)
        return XtreamSession{};
    return XtreamSession{[xtream] { xtream->resetCredentials(); },
                         [xtream](QString serverUrl, QString username, QString password) {
                             return fetchProfile(xtream, std::move(serverUrl), std::move(username), std::move(password));
                         }};
}

AuthController &registeredAuthController()
{
    return *ServiceRegistry::global().putIfAbsent<AuthController>([] {
        return new AuthController(CredentialsStore(SecureStorageService::instance(), Preferences::shared()),
                                  *ServiceRegistry::global().find<BoxStore>(), xtreamSession(), &providerCodeResolver());
    });
}
