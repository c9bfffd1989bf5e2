#pragma once

#include "core/result.h"
#include "radio/radio_station.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <memory>

class Preferences;

/**
 * @brief The radio directory's own HTTP client: three fixed station lists and a search by name, each
 * one GET. A failure comes back as the text the radio shows ("Exception: Error fetching ...").
 * Keeps nothing between calls; calls may overlap. UI thread only.
 */
class RadioBrowserService
{
public:
    /** @brief The longest wait for the connection and between two pieces of the answer. */
    static constexpr std::chrono::milliseconds defaultTimeout{15000};
    static constexpr auto directoryUrlKey = "radio_directory_url";

    explicit RadioBrowserService(QUrl baseUrl, std::chrono::milliseconds timeout = defaultTimeout);
    ~RadioBrowserService();

    /** @brief The build setting unless the preference overrides it with an https (or loopback http) address. */
    static QUrl baseUrlFromSettings(const Preferences &preferences);

    using Stations = Result<QList<RadioStation>>;
    QCoro::Task<Stations> getTopStations();
    QCoro::Task<Stations> getStationsByCountry();
    QCoro::Task<Stations> getStationsByLanguage();
    /** @brief @p text goes unchanged as one percent-encoded path segment. */
    QCoro::Task<Stations> searchByName(QString text);

    const QUrl &baseUrl() const { return m_baseUrl; }

private:
    QCoro::Task<Stations> fetch(QByteArray encodedPath, QString statusError, QString wrappingError);
    QCoro::Task<Stations> fetchOnce(QByteArray encodedPath, QString statusError);

    QUrl m_baseUrl;
    std::chrono::milliseconds m_timeout;
    std::unique_ptr<QNetworkAccessManager> m_network;
};
