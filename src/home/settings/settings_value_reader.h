#pragma once

#include "accounts/sessions/credentials_store.h"
#include "home/settings/app_pin_store.h"
#include "home/settings/category_list_store.h"
#include "home/settings/settings_store.h"
#include "home/settings/settings_values.h"

#include <QCoroTask>
#include <QObject>

class AppController;
class BoxStore;
class RunningCategories;
class SecureStorageService;

/** @brief The stores behind the settings page; they hold no state of their own. */
struct SettingsStores
{
    SettingsStores(const SecureStorageService &secure, Preferences &preferences)
        : values(secure, preferences), credentials(secure, preferences), pins(secure), lists(secure)
    {
    }

    SettingsStore values;
    CredentialsStore credentials;
    AppPinStore pins;
    CategoryListStore lists;
};

/**
 * @brief Reads what the settings page shows from its stores, and puts the account's category
 * lists where the category panels read them. UI thread only; every reference must outlive it.
 */
class SettingsValueReader : public QObject
{
    Q_OBJECT

public:
    /** @p categories null: the panels list nothing; @p running null: no controller runs. */
    SettingsValueReader(const SettingsStores &stores, const SecureStorageService &secure,
                        const BoxStore &boxes, AppController *categories, RunningCategories *running,
                        QObject *parent = nullptr);

    /** @brief Every stored value but the account's, the reads side by side. */
    QCoro::Task<SettingsValues> readStoredValues();
    /** @brief The account's expiry and category lists into @p values and the panels. */
    QCoro::Task<> readAccountData(SettingsValues &values);
    /** @brief The running controllers' lists replace the shown ones, each only when not empty. */
    void takeRunningCategories();

    /** @brief The account is an Xtream one (or none is recorded): it has server categories and an expiry. */
    bool serverAccount() const { return m_serverAccount; }

private:
    const SettingsStores &m_stores;
    const SecureStorageService &m_secure;
    const BoxStore &m_boxes;
    AppController *m_categories;
    RunningCategories *m_running;
    bool m_serverAccount{true};
};
