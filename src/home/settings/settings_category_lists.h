#pragma once

#include "core/result.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

class AppController;
class CategoryListStore;

/**
 * @brief The locked and the hidden category ids the settings page edits: each list with its lookup
 * set, whether it could be read (an unreadable list is never stored back: the empty list read
 * after a failure would lose every id it held), and its write once the event loop is idle, so
 * quick toggles share one write and a bulk change of thousands of ids leaves the keychain work out
 * of the frame. UI thread only; the store and the categories must outlive the object.
 */
class SettingsCategoryLists : public QObject
{
    Q_OBJECT

public:
    enum class List { locked, hidden };

    /** @brief @p categories null: no type has categories. */
    SettingsCategoryLists(const CategoryListStore &store, AppController *categories, QObject *parent = nullptr);

    const QStringList &ids(List list) const { return of(list).ids; }
    bool contains(List list, const QString &id) const { return of(list).present.contains(id); }
    bool isReadable(List list) const { return of(list).readable; }
    /** @brief Whether the type ("live", "vod", anything else series) has categories and all are in the list. */
    bool holdsAll(List list, const QString &type) const;
    /** @brief Changes with every change of either list. */
    int revision() const { return m_revision; }

    /** @brief The list as read: shown at once, never written back from here. */
    void take(List list, QStringList ids, bool readable);
    /** @brief On appends the id once; off removes every occurrence. Fails when the list could not be read. */
    Result<void> set(List list, const QString &id, bool on);
    /** @brief On appends the type's ids not held yet, in category order; off removes every id of the type. */
    Result<void> setAll(List list, const QString &type, bool on);

    /** @brief A stored key of either list, of any account. */
    static bool isListKey(const QString &key);
    /** @brief True, once, for the change report of each of this object's own writes of @p key. */
    bool takeOwnWrite(const QString &key);

Q_SIGNALS:
    /** @brief Either list changed, by a control or by a read. */
    void changed();

private:
    struct Ids
    {
        QStringList ids;
        QSet<QString> present;
        bool readable{true};
        QTimer write;
    };

    const Ids &of(List list) const { return list == List::locked ? m_locked : m_hidden; }
    Ids &of(List list) { return list == List::locked ? m_locked : m_hidden; }
    Result<void> writable(List list) const;
    /** @brief A control changed the list: redraw, and store it once the loop is idle. */
    void edited(List list);
    /** @brief The id texts of the type's categories, kept until its list changes. */
    const QStringList &idTextsOf(const QString &type) const;

    const CategoryListStore &m_store;
    AppController *m_categories;
    Ids m_locked;
    Ids m_hidden;
    int m_revision{0};
    int m_ownWrites{0};
    mutable QHash<QString, QStringList> m_idTexts;
};
