/*
 * Reads and writes the comma-joined lists of locked and hidden category ids, each stored under the
 * owner's name followed by a suffix. The public methods pick the suffix and decide what a failed
 * read means: everything locked, nothing hidden, or no answer. The work is in readList and
 * writeList, which both resolve the owner through readOwner before they touch the list's own
 * entry.
 */
#include "home/settings/category_list_store.h"

#include "core/storage/secure_storage_keys.h"
#include "core/storage/secure_storage_service.h"
#include "home/home_log.h"

namespace {
// The owner's name is prefixed as stored: an empty name gives "_locked_category_ids".
constexpr QLatin1String lockedSuffix{"_locked_category_ids"};
constexpr QLatin1String hiddenSuffix{"_hide_categories"};

// A free function that is handed the service, so readList and writeList need nothing of the store
// object after a suspension. Only a missing user name becomes "default"; a failed read gives
// nothing, because a name may well be stored.
QCoro::Task<std::optional<QString>> readOwner(const SecureStorageService &secure)
{
    const SecureStore::ReadResult username = co_await secure.readChecked(SecureKeys::username);
    switch (username.status) {
    case SecureStore::Status::Found:
        co_return username.value;
    case SecureStore::Status::NotFound:
        co_return QStringLiteral("default");
    case SecureStore::Status::Failed:
        break;
    }
    co_return std::nullopt;
}
} // namespace

CategoryListStore::CategoryListStore(const SecureStorageService &secure) : m_secure(secure) {}

QCoro::Task<std::optional<QString>> CategoryListStore::categoryListOwner() const
{
    co_return co_await readOwner(m_secure);
}

QCoro::Task<CategoryLocks> CategoryListStore::readLockedCategoryIds() const
{
    std::optional<QStringList> ids = co_await readList(lockedSuffix);
    // A failure falls to the strict side here: isLocked() then answers true for every id.
    if (!ids) {
        Log::warning(
            lcHome(),
            QStringLiteral(
                "[CategoryLists] The locked categories could not be read; every category stays locked"));
        co_return CategoryLocks::unreadable();
    }
    co_return CategoryLocks::of(std::move(*ids));
}

QCoro::Task<QStringList> CategoryListStore::readHiddenCategoryIds() const
{
    co_return (co_await readList(hiddenSuffix)).value_or(QStringList());
}

QCoro::Task<std::optional<QStringList>> CategoryListStore::readHiddenCategoryIdsChecked() const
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

// Splitting an empty text would give one empty piece, which would count as an id, hence the check.
// "12,7" gives "12" and "7"; "12,,7" keeps an empty id between them.
QStringList CategoryListStore::decodeIds(const QString &text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

// The suffix is taken by value, since a reference could dangle once the coroutine suspends.
QCoro::Task<std::optional<QStringList>> CategoryListStore::readList(QString suffix) const
{
    // The store may be gone once a read has suspended; the service outlives it.
    const SecureStorageService &secure = m_secure;
    const std::optional<QString> owner = co_await readOwner(secure);
    if (!owner)
        co_return std::nullopt;
    const SecureStore::ReadResult stored = co_await secure.readChecked(*owner + suffix);
    // Only a failure stops here. A missing entry goes on to decodeIds, where an empty text means
    // no ids.
    if (stored.status == SecureStore::Status::Failed)
        co_return std::nullopt;
    co_return decodeIds(stored.value);
}

QCoro::Task<> CategoryListStore::writeList(QString suffix, QStringList ids) const
{
    const SecureStorageService &secure = m_secure;
    const std::optional<QString> owner = co_await readOwner(secure);
    if (!owner) {
        // Written under a guessed owner, the list would land in another account's entry.
        Log::warning(
            lcHome(),
            QStringLiteral("[CategoryLists] The account could not be read; the category list is not saved"));
        co_return;
    }
    co_await secure.write(*owner + suffix, encodeIds(ids));
}
