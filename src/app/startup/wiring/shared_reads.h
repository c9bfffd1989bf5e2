#pragma once

#include "accounts/models/category.h"
#include "accounts/models/category_rules.h"
#include "core/net/backend_config.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class LiveCategoryModel;
class SecureStorageService;
class UpdatePrompt;

// Reads and calls that the wiring of several features shares.

/** @brief The app PIN; the store lives in the coroutine frame for as long as the read runs. */
QCoro::Task<std::optional<QString>> readAppPin(const SecureStorageService *secure);

/** @brief Live TV and the catalogue read the account's category lists and PIN, which the settings own. */
std::shared_ptr<const CategoryRules> categoryRules(const SecureStorageService &storage);

QList<Category> categoriesOf(const LiveCategoryModel &model);

QCoro::Task<> checkForUpdate(BackendConfig backend, UpdatePrompt *prompt);
