#pragma once

#include <QCoroTask>
#include <QStringList>

#include <functional>
#include <optional>

/** @brief The account's hidden and locked category lists and the PIN check, owned by the settings. */
struct CategoryRules
{
    std::function<QCoro::Task<QStringList>()> readHiddenCategoryIds;
    /** @brief Nothing when the list cannot be read: every category then counts as locked. */
    std::function<QCoro::Task<std::optional<QStringList>>()> readLockedCategoryIds;
    std::function<QCoro::Task<bool>(QString)> checkAppPin;
};
