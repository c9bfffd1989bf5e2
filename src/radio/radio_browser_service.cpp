#include "radio/radio_browser_service.h"

#include "core/log/redaction.h"
#include "core/net/backend_config.h"
#include "core/storage/preferences.h"
#include "radio/radio_log.h"
#include "radio/radio_station_list.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace {
const QString exceptionPrefix = QStringLiteral("Exception: ");

QString raised(const QString &message)
{
    return exceptionPrefix + message;
}
} // namespace

RadioBrowserService::RadioBrowserService(QUrl baseUrl, std::chrono::milliseconds timeout)
    : m_baseUrl(std::move(baseUrl)), m_timeout(timeout), m_network(std::make_unique<QNetworkAccessManager>())
{
}

RadioBrowserService::~RadioBrowserService() = default;

QUrl RadioBrowserService::baseUrlFromSettings(const Preferences &preferences)
{
    const QUrl standard(QStringLiteral(ZELTO_RADIO_DIRECTORY_URL));
    const std::optional<QString> custom = preferences.getString(QLatin1String(directoryUrlKey));
    if (!custom)
        return standard;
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
    return fetch("/json/stations/byname/" + QUrl::toPercentEncoding(text), QStringLiteral("Failed to search stations: "),
                 QStringLiteral("Error searching stations: "));
}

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
    QByteArray base = m_baseUrl.toEncoded(QUrl::StripTrailingSlash);
    const QUrl url = QUrl::fromEncoded(base + encodedPath, QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    // No progress for this long, while connecting or receiving, aborts the request.
    request.setTransferTimeout(int(m_timeout.count()));
    std::unique_ptr<QNetworkReply> reply(co_await m_network->get(request));

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        if (status != 0)
            co_return Stations::failure(QStringLiteral("HTTP status %1").arg(status));
        co_return Stations::failure(redactText(reply->errorString()));
    }
    if (status != 200)
        co_return Stations::failure(raised(statusError + QString::number(status)));

    // Whatever type the server gave the body, it is read as JSON; a big list is decoded off the UI thread.
    const QByteArray body = reply->readAll();
    // The reply belongs to the network manager too: if the service goes while the body is decoded,
    // the manager deletes it, so it is let go before that wait.
    reply.reset();
    const Result<RadioStationList> parsed = co_await QtConcurrent::run(parseRadioStationList, body);
    if (!parsed)
        co_return Stations::failure(parsed.error());
    if (!parsed.value().skipped.isEmpty())
        Log::warning(lcRadio(), QStringLiteral("[RadioBrowserService] skipped %1 unreadable stations, first: %2")
                                    .arg(parsed.value().skipped.size())
                                    .arg(parsed.value().skipped.first()));
    co_return Stations::success(parsed.value().stations);
}
