#pragma once

#include "accounts/models/category.h"
#include "accounts/models/category_rules.h"

#include <QCoroTask>
#include <QList>

#include <memory>

class LiveCategoryModel;
class SecureStorageService;

// Reads and calls that the wiring of several features shares.

/** @brief Live TV and the catalogue read the account's category lists and PIN, which the settings own. */
std::shared_ptr<const CategoryRules> categoryRules(const SecureStorageService &storage);

QList<Category> categoriesOf(const LiveCategoryModel &model);
