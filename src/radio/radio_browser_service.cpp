/*
 * Asks a radio station directory for lists over HTTP and turns each answer into either the
 * stations or one failure text. The public requests differ only in path and wording; they pass
 * both to fetch, which awaits fetchOnce for the request, the status check and the parsing, and
 * then wraps an error in the text of that request. Nothing is written to a member after
 * construction. The base address is chosen beforehand by the static baseUrlFromSettings and handed
 * to the constructor.
 */
#include "radio/radio_browser_service.h"

#include "core/log/redaction.h"
#include "core/net/api_client.h"
#include "core/net/backend_config.h"
#include "core/storage/preferences.h"
#include "radio/radio_log.h"
#include "radio/radio_station_list.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString exceptionPrefix = QStringLiteral("Exception: ");

QString raised(const QString &message)
{
    return exceptionPrefix + message;
}
} // namespace

// The client gets an empty backend configuration because fetchOnce builds absolute addresses
// itself. One value, timeout, limits both connecting and receiving.
RadioBrowserService::RadioBrowserService(QUrl baseUrl, std::chrono::milliseconds timeout,
                                         std::chrono::milliseconds total)
    : m_baseUrl(std::move(baseUrl)),
      m_client(std::make_unique<ApiClient>(BackendConfig(QUrl(), QString()),
                                           ApiTimeouts{.connect = timeout, .receive = timeout, .total = total}))
{
}

// Defined here because the header only forward-declares ApiClient, and unique_ptr needs the
// complete type to delete it.
RadioBrowserService::~RadioBrowserService() = default;

QUrl RadioBrowserService::baseUrlFromSettings(const Preferences &preferences)
{
    const QUrl standard(QStringLiteral(ZELTO_RADIO_DIRECTORY_URL));
    const std::optional<QString> custom = preferences.getString(QLatin1String(directoryUrlKey));
    if (!custom)
        return standard;
    // A preference that fails the check is not an error for the caller: it is logged in redacted
    // form and the build setting is used. Plain http passes only for a loopback host.
    const QUrl candidate(*custom);
    if (candidate.isValid() && (candidate.scheme() == QLatin1String("https")
                                || (candidate.scheme() == QLatin1String("http") && isLoopbackHost(candidate.host()))))
        return candidate;
    Log::warning(lcRadio(), QStringLiteral("[RadioBrowserService] ignoring %1 %2: it must be https")
                                .arg(QLatin1String(directoryUrlKey), redactUrl(*custom)));
    return standard;
}

QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::getTopStations()
{
    return fetch("/json/stations/topclick/100", QStringLiteral("Failed to load top stations: "),
                 QStringLiteral("Error fetching top stations: "));
}

QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::getStationsByCountry()
{
    return fetch("/json/stations/bycountrycodeexact/SA", QStringLiteral("Failed to load stations by country: "),
                 QStringLiteral("Error fetching stations by country: "));
}

QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::getStationsByLanguage()
{
    return fetch("/json/stations/bylanguage/arabic", QStringLiteral("Failed to load stations by language: "),
                 QStringLiteral("Error fetching stations by language: "));
}

QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::searchByName(QString text)
{
    // The encoding covers slashes too, so "rock/pop" becomes "rock%2Fpop" and cannot add a path
    // segment.
    return fetch("/json/stations/byname/" + QUrl::toPercentEncoding(text), QStringLiteral("Failed to search stations: "),
                 QStringLiteral("Error searching stations: "));
}

// The parameters are taken by value so that they live in the coroutine frame and outlast the
// caller's temporaries while the request is awaited.
QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::fetch(QByteArray encodedPath, QString statusError,
                                                                      QString wrappingError)
{
    const Stations fetched = co_await fetchOnce(std::move(encodedPath), std::move(statusError));
    if (fetched)
        co_return fetched;
    co_return Stations::failure(raised(wrappingError + fetched.error()));
}

QCoro::Task<RadioBrowserService::Stations> RadioBrowserService::fetchOnce(QByteArray encodedPath, QString statusError)
{
    // Joined as encoded bytes so that a %2F from a search stays as it is. A base path of /api/
    // becomes /api, and the request path brings its own leading slash.
    QByteArray base = m_baseUrl.toEncoded(QUrl::StripTrailingSlash);
    // Nothing secret is sent: the directory may hand the request on to a mirror, never down to http.
    ApiRequest request{.url = QUrl::fromEncoded(base + encodedPath, QUrl::StrictMode),
                       .headers = {{QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}},
                       .maxBodyBytes = maxListBytes,
                       .redirects = ApiRedirects::anyHost};
    Result<ApiResponse> sent = co_await m_client->send(std::move(request));
    if (!sent)
        co_return Stations::failure(redactText(sent.error()));
    const int status = sent.value().statusCode;
    if (status < 200 || status > 299)
        co_return Stations::failure(QStringLiteral("HTTP status %1").arg(status));
    // Another 2xx status is also a failure, with a nested text: 204 for the top list ends as
    // "Exception: Error fetching top stations: Exception: Failed to load top stations: 204", while
    // 404 ends in "HTTP status 404".
    if (status != 200)
        co_return Stations::failure(raised(statusError + QString::number(status)));

    // Whatever type the server gave the body, it is read as JSON; a big list is decoded off the UI thread.
    const Result<RadioStationList> parsed =
        co_await QtConcurrent::run(parseRadioStationList, std::move(sent).value().body);
    if (!parsed)
        co_return Stations::failure(parsed.error());
    // Unreadable entries do not fail the list; one log line gives their number and the first of
    // them.
    if (!parsed.value().skipped.isEmpty())
        Log::warning(lcRadio(), QStringLiteral("[RadioBrowserService] skipped %1 unreadable stations, first: %2")
                                    .arg(parsed.value().skipped.size())
                                    .arg(parsed.value().skipped.first()));
    co_return Stations::success(parsed.value().stations);
}
