#pragma once

#include "accounts/screens/demo_launcher.h"
#include "accounts/user.h"
#include "core/qml/qml_singleton.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QVariantMap>

#include <optional>

class ProviderCodeResolver;
class UsersController;

/** @brief What the register form holds when Save is pressed; the page is its tab (0 to 4). */
struct UserForm
{
    enum Page { providerPage, xtreamPage, m3uUrlPage, m3uFilePage, demoPage };

    int page{xtreamPage};
    /** @brief The user being edited; none in add mode. */
    std::optional<User> edited;
    QString name;
    QString username;
    QString password;
    QString url;
    QString m3uFilePath;
    QString providerCode;
    QString providerUsername;
    QString providerPassword;
};

/** @brief The address without zero-width characters and byte-order marks, trimmed. */
QString cleanedUrl(QString url);

struct UserFormServices
{
    UsersController &users;
    const ProviderCodeResolver *providers{nullptr};
    DemoLauncher &demo;
};

/**
 * @brief The register and edit form's work: the values an edit starts from, and saving, which
 * checks the page shown, resolves a provider code and stores the user. UI thread only.
 */
class UserFormController : public QObject
{
    Q_OBJECT

public:
    explicit UserFormController(UserFormServices services, QObject *parent = nullptr);

    /**
     * @brief The texts and start page for editing the saved user @p userId; empty when there is
     * none. A protected account's address, user name and password are left empty.
     */
    Q_INVOKABLE QVariantMap editValues(qint64 userId) const;
    /** @brief Resolves to the error to show, or to an empty text once the user was stored. */
    Q_INVOKABLE QCoro::QmlTask save(const QVariantMap &form);
    Q_INVOKABLE QCoro::QmlTask launchDemoMode();
    Q_INVOKABLE bool hasSavedUsers() const;

    QCoro::Task<QString> saveForm(UserForm form);
    std::optional<User> savedUser(qint64 id) const;

private:
    QCoro::Task<Result<User>> buildUser(UserForm form) const;

    UserFormServices m_services;
};

ZELTO_QML_SINGLETON(UserFormController)
