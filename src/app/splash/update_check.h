#pragma once

#include <QCoroTask>

/** @brief The splash's check for a newer version, which shows its own prompt. UI thread only. */
class UpdateCheck
{
public:
    virtual ~UpdateCheck() = default;

    virtual QCoro::Task<> checkForUpdate() = 0;
};
