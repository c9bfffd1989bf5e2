#pragma once

#include <QCoroTask>

#include <exception>

namespace Async {
/** @brief The last stop of an exception nobody awaits: "[ASYNC-ERROR] " and the error. */
void reportUncaught(const std::exception_ptr &error);

/**
 * @brief Runs @p task without awaiting it. QCoro would keep an escaping exception inside the
 * dropped task; here it is logged through reportUncaught instead. UI thread only.
 */
template <class T>
void fireAndForget(QCoro::Task<T> task)
{
    [](QCoro::Task<T> running) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (...) {
            reportUncaught(std::current_exception());
        }
    }(std::move(task));
}
} // namespace Async
