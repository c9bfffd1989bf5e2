#pragma once

#include "core/navigation/app_navigator.h"
#include "core/navigation/snackbar_service.h"

#include <QString>

#include <functional>

class Preferences;
class ServiceRegistry;

/**
 * @brief The second half of the composition root. Start-up has registered the core services;
 * this builds the controllers the interface reaches, hands each its dependencies, and turns their
 * requests (messages, routes) into snackbars and navigation. Their start hooks run later, from
 * the deferred initializer. UI thread only.
 */
namespace InterfaceControllers {
/**
 * @brief Makes one of the controllers the deferred start registers: given the type's name and its
 * real builder, returns what that builder returns. Without one the builder is called as it is.
 */
using DeferredFactory = std::function<QObject *(const QString &typeName, const std::function<QObject *()> &build)>;

/**
 * @brief Each deferred controller is built in its own guard, in their fixed order: one whose builder
 * throws (or whose own dependency is missing) is logged and left unregistered, and the rest is built.
 * On a TV the radio controller is made when the radio page first asks for it.
 */
void build(ServiceRegistry &registry, Preferences &preferences, const DeferredFactory &factory = {});

/** @brief Gives QML the registered instance of every singleton it reaches; before the root QML loads. */
void exposeToQml(const ServiceRegistry &registry);

/** @brief The controller's showMessage requests appear in the snackbar. */
template <class Controller>
void showMessagesOf(Controller *controller, SnackbarService *snackbar)
{
    if (controller)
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
