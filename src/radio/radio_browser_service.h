#pragma once

#include "core/result.h"
#include "radio/radio_station.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <chrono>
#include <memory>

class ApiClient;
class Preferences;

/**
 * @brief The radio directory's own HTTP client: three fixed station lists and a search by name, each
 * one GET through an ApiClient of its own (its time-outs, no application headers), with a body cap
 * and a deadline for the whole answer. A failure comes back as the text the radio shows
 * ("Exception: Error fetching ..."). Keeps nothing between calls; calls may overlap. UI thread only.
 */
class RadioBrowserService
{
public:
    /** @brief The longest wait for the connection and between two pieces of the answer. */
    static constexpr std::chrono::milliseconds defaultTimeout{15000};
    /** @brief The longest a whole answer may take: a drip restarts the receive time-out for ever. */
    static constexpr std::chrono::milliseconds defaultTotal{60000};
    /** @brief Far above the largest list (a few thousand stations); an endless answer is cut here. */
    static constexpr qint64 maxListBytes = 16 * 1024 * 1024;
    static constexpr auto directoryUrlKey = "radio_directory_url";

    explicit RadioBrowserService(QUrl baseUrl, std::chrono::milliseconds timeout = defaultTimeout,
                                 std::chrono::milliseconds total = defaultTotal);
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
    std::unique_ptr<ApiClient> m_client;
};
