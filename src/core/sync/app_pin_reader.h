#pragma once

#include <QCoroTask>
#include <QString>

#include <optional>

/** @brief The application PIN that guards device sync, as the settings above keep it. UI thread only. */
class AppPinReader
{
public:
    virtual ~AppPinReader() = default;

    /** @brief The PIN (its default when none is set); nothing when it cannot be read. */
    virtual QCoro::Task<std::optional<QString>> readAppPin() const = 0;
};
