#pragma once

#include <QCoroTask>
#include <QObject>

#include <chrono>

/**
 * @brief One-shot: the active account's credentials are in place. The content controllers wait on
 * it (at most 5 s) before their first load; logout makes it pending again. UI thread only.
 */
class CredentialsReadySignal : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isReady() const { return m_ready; }
    void markCredentialsReady();
    /** @brief Makes a completed signal pending again; a pending one stays as it is. */
    void resetCredentialsReady();

    /** @brief True once ready, false when @p limit passes first. */
    QCoro::Task<bool> credentialsReady(std::chrono::milliseconds limit = std::chrono::seconds(5));

Q_SIGNALS:
    void ready();

private:
    bool m_ready{false};
};
