/*
 * Keeps one entry in the controller's reveal listeners while enabled with a live controller; both
 * setters change their field, then let update() bring the entry in line before they signal.
 */
#include "core/topbar/top_bar_reveal_listener.h"

#include "core/topbar/top_navigation_bar_controller.h"

TopBarRevealListener::TopBarRevealListener(QObject *parent) : QObject(parent) {}

TopBarRevealListener::~TopBarRevealListener()
{
    // Clearing the flag makes update() drop the entry, whose action captures this object and must
    // not outlive it.
    m_enabled = false;
    update();
}

void TopBarRevealListener::setController(TopNavigationBarController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    update();
    Q_EMIT controllerChanged();
}

void TopBarRevealListener::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    update();
    Q_EMIT enabledChanged();
}

void TopBarRevealListener::update()
{
    const bool wanted = m_enabled && m_controller;
    // On a switch from controller A to B, the entry at A goes here and the next block lists it at
    // B.
    if (m_listenerId && (!wanted || m_listedWith != m_controller)) {
        if (m_listedWith)
            m_listedWith->removeRevealListener(m_listenerId);
        m_listenerId = 0;
    }
    if (wanted && !m_listenerId) {
        m_listedWith = m_controller;
        m_listenerId = m_controller->addRevealListener([this] { Q_EMIT revealRequested(); });
    }
}
