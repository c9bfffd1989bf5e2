#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

/** @brief The loads that run and the account refresh, which waits until they have ended. UI thread only. */
class LoadActivity : public QObject
{
    Q_OBJECT

public:
    /** @brief Counts a running load until its scope ends (also on failure). */
    class Scope
    {
    public:
        explicit Scope(LoadActivity &activity);
        // A load may end after its activity is gone.
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        QPointer<LoadActivity> m_activity;
    };

    using QObject::QObject;

    bool isLoading() const { return m_loads > 0; }
    /** @brief A load runs or a refresh is under way. */
    bool busy() const { return isLoading() || m_refreshRunning; }
    /**
     * @brief Waits until no load runs. False when a refresh already waits (this one then ends with
     * it) or the activity is gone: the caller does not refresh.
     */
    QCoro::Task<bool> awaitTurnToRefresh();
    void beginRefresh() { m_refreshRunning = true; }
    void endRefresh();

Q_SIGNALS:
    void isLoadingChanged();
    /** @brief No load runs and no refresh is under way. */
    void settled();

private:
    void setLoads(int loads);

    int m_loads{0};
    bool m_refreshRunning{false};
    bool m_refreshQueued{false};
};
