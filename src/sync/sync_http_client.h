#pragma once

#include "core/result.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

struct SyncReply
{
    int status{0};
    QByteArray body;
};

using SyncHeaders = QList<std::pair<QByteArray, QByteArray>>;

struct SyncRequestLimits
{
    std::chrono::milliseconds connect;
    std::chrono::milliseconds response;
    qint64 maxBodyBytes{32 * 1024 * 1024};
};

/**
 * @brief One request to another installation's sync server: no proxy, no redirect (the PIN header
 * goes to the address asked and nowhere else), the head within connect + response time, the body
 * up to the cap. A transport error, a time-out or an oversized body is the error. UI thread only.
 */
QCoro::Task<Result<SyncReply>> syncExchange(QNetworkAccessManager &network, QByteArray method, QUrl url,
                                            SyncHeaders headers, QByteArray body, SyncRequestLimits limits);
