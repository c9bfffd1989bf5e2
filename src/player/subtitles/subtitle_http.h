#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <utility>

class ApiClient;

/** @brief One request of the subtitle sources: headers in the order they are sent. */
struct SubtitleRequest
{
    QByteArray method{"GET"};
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers{};
    QByteArray body{};
    /** @brief The longest the whole request may take. */
    std::chrono::milliseconds timeout{std::chrono::seconds(15)};
    /** @brief A body longer than this is refused, not read. */
    qint64 maxBytes{10 * 1024 * 1024};
};

/** @brief What came back; status 0 means no complete HTTP answer (see error). */
struct SubtitleAnswer
{
    int status{0};
    QByteArray body{};
    QString contentType{};
    QString error{};

    /** @brief The body decoded in the charset of its Content-Type; without one, UTF-8 for JSON, else Latin-1. */
    QString text(bool json = false) const;
};

/**
 * @brief The subtitle service's requests through ApiClient: a transfer cut short, over its size cap or
 * past its time-out is no answer, and a request carrying the OpenSubtitles key or token follows no
 * redirect away from its host. UI thread only.
 */
class SubtitleHttp
{
public:
    /** @brief @p client must outlive this. */
    explicit SubtitleHttp(ApiClient &client);

    QCoro::Task<SubtitleAnswer> send(SubtitleRequest request);

private:
    ApiClient &m_client;
};
