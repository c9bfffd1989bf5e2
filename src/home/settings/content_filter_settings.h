#pragma once

#include <QObject>
#include <QString>

class RunningCategories;
class SettingsEdits;
class SettingsStore;
struct SettingsValues;

/**
 * @brief The keyword filter, and whether what the category lists are fetched with (the filter, the
 * hidden and locked categories) changed on this visit: the lists are then fetched again when the
 * page closes. UI thread only; the references must outlive the object.
 */
class ContentFilterSettings : public QObject
{
    Q_OBJECT

public:
    /** @p running null: no controller runs whose lists would be fetched again. */
    ContentFilterSettings(SettingsValues &values, SettingsEdits &edits, SettingsStore &store,
                          RunningCategories *running, QObject *parent = nullptr);

    bool contentFilterChanged() const { return m_contentFilterChanged; }

    void setContentFilter(const QString &keywords);
    /** @brief A hidden or locked category changed. */
    void noteListsChanged() { m_listsChanged = true; }
    /** @brief A visit begins: nothing changed yet. */
    void forgetChanges();
    /** @brief The page closed: the lists are fetched again when anything they depend on changed. */
    void applyOnClose();

Q_SIGNALS:
    void changed();

private:
    SettingsValues &m_values;
    SettingsEdits &m_edits;
    SettingsStore &m_store;
    RunningCategories *m_running;
    bool m_contentFilterChanged{false};
    bool m_listsChanged{false};
};
