#pragma once

#include "accounts/models/category_rules.h"

class SecureStorageService;

/** @brief The category rules as the settings store them: the hidden and locked lists and the app PIN. */
class StoredCategoryRules : public CategoryRules
{
public:
    explicit StoredCategoryRules(const SecureStorageService &storage) : m_storage(storage) {}

    QCoro::Task<QStringList> readHiddenCategoryIds() const override;
    QCoro::Task<std::optional<QStringList>> readLockedCategoryIds() const override;
    QCoro::Task<bool> checkAppPin(QString pin) const override;

private:
    const SecureStorageService &m_storage;
};
