/*
 * Wraps an XtreamApiService in the two callbacks of an XtreamSession, one resetting the
 * credentials and one fetching a profile.
 */
#include "account_services.h"

#include "accounts/xtream/xtream_api_service.h"

namespace {
QCoro::Task<ProfileAnswer> fetchProfile(XtreamApiService *xtream, QString serverUrl, QString username, QString password)
{
    const MyProfileResult result = co_await xtream->getMyProfileAt(playerApiUrl(serverUrl), username, password);
    // The answer is filled only on success; the last field tells rejected credentials from other
    // failures.
    co_return ProfileAnswer{result.ok() ? std::optional(result.answer) : std::nullopt, result.error,
                            result.status == MyProfileResult::Status::credentialsRejected};
}
} // namespace

XtreamSession xtreamSession(XtreamApiService &xtream)
{
    // The callbacks keep this bare pointer, so the service must outlive the session.
    XtreamApiService *service = &xtream;
    return XtreamSession{[service] { service->resetCredentials(); },
                         [service](QString serverUrl, QString username, QString password) {
                             return fetchProfile(service, std::move(serverUrl), std::move(username), std::move(password));
                         }};
}
