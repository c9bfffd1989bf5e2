#pragma once

#include "core/async/fire_and_forget.h"

#include <QCoroSignal>
#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

namespace Async {
/** @brief Tells a waiting coroutine that a race has been decided. */
class Settled : public QObject
{
    Q_OBJECT

Q_SIGNALS:
    void settled();
};

namespace detail {
template <class T>
struct Race
{
    std::optional<T> result;
    bool done{false};
    Settled notifier;
};

template <class T>
QCoro::Task<> runToEnd(QCoro::Task<T> task, std::shared_ptr<Race<T>> race)
{
    race->result = co_await std::move(task);
    race->done = true;
    Q_EMIT race->notifier.settled();
}
} // namespace detail

/**
 * @brief The task's result, or nothing when @p limit passes first. The task is not cancelled: it
 * runs to its end and its late result is dropped.
 */
template <class T>
QCoro::Task<std::optional<T>> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    auto race = std::make_shared<detail::Race<T>>();
    fireAndForget(detail::runToEnd(std::move(task), race));
    if (!race->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &race->notifier, &Settled::settled);
        timer.start(limit);
        co_await qCoro(&race->notifier, &Settled::settled);
    }
    co_return race->done ? race->result : std::nullopt;
}
} // namespace Async
