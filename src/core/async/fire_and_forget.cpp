/*
 * Logs an exception nobody caught; an exception_ptr reveals its content only when rethrown, and
 * anything not derived from std::exception gets a fixed text.
 */
#include "core/async/fire_and_forget.h"

#include "core/core_log.h"

namespace Async {
void reportUncaught(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &exception) {
        Log::warning(lcCore(), QStringLiteral("[ASYNC-ERROR] ") + QString::fromUtf8(exception.what()));
    } catch (...) {
        Log::warning(lcCore(), QStringLiteral("[ASYNC-ERROR] unknown error"));
    }
}
} // namespace Async
