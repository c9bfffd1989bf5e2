/*
 * Keeps the locked and hidden category ids in memory for the settings page and writes edits back
 * through CategoryListStore. A read arrives by take; set and setAll first ask writable, then
 * change the id list and its lookup set together, and end in edited, which signals and starts that
 * list's timer. When the timer fires, the list as it then stands is written and counted, so that
 * takeOwnWrite can recognise the change report. The ids of each category type are cached until
 * AppController reports new categories.
 */
#include "home/settings/settings_category_lists.h"

#include "accounts/models/category.h"
#include "core/async/fire_and_forget.h"
#include "home/app_controller.h"
#include "home/settings/category_list_store.h"

#include <algorithm>

namespace {
// Both suffixes must stay equal to those CategoryListStore builds its keys with, or isListKey no
// longer recognises the stored lists.
constexpr QLatin1String lockedListSuffix{"_locked_category_ids"};
constexpr QLatin1String hiddenListSuffix{"_hide_categories"};

/** @brief "live", "vod" or "series" (any other type). */
QString typeKey(const QString &type)
{
    // Folds the type into the three cache keys that the constructor's connections remove; a key
    // outside these would never be refreshed.
    if (type == QLatin1String("live") || type == QLatin1String("vod"))
        return type;
    return QStringLiteral("series");
}
} // namespace

SettingsCategoryLists::SettingsCategoryLists(const CategoryListStore &store, AppController *categories, QObject *parent)
    : QObject(parent), m_store(store), m_categories(categories)
{
    if (m_categories) {
        connect(m_categories, &AppController::liveCategoriesChanged, this, [this] { m_idTexts.remove(QStringLiteral("live")); });
        connect(m_categories, &AppController::vodCategoriesChanged, this, [this] { m_idTexts.remove(QStringLiteral("vod")); });
        connect(m_categories, &AppController::seriesCategoriesChanged, this, [this] { m_idTexts.remove(QStringLiteral("series")); });
    }
    // With interval 0 a timer fires once the pending events are handled, and starting it again
    // while it waits only restarts it. Ten toggles handled in one go thus end in one write.
    // Without single shot it would keep writing.
    for (QTimer *write : {&m_locked.write, &m_hidden.write}) {
        write->setSingleShot(true);
        write->setInterval(0);
    }
    connect(&m_locked.write, &QTimer::timeout, this, [this] {
        // Counted before the write starts, so that its change report finds the count already
        // raised.
        ++m_ownWrites;
        Async::fireAndForget(m_store.writeLockedCategoryIds(m_locked.ids));
    });
    connect(&m_hidden.write, &QTimer::timeout, this, [this] {
        ++m_ownWrites;
        Async::fireAndForget(m_store.writeHiddenCategoryIds(m_hidden.ids));
    });
}

bool SettingsCategoryLists::holdsAll(List list, const QString &type) const
{
    const QStringList &typeIds = idTextsOf(type);
    const QSet<QString> &present = of(list).present;
    // Needs the check for empty: all_of is true for no elements, so a type without categories
    // would show as fully selected.
    return !typeIds.isEmpty() && std::all_of(typeIds.begin(), typeIds.end(), [&present](const QString &id) { return present.contains(id); });
}

void SettingsCategoryLists::take(List list, QStringList ids, bool readable)
{
    Ids &target = of(list);
    // The lookup set is built before the list is moved from; after the move ids could no longer be
    // relied on.
    target.present = QSet<QString>(ids.begin(), ids.end());
    target.ids = std::move(ids);
    target.readable = readable;
    ++m_revision;
    Q_EMIT changed();
}

Result<void> SettingsCategoryLists::set(List list, const QString &id, bool on)
{
    if (Result<void> open = writable(list); !open)
        return open;
    Ids &target = of(list);
    if (!on) {
        // A stored list is taken as it was read and may hold an id twice, so every occurrence
        // goes; otherwise the list and the set would disagree.
        target.ids.removeAll(id);
        target.present.remove(id);
    } else if (!target.present.contains(id)) {
        target.ids.append(id);
        target.present.insert(id);
    }
    edited(list);
    return Result<void>::success();
}

Result<void> SettingsCategoryLists::setAll(List list, const QString &type, bool on)
{
    if (Result<void> open = writable(list); !open)
        return open;
    Ids &target = of(list);
    const QStringList &typeIds = idTextsOf(type);
    if (on) {
        // With 5, 2 held and 1, 2, 3 in the type, the list becomes 5, 2, 1, 3: what is there keeps
        // its place. Turning the type off afterwards leaves 5.
        for (const QString &id : typeIds) {
            if (!target.present.contains(id)) {
                target.present.insert(id);
                target.ids.append(id);
            }
        }
    } else {
        const QSet<QString> ofType(typeIds.begin(), typeIds.end());
        target.ids.removeIf([&ofType](const QString &id) { return ofType.contains(id); });
        target.present.subtract(ofType);
    }
    edited(list);
    return Result<void>::success();
}

bool SettingsCategoryLists::isListKey(const QString &key)
{
    // The key starts with the owner's name, so only its end can be compared:
    // "default_hide_categories" matches, as does the same list of another account.
    return key.endsWith(lockedListSuffix) || key.endsWith(hiddenListSuffix);
}

bool SettingsCategoryLists::takeOwnWrite(const QString &key)
{
    // A key of neither list returns before the count is lowered, so unrelated reports do not use
    // up an expected one.
    if (!isListKey(key) || m_ownWrites == 0)
        return false;
    --m_ownWrites;
    return true;
}

Result<void> SettingsCategoryLists::writable(List list) const
{
    if (of(list).readable)
        return Result<void>::success();
    return Result<void>::failure(QStringLiteral("The %1 categories could not be read; nothing is changed")
                                     .arg(list == List::locked ? QLatin1String("locked") : QLatin1String("hidden")));
}

void SettingsCategoryLists::edited(List list)
{
    ++m_revision;
    Q_EMIT changed();
    of(list).write.start();
}

// The reference points into the cache and holds only until the cache next changes, so callers use
// it at once and do not keep it. Without a controller an empty list is cached.
const QStringList &SettingsCategoryLists::idTextsOf(const QString &type) const
{
    const QString key = typeKey(type);
    auto cached = m_idTexts.find(key);
    if (cached == m_idTexts.end()) {
        QList<Category> categories;
        if (m_categories) {
            if (key == QLatin1String("live"))
                categories = m_categories->liveCategories();
            else if (key == QLatin1String("vod"))
                categories = m_categories->vodCategories();
            else
                categories = m_categories->seriesCategories();
        }
        QStringList ids;
        ids.reserve(categories.size());
        for (const Category &category : categories)
            ids.append(QString::number(category.id));
        cached = m_idTexts.insert(key, ids);
    }
    return cached.value();
}
