#pragma once

#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"

class Preferences;
class ServiceRegistry;

/**
 * @brief The second half of the composition root. Start-up has registered the core services;
 * this builds the controllers the interface reaches, hands each its dependencies, and turns their
 * requests (messages, routes) into snackbars and navigation. Their start hooks run later, from
 * the deferred initializer. UI thread only.
 */
namespace InterfaceControllers {
void build(ServiceRegistry &registry, Preferences &preferences);

/** @brief Gives QML the registered instance of every singleton it reaches; before the root QML loads. */
void exposeToQml(const ServiceRegistry &registry);

/** @brief The controller's showMessage requests appear in the snackbar. */
template <class Controller>
void showMessagesOf(Controller *controller, SnackbarService *snackbar)
{
    QObject::connect(controller, &Controller::showMessage, snackbar, &SnackbarService::present);
}

/** @brief The controller's navigateRequested replaces the route stack by that route. */
template <class Controller>
void followRoutesOf(Controller *controller, AppNavigator *navigator)
{
    QObject::connect(controller, &Controller::navigateRequested, navigator,
                     [navigator](const QString &route) { navigator->replaceAllNamed(route); });
}
} // namespace InterfaceControllers
