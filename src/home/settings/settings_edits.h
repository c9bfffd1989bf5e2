#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

class SecureStorageService;
class SettingsCategoryLists;

/**
 * @brief What the settings page changed itself: the fields a control changed on this visit (the
 * running load does not overwrite them) and the keychain writes whose change reports are its own.
 * Any other write of a value the page shows makes the memory copy stale. UI thread only; the
 * storage and the lists must outlive the object.
 */
class SettingsEdits : public QObject
{
    Q_OBJECT

public:
    SettingsEdits(const SecureStorageService &secure, SettingsCategoryLists &lists,
                  QObject *parent = nullptr);

    /** @brief A control changed @p field. */
    void touch(const char *field) { m_touched.insert(QByteArray(field)); }
    bool isTouched(const char *field) const { return m_touched.contains(field); }
    /** @brief A new visit: no field is changed yet. */
    void clearTouched() { m_touched.clear(); }

    /** @brief Remembers that the next change report of @p key is this page's own write. */
    void expectOwnWrite(const QString &key) { ++m_ownWrites[key]; }

    /** @brief The values in memory are those of the stores. */
    bool isFresh() const { return m_fresh; }
    void setFresh(bool fresh) { m_fresh = fresh; }

private:
    void onStorageChanged(const QString &key);

    SettingsCategoryLists &m_lists;
    QSet<QByteArray> m_touched;
    QHash<QString, int> m_ownWrites;
    bool m_fresh{false};
};
