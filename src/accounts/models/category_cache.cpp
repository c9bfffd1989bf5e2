/*
 * Turns a list of categories into one compact JSON text in secure storage and back. Saving and
 * loading derive the key from the same account and kind, so both must be given the same pair. The
 * two map functions must agree on the member names "id" and "name", which differ from those that
 * Category::fromJson reads. Loading answers with an empty list on a failure, so a caller cannot
 * tell that from a saved empty list.
 */
#include "accounts/models/category_cache.h"

#include "accounts/accounts_log.h"
#include "accounts/models/json_field.h"
#include "accounts/models/json_list_reader.h"
#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject categoryToCacheMap(const Category &category)
{
    return {{QLatin1String("id"), category.id}, {QLatin1String("name"), category.name}};
}

Category categoryFromCacheMap(const QJsonObject &map)
{
    Category category;
    category.id = JsonRead::integerOr(JsonField::from(map.value(QLatin1String("id"))), 0);
    // Unlike the textOr of Category::fromJson, this also accepts other kinds: a stored number 24
    // becomes the name "24".
    category.name = JsonRead::textFormOr(JsonField::from(map.value(QLatin1String("name"))), {});
    return category;
}

QCoro::Task<> saveUserCategories(const SecureStorageService &storage, qint64 accountId, QString kind,
                                 QList<Category> categories)
{
    QJsonArray list;
    for (const Category &category : categories)
        list.append(categoryToCacheMap(category));
    // A failed write is logged by the storage service itself.
    co_await storage.write(SecureKeys::userCategoriesKey(accountId, kind),
                           QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact)));
}

QCoro::Task<QList<Category>> getUserCategories(const SecureStorageService &storage, qint64 accountId, QString kind)
{
    const std::optional<QString> stored = co_await storage.read(SecureKeys::userCategoriesKey(accountId, kind));
    // Empty text is caught here because the parser would report it as an error and log a warning.
    if (!stored || stored->isEmpty())
        co_return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        Log::warning(lcAccounts(), QStringLiteral("getUserCategories error: %1 at offset %2")
                                       .arg(error.errorString())
                                       .arg(error.offset));
        co_return {};
    }
    if (!document.isArray())
        co_return {};
    co_return readObjectList(document.array(), QStringLiteral("getUserCategories"), categoryFromCacheMap);
}
