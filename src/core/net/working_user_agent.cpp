/*
 * Holds one process-wide string in a function-local static, which starts as defaultAgent; get()
 * hands out a copy.
 */
#include "core/net/working_user_agent.h"

namespace {
QString &current()
{
    static QString agent = QString::fromLatin1(WorkingUserAgent::defaultAgent);
    return agent;
}
} // namespace

namespace WorkingUserAgent {
QString get()
{
    return current();
}

void set(const QString &agent)
{
    current() = agent;
}
} // namespace WorkingUserAgent
