#pragma once

#include "core/qml/qml_singleton.h"

#include <QObject>
#include <QTimer>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <vector>

class CurrentRoute;
class TopNavigationBarSetting;

/**
 * @brief The shared state of the top navigation bar that the dashboard and the content pages lay
 * over their tops: whether it shows, which tab is current, and who answers a key-driven reveal.
 * A chosen tab asks for its page by signals; the composition root carries them out. UI thread only.
 */
class TopNavigationBarController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(TopBarTab currentTab READ currentTab NOTIFY currentTabChanged)
    /** @brief The settings flag enableTopNavigationBar; true without a setting. */
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY enabledChanged)

public:
    enum class TopBarTab { home, live, movies, series };
    Q_ENUM(TopBarTab)

    using RevealListener = std::function<void()>;

    static constexpr std::chrono::milliseconds defaultAutoHideDelay{3500};

    explicit TopNavigationBarController(std::chrono::milliseconds autoHideDelay = defaultAutoHideDelay,
                                        const TopNavigationBarSetting *setting = nullptr,
                                        const CurrentRoute *currentRoute = nullptr, QObject *parent = nullptr);

    bool visible() const { return m_visible; }
    TopBarTab currentTab() const { return m_currentTab; }

    /** @brief The settings flag enableTopNavigationBar; true without a setting. */
    Q_INVOKABLE bool isEnabled() const;

    /** @brief Makes @p tab current, shows the bar and restarts the auto-hide timer. */
    Q_INVOKABLE void show(TopNavigationBarController::TopBarTab tab);
    /** @brief Cancels the auto-hide timer and hides the bar. */
    Q_INVOKABLE void hide();
    /** @brief Hides an enabled, visible bar and returns true; otherwise false. */
    Q_INVOKABLE bool hideIfVisible();
    /** @brief Runs the latest reveal listener when there is one and the bar is enabled and hidden. */
    Q_INVOKABLE bool revealFromKey();
    /** @brief Starts the auto-hide delay again while the bar is visible (pointer over the bar, tab chosen). */
    Q_INVOKABLE void restartAutoHide();
    /**
     * @brief Whether the focus is on one of the bar's tabs: the bar does not hide by itself meanwhile,
     * and the delay starts afresh once the focus leaves it.
     */
    Q_INVOKABLE void setFocusInside(bool inside);
    /** @brief The tab of the route on top: "/live", "/vod_movies" and "/vod_series" have theirs, any other is home. */
    Q_INVOKABLE TopNavigationBarController::TopBarTab tabForCurrentRoute() const;
    /**
     * @brief Asks for @p tab's page over the dashboard and shows the bar; true when it asked. The
     * tab of the page on top, or any tab without a current route to read, only shows the bar.
     */
    Q_INVOKABLE bool selectTab(TopNavigationBarController::TopBarTab tab);

    /** @brief Adds a page layout's reveal action; the returned id removes it again. */
    int addRevealListener(RevealListener listener);
    void removeRevealListener(int id);

Q_SIGNALS:
    void visibleChanged();
    void currentTabChanged();
    void enabledChanged();
    /** @brief A tab asks to close the routes above @p route. */
    void popUntilRequested(const QString &route);
    /** @brief A tab asks for its page on top of the dashboard. */
    void routeRequested(const QString &route, const QVariantMap &arguments);

private:
    struct Listener
    {
        int id{0};
        RevealListener action;
    };

    bool m_visible{false};
    bool m_focusInside{false};
    TopBarTab m_currentTab{TopBarTab::home};
    std::vector<Listener> m_revealListeners;
    int m_nextListenerId{1};
    const TopNavigationBarSetting *m_setting{nullptr};
    const CurrentRoute *m_currentRoute{nullptr};
    QTimer m_autoHide{this};
};

ZELTO_QML_SINGLETON(TopNavigationBarController)
