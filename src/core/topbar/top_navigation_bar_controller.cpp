/*
 * Holds the visible flag, the current tab and the single-shot timer that hides the bar. Showing
 * the bar, choosing a tab and a change of focus all end in restartAutoHide(), which decides
 * whether the timer runs. Navigation is only requested by signals, and the current route is read
 * back to tell which tab's page is on top. Reveal actions stand in a list whose last entry answers
 * a key.
 */
#include "core/topbar/top_navigation_bar_controller.h"

#include "core/navigation/current_route.h"
#include "core/navigation/routes.h"
#include "core/topbar/top_navigation_bar_setting.h"

#include <algorithm>

TopNavigationBarController::TopNavigationBarController(std::chrono::milliseconds autoHideDelay,
                                                       const TopNavigationBarSetting *setting,
                                                       const CurrentRoute *currentRoute, QObject *parent)
    : QObject(parent), m_setting(setting), m_currentRoute(currentRoute)
{
    // Without a setting isEnabled() stays true, so there is no change to follow.
    if (m_setting)
        connect(m_setting, &TopNavigationBarSetting::enableTopNavigationBarChanged, this,
                &TopNavigationBarController::enabledChanged);
    m_autoHide.setSingleShot(true);
    m_autoHide.setInterval(autoHideDelay);
    connect(&m_autoHide, &QTimer::timeout, this, &TopNavigationBarController::hide);
}

bool TopNavigationBarController::isEnabled() const
{
    return !m_setting || m_setting->enableTopNavigationBar();
}

void TopNavigationBarController::show(TopBarTab tab)
{
    // The tab is set before the visibility, so a receiver of visibleChanged already reads the new
    // tab.
    if (m_currentTab != tab) {
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
    }
    if (!m_visible) {
        m_visible = true;
        Q_EMIT visibleChanged();
    }
    restartAutoHide();
}

void TopNavigationBarController::hide()
{
    m_autoHide.stop();
    if (m_visible) {
        m_visible = false;
        Q_EMIT visibleChanged();
    }
}

bool TopNavigationBarController::hideIfVisible()
{
    if (!isEnabled() || !m_visible)
        return false;
    hide();
    return true;
}

bool TopNavigationBarController::revealFromKey()
{
    // The listener added last stands at the back of the list; the actions listed before it do not
    // run.
    if (m_revealListeners.empty() || !isEnabled() || m_visible)
        return false;
    // A copy, as the listener may remove itself.
    const RevealListener latest = m_revealListeners.back().action;
    latest();
    return true;
}

void TopNavigationBarController::restartAutoHide()
{
    // Stopping first cancels a pending hide. With the focus inside, the timer stays off until
    // setFocusInside(false) comes back here.
    m_autoHide.stop();
    if (m_visible && !m_focusInside)
        m_autoHide.start();
}

void TopNavigationBarController::setFocusInside(bool inside)
{
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    restartAutoHide();
}

namespace {
QString routeOf(TopNavigationBarController::TopBarTab tab)
{
    using Tab = TopNavigationBarController::TopBarTab;
    switch (tab) {
    case Tab::live:
        return QString::fromLatin1(Routes::live);
    case Tab::movies:
        return QString::fromLatin1(Routes::vodMovies);
    case Tab::series:
        return QString::fromLatin1(Routes::vodSeries);
    case Tab::home:
        break;
    }
    return QString::fromLatin1(Routes::dashboard);
}
} // namespace

TopNavigationBarController::TopBarTab TopNavigationBarController::tabForCurrentRoute() const
{
    const QString route = m_currentRoute ? m_currentRoute->currentRouteName() : QString();
    for (const TopBarTab tab : {TopBarTab::live, TopBarTab::movies, TopBarTab::series}) {
        if (route == routeOf(tab))
            return tab;
    }
    return TopBarTab::home;
}

bool TopNavigationBarController::selectTab(TopBarTab tab)
{
    if (m_currentTab != tab) {
        m_currentTab = tab;
        Q_EMIT currentTabChanged();
    }
    if (!m_currentRoute || tab == tabForCurrentRoute()) {
        show(tab);
        return false;
    }
    // Closing down to the dashboard comes first, so that the new page lands directly on it: from
    // live to movies, the live page is closed, then movies is requested. Home needs the first step
    // only.
    Q_EMIT popUntilRequested(QString::fromLatin1(Routes::dashboard));
    if (tab != TopBarTab::home)
        Q_EMIT routeRequested(routeOf(tab), {});
    show(tab);
    return true;
}

int TopNavigationBarController::addRevealListener(RevealListener listener)
{
    // Ids count up from 1, which leaves 0 free for TopBarRevealListener to mean "not listed".
    const int id = m_nextListenerId++;
    m_revealListeners.push_back(Listener{id, std::move(listener)});
    return id;
}

void TopNavigationBarController::removeRevealListener(int id)
{
    std::erase_if(m_revealListeners, [id](const Listener &listener) { return listener.id == id; });
}
