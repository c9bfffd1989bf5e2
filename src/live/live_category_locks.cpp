#include "live/live_category_locks.h"

#include "accounts/models/category_rules.h"
#include "live/live_account.h"
#include "live/stream_id_text.h"

LiveCategoryLocks::LiveCategoryLocks(const CategoryRules *rules, const LiveAccount &account, QObject *parent)
    : QObject(parent), m_rules(rules), m_account(account)
{
}

QCoro::Task<> LiveCategoryLocks::read()
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    std::optional<QStringList> locked = QStringList();
    if (m_rules) {
        locked = co_await m_rules->readLockedCategoryIds();
        if (!*alive)
            co_return;
    }
    if (!m_list.take(std::move(locked)))
        co_return;
    Q_EMIT changed();
}

QCoro::Task<bool> LiveCategoryLocks::unlock(QString categoryId, QString pin)
{
    const std::shared_ptr<const bool> alive = m_alive.watch();
    const LoadTicket ticket = m_account.ticket();
    const bool right = m_rules && co_await m_rules->checkAppPin(pin);
    if (!*alive || !right || !m_account.sameAccount(ticket))
        co_return false;
    m_list.unlock(categoryId);
    Q_EMIT changed();
    co_return true;
}

bool LiveCategoryLocks::isLocked(const QString &categoryId) const
{
    // The free-content account has no PIN to ask for.
    return !m_account.isFreeContent() && m_list.isLocked(categoryId);
}

ChannelView LiveCategoryLocks::visible(const ChannelView &view) const
{
    if (m_account.isFreeContent() || m_list.noneLocked())
        return view;
    QHash<qint64, bool> locked;
    return view.where([this, &view, &locked](qsizetype index) {
        const qint64 category = view.categoryId(index);
        auto known = locked.constFind(category);
        if (known == locked.constEnd())
            known = locked.insert(category, isLocked(StreamIdText::of(category)));
        return !*known;
    });
}

int LiveCategoryLocks::lockedChannelCount(const QHash<qint64, int> &counts) const
{
    if (m_account.isFreeContent())
        return 0;
    int locked = 0;
    for (auto category = counts.constBegin(); category != counts.constEnd(); ++category) {
        if (isLocked(StreamIdText::of(category.key())))
            locked += category.value();
    }
    return locked;
}
