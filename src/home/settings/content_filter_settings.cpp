/*
 * Shows and stores a new keyword filter at once, but puts off fetching the category lists again
 * until the page closes. Two flags collect what changed during a visit: forgetChanges clears them
 * when it begins, and applyOnClose acts when either is set.
 */
#include "home/settings/content_filter_settings.h"

#include "core/async/fire_and_forget.h"
#include "core/storage/secure_storage_keys.h"
#include "home/settings/running_categories.h"
#include "home/settings/settings_edits.h"
#include "home/settings/settings_store.h"
#include "home/settings/settings_values.h"

ContentFilterSettings::ContentFilterSettings(SettingsValues &values, SettingsEdits &edits,
                                             SettingsStore &store, RunningCategories *running,
                                             QObject *parent)
    : QObject(parent), m_values(values), m_edits(edits), m_store(store), m_running(running)
{
}

void ContentFilterSettings::setContentFilter(const QString &keywords)
{
    m_edits.touch("contentFilter");
    m_values.contentFilter = keywords;
    m_contentFilterChanged = true;
    Q_EMIT changed();
    // Announced before the save starts, so a change report of this write cannot arrive unexpected.
    m_edits.expectOwnWrite(SecureKeys::contentFilter);
    Async::fireAndForget(m_store.saveContentFilter(keywords));
}

void ContentFilterSettings::forgetChanges()
{
    m_contentFilterChanged = false;
    m_listsChanged = false;
}

void ContentFilterSettings::applyOnClose()
{
    // The live and catalogue lists leave hidden and locked categories out when they are fetched.
    if (!m_contentFilterChanged && !m_listsChanged)
        return;
    // Cleared before the signal, so listeners already see contentFilterChanged() as false and a
    // second close fetches nothing.
    forgetChanges();
    Q_EMIT changed();
    if (m_running)
        Async::fireAndForget(m_running->reloadWithContentFilter());
}
