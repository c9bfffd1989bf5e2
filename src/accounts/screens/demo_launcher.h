#pragma once

#include <QCoroTask>

/** @brief Demo mode as the register form starts it. UI thread only. */
class DemoLauncher
{
public:
    virtual ~DemoLauncher() = default;

    /** @brief Stores and activates the demo account and opens the dashboard. */
    virtual QCoro::Task<> start() = 0;
};
