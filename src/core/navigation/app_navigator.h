#pragma once

#include "core/navigation/current_route.h"
#include "core/qml/qml_singleton.h"

#include <QObject>
#include <QVariantMap>

/**
 * @brief Navigation without a screen at hand: controllers ask for routes here and the application
 * root carries them out on its page stack. UI thread only.
 */
class AppNavigator : public QObject, public CurrentRoute
{
    Q_OBJECT
    /** @brief The name of the route on top, such as "/live" or "/DashboardScreen". */
    Q_PROPERTY(QString currentRouteName READ currentRouteName NOTIFY currentRouteNameChanged)

public:
    explicit AppNavigator(QObject *parent = nullptr);

    QString currentRouteName() const override { return m_currentRouteName; }

    Q_INVOKABLE void pushNamed(const QString &route, const QVariantMap &arguments = {});
    /** @brief Pushes the route in place of the one on top. */
    Q_INVOKABLE void replaceNamed(const QString &route, const QVariantMap &arguments = {});
    /** @brief Pushes the route and removes every route below it. */
    Q_INVOKABLE void replaceAllNamed(const QString &route, const QVariantMap &arguments = {});
    /** @brief Pushes the page of this type under the route "/" + type. */
    Q_INVOKABLE void pushPage(const QString &pageType, const QVariantMap &arguments = {});
    /** @brief Places the page of this type over an empty stack, under the route "/" + type. */
    Q_INVOKABLE void replaceAllWithPage(const QString &pageType, const QVariantMap &arguments = {});
    Q_INVOKABLE void pop();
    /** @brief Closes the routes above @p route; opens it over an empty stack when it is not there. */
    Q_INVOKABLE void popUntil(const QString &route);

    /** @brief Called by the root whenever its top page changes. */
    Q_INVOKABLE void reportCurrentRoute(const QString &route);

Q_SIGNALS:
    void routeRequested(const QString &route, const QVariantMap &arguments, bool replaceAll);
    void routeReplaceRequested(const QString &route, const QVariantMap &arguments);
    void pageRequested(const QString &pageType, const QVariantMap &arguments, bool replaceAll);
    void popRequested();
    void popUntilRequested(const QString &route);
    void currentRouteNameChanged();

private:
    QString m_currentRouteName;
};

/** @brief Pushes every route that @p controller's routeRequested(route, arguments) asks for. */
template <class Controller>
void pushRoutesOf(Controller &controller, AppNavigator &navigator)
{
    QObject::connect(&controller, &Controller::routeRequested, &navigator, &AppNavigator::pushNamed);
}

ZELTO_QML_SINGLETON(AppNavigator)
