#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <utility>

class QNetworkAccessManager;

/** @brief One request of the subtitle sources: headers in the order they are sent. */
struct SubtitleRequest
{
    QByteArray method{"GET"};
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers{};
    QByteArray body{};
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    /** @brief A body longer than this is refused, not read. */
    qint64 maxBytes{10 * 1024 * 1024};
};

/** @brief What came back; status 0 means no HTTP answer at all (see error). */
struct SubtitleAnswer
{
    int status{0};
    QByteArray body{};
    QString contentType{};
    QString error{};
    bool tooLarge{false};

    /** @brief The body decoded in the charset of its Content-Type; without one, UTF-8 for JSON, else Latin-1. */
    QString text(bool json = false) const;
};

/**
 * @brief The plain HTTP client of the subtitle service: certificates checked, every request with its
 * time-out and a size cap. UI thread only.
 */
class SubtitleHttp
{
public:
    SubtitleHttp();
    ~SubtitleHttp();

    QCoro::Task<SubtitleAnswer> send(SubtitleRequest request);

private:
    std::unique_ptr<QNetworkAccessManager> m_network;
};
