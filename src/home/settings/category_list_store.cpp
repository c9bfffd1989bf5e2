#include "home/settings/category_list_store.h"

#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"

namespace {
// The owner's name is prefixed as stored: an empty name gives "_locked_category_ids".
constexpr QLatin1String lockedSuffix{"_locked_category_ids"};
constexpr QLatin1String hiddenSuffix{"_hide_categories"};
} // namespace

CategoryListStore::CategoryListStore(const SecureStorageService &secure) : m_secure(secure) {}

QCoro::Task<QString> CategoryListStore::categoryListOwner() const
{
    const std::optional<QString> username = co_await m_secure.read(SecureKeys::username);
    co_return username.value_or(QStringLiteral("default"));
}

QCoro::Task<QStringList> CategoryListStore::readLockedCategoryIds() const
{
    co_return co_await readList(lockedSuffix);
}

QCoro::Task<QStringList> CategoryListStore::readHiddenCategoryIds() const
{
    co_return co_await readList(hiddenSuffix);
}

QCoro::Task<> CategoryListStore::writeLockedCategoryIds(QStringList ids) const
{
    co_await writeList(lockedSuffix, std::move(ids));
}

QCoro::Task<> CategoryListStore::writeHiddenCategoryIds(QStringList ids) const
{
    co_await writeList(hiddenSuffix, std::move(ids));
}

QString CategoryListStore::encodeIds(const QStringList &ids)
{
    return ids.join(QLatin1Char(','));
}

QStringList CategoryListStore::decodeIds(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

QCoro::Task<QStringList> CategoryListStore::readList(QString suffix) const
{
    const QString owner = co_await categoryListOwner();
    const std::optional<QString> stored = co_await m_secure.read(owner + suffix);
    co_return decodeIds(stored.value_or(QString()));
}

QCoro::Task<> CategoryListStore::writeList(QString suffix, QStringList ids) const
{
    const QString owner = co_await categoryListOwner();
    co_await m_secure.write(owner + suffix, encodeIds(ids));
}
