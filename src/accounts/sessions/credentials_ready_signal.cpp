#include "accounts/sessions/credentials_ready_signal.h"

#include <QCoroSignal>

void CredentialsReadySignal::markCredentialsReady()
{
    if (m_ready)
        return;
    m_ready = true;
    Q_EMIT ready();
}

void CredentialsReadySignal::resetCredentialsReady()
{
    m_ready = false;
}

QCoro::Task<bool> CredentialsReadySignal::credentialsReady(std::chrono::milliseconds limit)
{
    if (m_ready)
        co_return true;
    co_await qCoro(this, &CredentialsReadySignal::ready, limit);
    co_return m_ready;
}
