#pragma once

#include <QCoroTask>
#include <QString>

/** @brief Where the stable id of this installation comes from. UI thread only. */
class DeviceIdSource
{
public:
    virtual ~DeviceIdSource() = default;

    /** @brief Never empty. */
    virtual QCoro::Task<QString> deviceId() = 0;
};
