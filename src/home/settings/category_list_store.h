#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class SecureStorageService;

/**
 * @brief The locked category ids as read. When the list could not be read, every category counts
 * as locked until a read succeeds, so a failing keychain never opens a locked category.
 */
class CategoryLocks
{
public:
    /** @brief Unreadable: everything locked. */
    CategoryLocks() = default;
    static CategoryLocks of(QStringList ids) { return CategoryLocks(true, std::move(ids)); }
    static CategoryLocks unreadable() { return {}; }

    bool isLocked(const QString &categoryId) const { return !m_readable || m_ids.contains(categoryId); }
    /** @brief False when the list could not be read; ids() is then empty and must not be stored back. */
    bool isReadable() const { return m_readable; }
    const QStringList &ids() const { return m_ids; }

private:
    CategoryLocks(bool readable, QStringList ids) : m_readable(readable), m_ids(std::move(ids)) {}

    bool m_readable{false};
    QStringList m_ids;
};

/**
 * @brief The per-account lists of locked and hidden category ids in the secure storage. One list
 * per account holds the ids of live, movie and series categories together. The owner is resolved
 * on every call, so after an account switch the same calls reach the new account's lists.
 * UI thread only; the service must outlive the object and its tasks.
 */
class CategoryListStore
{
public:
    explicit CategoryListStore(const SecureStorageService &secure);

    /** @brief The stored user name (an empty one unchanged), "default" when none is stored; nothing when the storage failed. */
    QCoro::Task<std::optional<QString>> categoryListOwner() const;

    QCoro::Task<CategoryLocks> readLockedCategoryIds() const;
    /** @brief None hidden when the list cannot be read. */
    QCoro::Task<QStringList> readHiddenCategoryIds() const;
    /** @brief Nothing when the list cannot be read: what an editor must not store back over. */
    QCoro::Task<std::optional<QStringList>> readHiddenCategoryIdsChecked() const;
    QCoro::Task<> writeLockedCategoryIds(QStringList ids) const;
    QCoro::Task<> writeHiddenCategoryIds(QStringList ids) const;

    /** @brief The ids joined by ",", nothing else added. */
    static QString encodeIds(const QStringList &ids);
    /** @brief An empty text is the empty list; otherwise split at every "," (empty pieces kept, nothing trimmed). */
    static QStringList decodeIds(const QString &text);

private:
    /** @brief The stored list; nothing when the owner or the list could not be read. */
    QCoro::Task<std::optional<QStringList>> readList(QString suffix) const;
    QCoro::Task<> writeList(QString suffix, QStringList ids) const;

    const SecureStorageService &m_secure;
};
