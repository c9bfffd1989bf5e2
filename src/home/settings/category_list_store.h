#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class SecureStorageService;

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

    /** @brief The stored user name (an empty one unchanged), "default" when none is stored. */
    QCoro::Task<QString> categoryListOwner() const;

    QCoro::Task<QStringList> readLockedCategoryIds() const;
    QCoro::Task<QStringList> readHiddenCategoryIds() const;
    QCoro::Task<> writeLockedCategoryIds(QStringList ids) const;
    QCoro::Task<> writeHiddenCategoryIds(QStringList ids) const;

    /** @brief The ids joined by ",", nothing else added. */
    static QString encodeIds(const QStringList &ids);
    /** @brief An empty text is the empty list; otherwise split at every "," (empty pieces kept, nothing trimmed). */
    static QStringList decodeIds(const QString &text);

private:
    QCoro::Task<QStringList> readList(QString suffix) const;
    QCoro::Task<> writeList(QString suffix, QStringList ids) const;

    const SecureStorageService &m_secure;
};
