#pragma once

#include "core/result.h"

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QUrl>

#include <chrono>
#include <utility>

/** @brief One HTTP answer of a UPnP device, whatever its status. */
struct UpnpReply
{
    int status{0};
    QByteArray body;
};

/**
 * @brief The one HTTP client of the casting code (descriptions, SOAP actions, position polls). Every
 * exchange has a limit for the head and one for the whole; transport errors fail, statuses do not.
 * Redirects are not followed: a device answers for itself. UI thread only.
 */
class UpnpHttp
{
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    struct Limits
    {
        std::chrono::milliseconds head{15000};
        /** @brief The whole exchange, body included. */
        std::chrono::milliseconds total{30000};
        qint64 maxBodyBytes{256 * 1024};
    };

    /** @brief A GET or POST; fails on no connection, a time-out, a cut or oversized body. */
    QCoro::Task<Result<UpnpReply>> exchange(QByteArray method, QUrl url, Headers headers, QByteArray body, Limits limits);

    /** @brief The body of a 200 answer decoded as UTF-8; any other status fails. */
    QCoro::Task<Result<QString>> getText(QUrl url, qint64 maxBodyBytes);
    /** @brief As getText, for a POST; the error of another status carries its body. */
    QCoro::Task<Result<QString>> postText(QUrl url, Headers headers, QByteArray body);

private:
    QNetworkAccessManager m_network;
};
