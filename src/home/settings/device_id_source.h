#pragma once

#include <QCoroTask>
#include <QString>

/** @brief The cached id of this device, made on first use. UI thread only. */
class DeviceIdSource
{
public:
    virtual ~DeviceIdSource() = default;

    virtual QCoro::Task<QString> deviceId() = 0;
};
