#pragma once

#include "accounts/models/category.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

class SecureStorageService;

// The per-user category cache: one JSON list of {"id", "name"} per account and kind
// ("live", "vod" or "series") in the secure storage, shared by the live and movie controllers.

/** @brief {"id": the id, "name": the name}. */
QJsonObject categoryToCacheMap(const Category &category);
/** @brief "id" in text form as a decimal integer (0 when missing or not a number); "name" in text form, "" when missing. */
Category categoryFromCacheMap(const QJsonObject &map);

/** @brief Stores @p categories under the account's key of @p kind, replacing what was there. UI thread. */
QCoro::Task<> saveUserCategories(const SecureStorageService &storage, qint64 accountId, QString kind,
                                 QList<Category> categories);
/** @brief The cached list in stored order; empty when nothing or no list is stored or it cannot be read. UI thread. */
QCoro::Task<QList<Category>> getUserCategories(const SecureStorageService &storage, qint64 accountId, QString kind);
