#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <vector>

struct DeferredTiming
{
    std::chrono::milliseconds boxLimit{2000};
    std::chrono::milliseconds tvPause{2500};
};

/**
 * @brief Registers the remaining long-lived controllers right after the root view has started, on
 * the event loop, while the splash shows. Each registration happens only when its type is not
 * registered yet, and each is guarded on its own. UI thread only.
 */
class DeferredInitializer : public QObject
{
    Q_OBJECT

public:
    /** @brief One registration; a builder that throws costs only its own type. */
    struct Registration
    {
        QString name;
        std::function<QCoro::Task<>()> run;
    };

    using Timing = DeferredTiming;

    struct Registrations
    {
        std::vector<Registration> early;
        /** @brief After the radio boxes; skipped on a TV, which only pauses. */
        std::vector<Registration> radio;
        std::vector<Registration> late;
    };

    explicit DeferredInitializer(Registrations registrations, Timing timing = {});

    /** @brief Schedules the registrations once; later calls do nothing. */
    void start();
    bool started() const { return m_started; }

    QCoro::Task<> initialize();

    /** @brief Registers what build() makes unless T is registered. */
    template <class T>
    static Registration putIfAbsent(QString name, std::function<T *()> build);

Q_SIGNALS:
    void finished();

private:
    QCoro::Task<> runAndReport();
    static QCoro::Task<> runGuarded(Registration registration);
    static QCoro::Task<> openBoxWithTimeout(QString name, std::chrono::milliseconds limit);
    static bool isTvDevice();

    Registrations m_registrations;
    Timing m_timing;
    bool m_started{false};
};

#include "core/registry/service_registry.h"

template <class T>
DeferredInitializer::Registration DeferredInitializer::putIfAbsent(QString name, std::function<T *()> build)
{
    return Registration{std::move(name), [build]() -> QCoro::Task<> {
                            ServiceRegistry::global().putIfAbsent<T>(build);
                            co_return;
                        }};
}
