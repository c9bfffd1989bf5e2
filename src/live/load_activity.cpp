/*
 * Counts running loads through their scopes and lets a refresh wait on the settled signal until no
 * load runs and no other refresh is under way.
 */
#include "live/load_activity.h"

#include <QCoroSignal>

LoadActivity::Scope::Scope(LoadActivity &activity) : m_activity(&activity)
{
    activity.setLoads(activity.m_loads + 1);
}

LoadActivity::Scope::~Scope()
{
    if (!m_activity)
        return;
    m_activity->setLoads(m_activity->m_loads - 1);
    if (!m_activity->busy())
        Q_EMIT m_activity->settled();
}

QCoro::Task<bool> LoadActivity::awaitTurnToRefresh()
{
    // The activity may be destroyed while this coroutine is suspended, so members are read after
    // the wait only once the guard still holds.
    const QPointer self(this);
    if (m_refreshQueued) {
        co_await qCoro(this, &LoadActivity::settled);
        co_return false;
    }
    if (busy()) {
        m_refreshQueued = true;
        // Another listener of settled may start a new load first, so busy() is asked again after
        // each wake-up.
        while (busy()) {
            co_await qCoro(this, &LoadActivity::settled);
            if (!self)
                co_return false;
        }
        m_refreshQueued = false;
    }
    co_return true;
}

void LoadActivity::endRefresh()
{
    m_refreshRunning = false;
    if (!busy())
        Q_EMIT settled();
}

void LoadActivity::setLoads(int loads)
{
    const bool was = isLoading();
    m_loads = loads;
    if (was != isLoading())
        Q_EMIT isLoadingChanged();
}
