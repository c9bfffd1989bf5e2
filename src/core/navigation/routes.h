#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqml.h>

/** @brief The names of the routes that C++ asks for; the root's route table maps each to its page. */
namespace Routes {
inline constexpr auto dashboard = "/DashboardScreen";
inline constexpr auto registerUser = "/RegisterUserScreen";
inline constexpr auto usersList = "/UsersListScreen";
inline constexpr auto login = "/LoginScreen";
inline constexpr auto settings = "/SettingsScreen";

/** @brief Every name above. */
QStringList all();
} // namespace Routes

/** @brief The route names for QML, as Routes.dashboard and so on. */
class RouteNames : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Routes)
    QML_SINGLETON
    Q_PROPERTY(QString dashboard READ dashboard CONSTANT)
    Q_PROPERTY(QString registerUser READ registerUser CONSTANT)
    Q_PROPERTY(QString usersList READ usersList CONSTANT)
    Q_PROPERTY(QString login READ login CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)

public:
    using QObject::QObject;

    static QString dashboard() { return QString::fromLatin1(Routes::dashboard); }
    static QString registerUser() { return QString::fromLatin1(Routes::registerUser); }
    static QString usersList() { return QString::fromLatin1(Routes::usersList); }
    static QString login() { return QString::fromLatin1(Routes::login); }
    static QString settings() { return QString::fromLatin1(Routes::settings); }
};
