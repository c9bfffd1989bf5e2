/*
 * Turns the register form's texts into a User and back. A saved user fills the form through
 * editValues; save copies the form's map into a UserForm, and saveForm hands it to buildUser,
 * which checks the page shown and may wait for a provider code. The finished user is then added or
 * updated through the UsersController, and the list is loaded again. Failures travel as Result
 * texts up to the caller.
 */
#include "accounts/screens/user_form_controller.h"

#include "accounts/providers/provider_code_resolver.h"
#include "accounts/users/users_controller.h"

#include <QDateTime>
#include <QPointer>

namespace {
constexpr auto resolveFailed = "Failed to resolve code";

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

int startPage(const User &user)
{
    switch (user.sourceType) {
    case SourceType::freeContent:
        return UserForm::demoPage;
    case SourceType::m3uFile:
        return UserForm::m3uFilePage;
    case SourceType::m3uUrl:
        return UserForm::m3uUrlPage;
    case SourceType::xtreamCodes:
        break;
    }
    // Provider and Xtream accounts share one source type, so only a non-empty provider code tells
    // them apart: with a code the edit opens on page 0, without one on page 1.
    return user.providerCode.value_or(QString()).isEmpty() ? UserForm::xtreamPage : UserForm::providerPage;
}

SourceType sourceTypeOf(int page)
{
    switch (page) {
    case UserForm::m3uUrlPage:
        return SourceType::m3uUrl;
    case UserForm::m3uFilePage:
        return SourceType::m3uFile;
    case UserForm::demoPage:
        return SourceType::freeContent;
    default:
        return SourceType::xtreamCodes;
    }
}

// A named Messages: GCC 12 destroys a braced temporary of a co_await expression twice.
QCoro::Task<Result<QString>> resolveProviderCode(const ProviderCodeResolver *providers, QString code)
{
    // The resolver pointer may be null; the page then fails with a message instead of
    // dereferencing it.
    if (!providers)
        co_return Result<QString>::failure(QString::fromLatin1(resolveFailed));
    const ProviderCodeResolver::Messages messages{QString::fromLatin1(resolveFailed)};
    co_return co_await providers->resolve(std::move(code), messages);
}

// The edit form never shows a protected account's secrets: a field left empty keeps the stored value.
QString orStored(const QString &typed, const std::optional<User> &edited, const QString User::*field)
{
    // For an unprotected account an empty field stays empty, so the checks in buildUser can still
    // report it.
    return typed.isEmpty() && edited && edited->isProtected ? (*edited).*field : typed;
}
} // namespace

// Trimming comes last because a zero-width character in front of a blank would otherwise shield
// that blank from trimmed().
QString cleanedUrl(QString url)
{
    for (const char16_t invisible : {u'\u200B', u'\u200C', u'\u200D', u'\uFEFF'})
        url.remove(QChar(invisible));
    return url.trimmed();
}

UserFormController::UserFormController(UserFormServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services))
{
}

// The result is a copy, so it stays valid across later waits and reloads of the list.
std::optional<User> UserFormController::savedUser(qint64 id) const
{
    const QList<User> &users = m_services.users.users()->users();
    const auto it = std::find_if(users.begin(), users.end(), [id](const User &user) { return user.id == id; });
    return it == users.end() ? std::nullopt : std::optional(*it);
}

bool UserFormController::hasSavedUsers() const
{
    return m_services.users.users()->rowCount() > 0;
}

QVariantMap UserFormController::editValues(qint64 userId) const
{
    const std::optional<User> user = savedUser(userId);
    if (!user)
        return {};
    const bool hidden = user->isProtected;
    const int page = startPage(*user);
    const QString username = hidden ? QString() : user->username;
    const QString password = hidden ? QString() : user->password;
    QVariantMap values{{QStringLiteral("page"), page},
                       {QStringLiteral("name"), user->name},
                       {QStringLiteral("username"), username},
                       {QStringLiteral("password"), password},
                       {QStringLiteral("url"), hidden ? QString() : user->url},
                       {QStringLiteral("m3uFilePath"), user->m3uFilePath.value_or(QString())},
                       {QStringLiteral("isProtected"), hidden}};
    // The provider page has its own field names, so the same user name and password, already
    // blanked for a protected account, are given a second time under them.
    if (page == UserForm::providerPage) {
        values.insert(QStringLiteral("providerCode"), user->providerCode.value_or(QString()));
        values.insert(QStringLiteral("providerUsername"), username);
        values.insert(QStringLiteral("providerPassword"), password);
    }
    return values;
}

