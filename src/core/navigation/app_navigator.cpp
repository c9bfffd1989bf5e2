#include "app_navigator.h"

#include "core/registry/service_registry.h"

#include <QJSEngine>

AppNavigator::AppNavigator(QObject *parent) : QObject(parent) {}

AppNavigator &AppNavigator::instance()
{
    return *ServiceRegistry::global().putIfAbsent<AppNavigator>([] { return new AppNavigator; });
}

AppNavigator *AppNavigatorSingleton::create(QQmlEngine *, QJSEngine *)
{
    AppNavigator *navigator = &AppNavigator::instance();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

void AppNavigator::pushNamed(const QString &route, const QVariantMap &arguments)
{
    Q_EMIT routeRequested(route, arguments, false);
}

void AppNavigator::replaceAllNamed(const QString &route, const QVariantMap &arguments)
{
    Q_EMIT routeRequested(route, arguments, true);
}

void AppNavigator::replaceAllWithPage(const QString &pageType, const QVariantMap &arguments)
{
    Q_EMIT pageRequested(pageType, arguments, true);
}

void AppNavigator::pop()
{
    Q_EMIT popRequested();
}

void AppNavigator::reportCurrentRoute(const QString &route)
{
    if (route == m_currentRouteName)
        return;
    m_currentRouteName = route;
    Q_EMIT currentRouteNameChanged();
}
