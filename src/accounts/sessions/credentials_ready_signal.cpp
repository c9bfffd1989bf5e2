/*
 * Latches a ready flag and wakes the coroutines suspended on it, until a reset re-arms it.
 */
#include "accounts/sessions/credentials_ready_signal.h"

#include <QCoroSignal>
#include <QPointer>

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
    // This object may be destroyed during the wait, so the guard is tested before m_ready.
    const QPointer self(this);
    co_await qCoro(this, &CredentialsReadySignal::ready, limit);
    co_return self && m_ready;
}