// The map is read completely before the coroutine starts, so saveForm owns its values and never
// refers to the caller's map.
QCoro::QmlTask UserFormController::save(const QVariantMap &form)
{
    UserForm values;
    values.page = form.value(QStringLiteral("page")).toInt();
    const QVariant editId = form.value(QStringLiteral("editId"));
    // A missing or null editId means add mode; an id that is not in the list also leaves edited
    // empty.
    if (editId.isValid() && !editId.isNull())
        values.edited = savedUser(editId.toLongLong());
    values.name = text(form, "name");
    values.username = text(form, "username");
    values.password = text(form, "password");
    values.url = text(form, "url");
    values.m3uFilePath = text(form, "m3uFilePath");
    values.providerCode = text(form, "providerCode");
    values.providerUsername = text(form, "providerUsername");
    values.providerPassword = text(form, "providerPassword");
    return saveForm(std::move(values));
}

QCoro::QmlTask UserFormController::launchDemoMode()
{
    return m_services.demo.start();
}

QCoro::Task<QString> UserFormController::saveForm(UserForm form)
{
    if (form.page == UserForm::demoPage) {
        co_await m_services.demo.start();
        co_return QString();
    }
    // Read before the form is moved into buildUser, since the moved-from form no longer says
    // reliably whether this is an edit.
    const bool editing = form.edited.has_value();
    const QPointer self(this);
    const Result<User> user = co_await buildUser(std::move(form));
    if (!self)
        co_return QString();
    if (!user)
        co_return user.error();
    // The remaining steps use only this local reference, not a member, so they don't depend on the
    // controller outliving the waits.
    UsersController &users = m_services.users;
    if (editing)
        co_await users.updateUser(user.value());
    else
        co_await users.addUser(user.value());
    co_await users.loadUsers();
    co_return QString();
}

QCoro::Task<Result<User>> UserFormController::buildUser(UserForm form) const
{
    User user;
    user.name = form.name.trimmed();
    if (user.name.isEmpty())
        co_return Result<User>::failure(QStringLiteral("please_enter_name"));
    const std::optional<User> &edited = form.edited;
    switch (form.page) {
    case UserForm::providerPage: {
        const QString code = form.providerCode.trimmed();
        if (code.isEmpty())
            co_return Result<User>::failure(QStringLiteral("Please enter Provider Code"));
        user.username = orStored(form.providerUsername.trimmed(), edited, &User::username);
        user.password = orStored(form.providerPassword.trimmed(), edited, &User::password);
        const Result<QString> url = co_await resolveProviderCode(m_services.providers, code);
        if (!url)
            co_return Result<User>::failure(displayedFailure(url.error()));
        user.url = url.value();
        user.providerCode = code;
        break;
    }
    case UserForm::xtreamPage:
        user.url = orStored(cleanedUrl(form.url), edited, &User::url);
        user.username = orStored(form.username.trimmed(), edited, &User::username);
        user.password = orStored(form.password.trimmed(), edited, &User::password);
        // The check runs on the merged values, so a protected account saved with blank fields
        // passes on its stored ones, while a new account with a blank field is refused.
        if (user.url.isEmpty() || user.username.isEmpty() || user.password.isEmpty())
            co_return Result<User>::failure(QStringLiteral("Please fill all fields"));
        break;
    case UserForm::m3uUrlPage:
        user.url = orStored(cleanedUrl(form.url), edited, &User::url);
        if (user.url.isEmpty())
            co_return Result<User>::failure(QStringLiteral("Please enter M3U URL"));
        break;
    case UserForm::m3uFilePage:
        user.url = form.m3uFilePath.trimmed();
        if (user.url.isEmpty())
            co_return Result<User>::failure(QStringLiteral("Please select a file"));
        // A file account carries its path in both url and m3uFilePath; editValues reads the path
        // from m3uFilePath.
        user.m3uFilePath = user.url;
        break;
    default:
        co_return Result<User>::failure(QStringLiteral("Please fill all fields"));
    }
    user.sourceType = sourceTypeOf(form.page);
    // An edit keeps the id and the protection of the stored user, whichever page is shown. A new
    // user takes a free id and is protected only when it comes from the provider page.
    user.id = edited ? edited->id : m_services.users.freeUserId();
    user.isProtected = edited ? edited->isProtected : form.page == UserForm::providerPage;
    if (!user.providerCode && edited)
        user.providerCode = edited->providerCode;
    co_return Result<User>::success(user);
}
