/*
 * Runs each check with a checker of its own, kept in the coroutine frame until the check has
 * finished.
 */
#include "update_check_adapter.h"

#include "home/update/update_checker.h"

#include <QCoreApplication>

QCoro::Task<> UpdateCheckAdapter::checkForUpdate()
{
    UpdateChecker checker(m_backend, QCoreApplication::applicationVersion(), m_prompt);
    co_await checker.checkForUpdate();
}
