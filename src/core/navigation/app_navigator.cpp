/*
 * Turns each navigation call into a signal and keeps no stack of its own. The one piece of state,
 * the current route name, changes only when the root reports it back, so it does not move at the
 * moment of a request.
 */
#include "app_navigator.h"

AppNavigator::AppNavigator(QObject *parent) : QObject(parent) {}

void AppNavigator::pushNamed(const QString &route, const QVariantMap &arguments)
{
    Q_EMIT routeRequested(route, arguments, false);
}

void AppNavigator::replaceNamed(const QString &route, const QVariantMap &arguments)
{
    Q_EMIT routeReplaceRequested(route, arguments);
}

void AppNavigator::replaceAllNamed(const QString &route, const QVariantMap &arguments)
{
    Q_EMIT routeRequested(route, arguments, true);
}

void AppNavigator::pushPage(const QString &pageType, const QVariantMap &arguments)
{
    Q_EMIT pageRequested(pageType, arguments, false);
}

void AppNavigator::replaceAllWithPage(const QString &pageType, const QVariantMap &arguments)
{
    Q_EMIT pageRequested(pageType, arguments, true);
}

void AppNavigator::pop()
{
    Q_EMIT popRequested();
}

void AppNavigator::popUntil(const QString &route)
{
    Q_EMIT popUntilRequested(route);
}

void AppNavigator::reportCurrentRoute(const QString &route)
{
    // A repeated report stays silent, so bindings are not evaluated again for the same route.
    if (route == m_currentRouteName)
        return;
    m_currentRouteName = route;
    Q_EMIT currentRouteNameChanged();
}
