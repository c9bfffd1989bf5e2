#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

class ExternalPlayerController;
class LiveChannelsController;
class PlaybackEngine;
class QKeyEvent;
class PlayerController;
class ServiceRegistry;
class TopNavigationBarController;
class UsersController;

/** @brief The controllers the global keys act on; any of them may be missing (it did not start). */
struct GlobalKeyTargets
{
    QPointer<PlayerController> player;
    QPointer<ExternalPlayerController> externalPlayer;
    QPointer<LiveChannelsController> live;
    QPointer<TopNavigationBarController> topBar;
    QPointer<UsersController> users;

    static GlobalKeyTargets from(const ServiceRegistry &registry);
};

/**
 * @brief The application-wide handler of the keys that no item took: focus moves by direction,
 * Back for the whole application, and play/pause, zapping and 10 s seeks while a player is in
 * front. The application root declares it over its window; it sees a key once every item from
 * the focused one up to the window has let it pass, or, inside a dialog, up to the dialog (which
 * keeps every key from the page behind it).
 *
 * The controllers it acts on are taken from the registry once, when the services are ready; one
 * that never started is skipped as the rules say. UI thread only.
 */
class GlobalKeyHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /** @brief The window whose unhandled keys this handles. */
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    /** @brief The page on top of the route stack. */
    Q_PROPERTY(QQuickItem *currentPage READ currentPage WRITE setCurrentPage NOTIFY currentPageChanged)
    /** @brief Whether the route stack holds a page below the top one. */
    Q_PROPERTY(bool canGoBack MEMBER m_canGoBack NOTIFY canGoBackChanged)
    /** @brief The reading direction of the pages; it swaps the fallback of Left and Right. */
    Q_PROPERTY(bool rightToLeft MEMBER m_rightToLeft NOTIFY rightToLeftChanged)
    /** @brief Whether the controllers are built: when it turns true, the keys take them from the registry. */
    Q_PROPERTY(bool servicesReady READ servicesReady WRITE setServicesReady NOTIFY servicesReadyChanged)

public:
    explicit GlobalKeyHandler(QObject *parent = nullptr);
    ~GlobalKeyHandler() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQuickItem *currentPage() const { return m_currentPage; }
    void setCurrentPage(QQuickItem *page);
    bool servicesReady() const { return m_servicesReady; }
    void setServicesReady(bool ready);
    /** @brief The controllers the keys act on from now on. */
    void setTargets(const GlobalKeyTargets &targets) { m_targets = targets; }

    /** @brief Applies the rules to a key-down event nothing took; true when handled. */
    bool handleGlobalKeyEvent(const QKeyEvent &event);

    /** @brief Focuses the first item (the first TVFocusable when there is one) of the focus's scope. */
    Q_INVOKABLE bool focusFirstTVFocusable();
    /** @brief Shows the player controls of the page on top, as a pointer movement would. */
    Q_INVOKABLE void wakePlayerOverlay();

Q_SIGNALS:
    void windowChanged();
    void currentPageChanged();
    void canGoBackChanged();
    void rightToLeftChanged();
    void servicesReadyChanged();
    /** @brief Close what is on top: the root's closeTopRouteClosure. */
    void closeTopRouteRequested();
    /** @brief Replace the whole route stack with the dashboard. */
    void dashboardRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Outcome { handled, ignored, undecided };

    /** @brief The player a key acts on: the application's player or the external video page's. */
    struct FrontPlayer
    {
        PlayerController *player{nullptr};
        ExternalPlayerController *external{nullptr};

        explicit operator bool() const { return player || external; }
        PlaybackEngine &engine() const;
        const QObject *focusNode() const;
        bool isLive() const;
        void togglePlayPause() const;
    };

    QQuickItem *focused() const;
    /** @brief A focusable item (not a bare focus holder such as a page's own scope) has the focus. */
    bool realItemHasFocus() const;
    /** @brief The open dialog holding the focus, else the page on top, else the window's root. */
    QQuickItem *focusScope() const;
    QString currentRoute() const;
    FrontPlayer playerInFront() const;
    /** @brief Starts filtering the dialog that holds the focus, before the key reaches it. */
    void watchDialogOf(QQuickItem *item);

    Outcome playerRules(const QKeyEvent &event, const FrontPlayer &player);
    void focusPlayerPage(const FrontPlayer &player, bool evenWhenFocused);
    bool directionalMove(int key);
    bool backChain();
    bool closeOpenDialog();

    GlobalKeyTargets m_targets;
    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_filtered;
    QList<QPointer<QQuickItem>> m_dialogItems;
    QPointer<QQuickItem> m_currentPage;
    bool m_canGoBack{false};
    bool m_rightToLeft{false};
    bool m_servicesReady{false};
};
