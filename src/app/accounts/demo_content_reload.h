#pragma once

#include <QCoroTask>

/** @brief The content areas drop the lists of the account before and load the demo's. UI thread only. */
class DemoContentReload
{
public:
    virtual ~DemoContentReload() = default;

    virtual QCoro::Task<> reloadCatalogue() = 0;
    virtual QCoro::Task<> reloadLive() = 0;
};
