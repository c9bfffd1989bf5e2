/*
 * Handles the remote and keyboard keys that no focused item has used: arrows move the focus,
 * Select starts or pauses playback or finds a first focus, and Back closes the topmost thing.
 * Event filters on the window, its root item and each popup that held the focus bring the key
 * presses in. A key first passes the exceptions for popups and text fields, then the rules of a
 * player in front, then the general rules. The result tells the filter whether to swallow the key
 * or let it travel on. Targets come from the service registry once the services are ready.
 */
#include "app/keys/global_key_handler.h"

#include "accounts/users/users_controller.h"
#include "core/navigation/routes.h"
#include "core/qml/spatial_navigation.h"
#include "core/registry/service_registry.h"
#include "core/topbar/top_navigation_bar_controller.h"
#include "live/live_channels_controller.h"
#include "player/controller/player_controller.h"
#include "player/external/external_player_controller.h"
#include "player/screen/playback_steps.h"

#include <QKeyEvent>
#include <QMetaEnum>
#include <QSet>

#include <algorithm>

#include <utility>

namespace {
constexpr int seekStepSeconds = 10;

bool isBack(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Back;
}

bool isSelect(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Select;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The open modal popups (dialogs, sheets) under @p object, whether declared in an item or made
// for one; the item tree is walked too, as pages need not be their stack's children.
void collectOpenDialogs(QObject *object, QList<QObject *> &found, QSet<QObject *> &seen)
{
    // An object can be reached both as a child object and as a child item; the set keeps it from
    // being visited and listed twice.
    if (seen.contains(object))
        return;
    seen.insert(object);
    if (object->inherits("QQuickPopup")) {
        // A popup counts only when fully open, not during its opening or closing transition. Its
        // contents are not searched further.
        if (object->property("opened").toBool() && object->property("modal").toBool())
            found.append(object);
        return;
    }
    const QObjectList children = object->children();
    for (QObject *child : children)
        collectOpenDialogs(child, found, seen);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        const QList<QQuickItem *> childItems = item->childItems();
        for (QQuickItem *child : childItems)
            collectOpenDialogs(child, found, seen);
    }
}

// The value of a popup's close policy flag @p name; -1 when the popup has none such.
int closePolicyFlag(const QObject *popup, const char *name)
{
    const QMetaObject *type = popup->metaObject();
    // The flag is looked up by name in the popup's meta-object, so Qt's private popup headers are
    // not needed. An unknown flag name gives -1 as well.
    const int index = type->indexOfEnumerator("ClosePolicyFlag");
    return index >= 0 ? type->enumerator(index).keyToValue(name) : -1;
}

bool refusesToClose(const QObject *popup)
{
    const int noAutoClose = closePolicyFlag(popup, "NoAutoClose");
    // NoAutoClose is the value with no bits set, so it is compared as a whole; a bit test could
    // never find it.
    return noAutoClose >= 0 && popup->property("closePolicy").toInt() == noAutoClose;
}

// A popup that holds the focus without being modal, such as Qt's own file and folder dialogs,
// closes on its own Escape (a dialog is then rejected): the key is not the page's.
bool popupTakesEscape(const QQuickItem *focused, const QKeyEvent &event)
{
    if (!event.matches(QKeySequence::Cancel))
        return false;
    // The nearest popup around the focus decides. A modal one is left to closeOpenDialog() by
    // returning false.
    for (const QQuickItem *at = focused; at; at = at->parentItem()) {
        if (!at->inherits("QQuickPopupItem"))
            continue;
        const QObject *popup = at->parent();
        if (!popup || !popup->inherits("QQuickPopup") || popup->property("modal").toBool())
            return false;
        const int closeOnEscape = closePolicyFlag(popup, "CloseOnEscape");
        // The test for a positive flag matters: -1 used as a mask would match every policy that
        // has any bit set.
        return closeOnEscape > 0 && (popup->property("closePolicy").toInt() & closeOnEscape) != 0;
    }
    return false;
}

QQuickItem *nodeItem(const QObject *node)
{
    return node ? node->property("item").value<QQuickItem *>() : nullptr;
}
} // namespace

// A controller may be absent, and each is tested for null where it is used.
GlobalKeyTargets GlobalKeyTargets::from(const ServiceRegistry &registry)
{
    return GlobalKeyTargets{.player = registry.find<PlayerController>(),
                            .externalPlayer = registry.find<ExternalPlayerController>(),
                            .live = registry.find<LiveChannelsController>(),
                            .topBar = registry.find<TopNavigationBarController>(),
                            .users = registry.find<UsersController>()};
}

GlobalKeyHandler::GlobalKeyHandler(QObject *parent) : QObject(parent) {}

GlobalKeyHandler::~GlobalKeyHandler()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_filtered)
        m_filtered->removeEventFilter(this);
    // Popups can be destroyed before the handler, so their guarded pointers are tested first.
    for (const QPointer<QQuickItem> &dialog : std::as_const(m_dialogItems)) {
        if (dialog)
            dialog->removeEventFilter(this);
    }
}

void GlobalKeyHandler::setWindow(QQuickWindow *window)
{
    if (window == m_window)
        return;
    // The filters leave the old window before the new one is stored; otherwise keys of both
    // windows would reach this handler.
    if (m_window)
        m_window->removeEventFilter(this);
    if (m_filtered)
        m_filtered->removeEventFilter(this);
    m_window = window;
    // Keys travel from the focused item up through its parents; the window's root item is the last
    // stop of page items. The window itself sees each key first, before any item.
    m_filtered = window ? window->contentItem() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
    if (m_filtered)
        m_filtered->installEventFilter(this);
    Q_EMIT windowChanged();
}

void GlobalKeyHandler::setServicesReady(bool ready)
{
    if (ready == m_servicesReady)
        return;
    m_servicesReady = ready;
    // The controllers are looked up at the moment readiness turns true, so they must be registered
    // by then. The targets are set before the signal, so its listeners find them in place.
    if (ready)
        setTargets(GlobalKeyTargets::from(ServiceRegistry::global()));
    Q_EMIT servicesReadyChanged();
}

void GlobalKeyHandler::setCurrentPage(QQuickItem *page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = page;
    Q_EMIT currentPageChanged();
}

bool GlobalKeyHandler::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The window comes before any item, which gives the chance to put a filter on the popup around
    // the focus in time for this same key. The key itself is then left to the items.
    if (watched == m_window) {
        // With nothing focused the window hands a key to no item: it is seen here or nowhere.
        if (!m_window->activeFocusItem()) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!handleGlobalKeyEvent(*key))
                return false;
            // Accepting the key and returning true both end its journey, so no other item acts on
            // it a second time.
            key->accept();
            return true;
        }
        watchDialogOf(focused());
        return false;
    }
    // The root item and the known popups are the last stops, reached only when the items inside
    // them did not use the key.
    const bool dialog = std::any_of(m_dialogItems.cbegin(), m_dialogItems.cend(),
                                    [watched](const QPointer<QQuickItem> &item) { return item == watched; });
    if (watched != m_filtered && !dialog)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!handleGlobalKeyEvent(*key))
        return false;
    key->accept();
    return true;
}

// A dialog takes every key that reaches it, so its keys never travel on to the window's root: they
// are looked at as they reach the dialog, after its content let them pass.
void GlobalKeyHandler::watchDialogOf(QQuickItem *item)
{
    for (QQuickItem *at = item; at; at = at->parentItem()) {
        if (!at->inherits("QQuickPopupItem"))
            continue;
        // Entries of destroyed popups are dropped here, which keeps the list from growing. A popup
        // that is merely closed stays known and keeps its filter for its next opening.
        m_dialogItems.removeIf([](const QPointer<QQuickItem> &known) { return known.isNull(); });
        if (!m_dialogItems.contains(at)) {
            m_dialogItems.append(at);
            at->installEventFilter(this);
        }
        return;
    }
}

// Returns true when the key was used up here. The order of the checks is the rule: a text field
// comes before the player, so that Space typed into a search does not pause the film, and the
// player comes before general navigation, so that its arrows seek or zap.
bool GlobalKeyHandler::handleGlobalKeyEvent(const QKeyEvent &event)
{
    if (!m_window || event.type() != QEvent::KeyPress)
        return false;
    if (popupTakesEscape(focused(), event))
        return false;
    const int key = event.key();
    // Typing and caret movement stay with the field; Back, which a field lets pass, leaves it as anywhere.
    if (SpatialNavigation::isInsideTextInput(focused()) && !isBack(key))
        return false;

    const FrontPlayer player = playerInFront();
    // A sheet or dialog over the player keeps its arrows and Back: they move and close in it, as anywhere.
    const bool dialogHoldsFocus = focusScope() && focusScope()->inherits("QQuickPopupItem");
    if (player && !dialogHoldsFocus) {
        const Outcome outcome = playerRules(event, player);
        // An ignored key ends the handling here with false and does not fall through to the arrow
        // rules below; only an undecided one goes on.
        if (outcome != Outcome::undecided)
            return outcome == Outcome::handled;
    }

    if (isSelect(key)) {
        // A focused control reacts to Select itself, so the key is left to it.
        if (realItemHasFocus())
            return false;
        if (player) {
            player.togglePlayPause();
            wakePlayerOverlay();
        } else if (!focusFirstTVFocusable()) {
            // With no first item to focus, the focus chain is tried from the window's root. Select
            // counts as used either way.
            SpatialNavigation::moveInOrder(m_window->contentItem(), true);
        }
        return true;
    }

    if (isArrow(key)) {
        // When nothing useful has the focus, the first arrow only places it; the next one moves
        // it.
        if (!realItemHasFocus() && focusFirstTVFocusable())
            return true;
        return directionalMove(key);
    }

    if (!isBack(key))
        return false;
    return backChain();
}

// Gives the player's own meaning of a key. Handled means done, ignored means the key belongs to
// the focused control, and undecided hands it to the general rules.
GlobalKeyHandler::Outcome GlobalKeyHandler::playerRules(const QKeyEvent &event, const FrontPlayer &front)
{
    const int key = event.key();
    if (isBack(key)) {
        if (front.player && front.player->isLiveFullscreen()) {
            // The live page leaves full screen itself when it has handed over its toggle: its own
            // layout follows, not only the player's flag.
            LiveChannelsController *live = m_targets.live;
            if (live && live->fullscreenToggleCallback())
                live->fullscreenToggleCallback()();
            else
                front.player->setLiveFullscreen(false);
            return Outcome::handled;
        }
        // Leaving full screen comes first, so one Back leaves it and the next closes the page.
        // With no page to go back to, the general Back chain decides.
        if (m_canGoBack) {
            Q_EMIT closeTopRouteRequested();
            return Outcome::handled;
        }
        return Outcome::undecided;
    }
    if (key == Qt::Key_Space) {
        front.togglePlayPause();
        wakePlayerOverlay();
        return Outcome::handled;
    }
    const bool onFocusable = SpatialNavigation::isInsideTVFocusable(focused());
    if (front.isLive()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // Down goes to the next channel and Up to the previous one, even while a control has
            // the focus. Without a live controller the player zaps by itself.
            const bool forward = key == Qt::Key_Down;
            if (LiveChannelsController *live = m_targets.live)
                forward ? live->nextChannel() : live->previousChannel();
            else
                PlaybackSteps::zap(front.player, forward);
            return Outcome::handled;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Right) {
            // On a control, Left and Right belong to that control; elsewhere they wake the overlay
            // and give the focus to the player page.
            if (onFocusable)
                return Outcome::ignored;
            wakePlayerOverlay();
            focusPlayerPage(front, false);
            return Outcome::handled;
        }
        return Outcome::undecided;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Seeking clamps to the end only once the duration is known.
        PlaybackSteps::seekBy(&front.engine(), key == Qt::Key_Right ? seekStepSeconds : -seekStepSeconds);
        wakePlayerOverlay();
        return Outcome::handled;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        if (onFocusable)
            return Outcome::ignored;
        wakePlayerOverlay();
        focusPlayerPage(front, true);
        return Outcome::handled;
    }
    return Outcome::undecided;
}

// Focuses the item the player has named, or else the first candidate in the window. With
// notWhenFocused set, an item that already has the focus is passed over, so a second Up or Down
// moves on from the page to a control.
void GlobalKeyHandler::focusPlayerPage(const FrontPlayer &player, bool notWhenFocused)
{
    const QObject *node = player.focusNode();
    QQuickItem *target = nodeItem(node);
    const bool usable = target && node->property("canRequestFocus").toBool()
                        && !(notWhenFocused && target->hasActiveFocus());
    if (usable) {
        SpatialNavigation::focusItem(target);
        return;
    }
    const QList<QQuickItem *> all = SpatialNavigation::candidates(m_window->contentItem());
    if (!all.isEmpty())
        SpatialNavigation::focusItem(all.first());
    else if (notWhenFocused)
        SpatialNavigation::moveInOrder(m_window->contentItem(), true);
}

// Each arrow first looks for a neighbour in its direction and then falls back to a step along the
// focus order, where true means forward. All of it stays within focusScope(), so the arrows do not
// leave an open popup.
bool GlobalKeyHandler::directionalMove(int key)
{
    using Direction = SpatialNavigation::Direction;
    QQuickItem *scope = focusScope();
    switch (key) {
    case Qt::Key_Down:
        return SpatialNavigation::moveFocus(scope, Direction::down) || SpatialNavigation::moveInOrder(scope, true);
    case Qt::Key_Up:
        if (SpatialNavigation::moveFocus(scope, Direction::up))
            return true;
        // The top bar is offered the key only when nothing lies above, and before the backward
        // step, which would otherwise move the focus first.
        if (m_targets.topBar && m_targets.topBar->revealFromKey())
            return true;
        return SpatialNavigation::moveInOrder(scope, false);
    case Qt::Key_Left:
        // The fallback follows the reading direction: Left steps backward in a left-to-right
        // layout and forward in a right-to-left one, and Right does the opposite.
        return SpatialNavigation::moveFocus(scope, Direction::left) || SpatialNavigation::moveInOrder(scope, m_rightToLeft);
    case Qt::Key_Right:
        return SpatialNavigation::moveFocus(scope, Direction::right) || SpatialNavigation::moveInOrder(scope, !m_rightToLeft);
    default:
        return false;
    }
}

// Each Back undoes one thing: an open dialog, then the top bar, then the top page, and at last a
// page with nothing below it gives way to the dashboard. False means there was nothing to undo.
bool GlobalKeyHandler::backChain()
{
    if (closeOpenDialog())
        return true;
    if (TopNavigationBarController *bar = m_targets.topBar; bar && bar->isEnabled() && bar->visible()) {
        bar->hide();
        return true;
    }
    const QString route = currentRoute();
    // These two pages are where Back ends, so the key is left unused even if a page lies below
    // them.
    if (route == QLatin1String(Routes::dashboard) || route == QLatin1String(Routes::usersList))
        return false;
    if (m_canGoBack) {
        Q_EMIT closeTopRouteRequested();
        return true;
    }
    // The dashboard needs an account: the splash and a first-run page without one keep their place.
    UsersController *users = m_targets.users;
    const bool hasAccount = users && users->users()->rowCount() > 0;
    if (route == QLatin1String(Routes::start) || route.isEmpty() || !hasAccount)
        return false;
    Q_EMIT dashboardRequested();
    return true;
}

bool GlobalKeyHandler::closeOpenDialog()
{
    QList<QObject *> open;
    QSet<QObject *> seen;
    collectOpenDialogs(m_window, open, seen);
    if (open.isEmpty())
        return false;
    // The one drawn on top: the highest z, the latest found among equals.
    QObject *top = open.first();
    for (QObject *candidate : std::as_const(open)) {
        // Using "at least as high" lets the later one win a tie: with z values 0, 1 and 1 the
        // third is chosen.
        if (candidate->property("z").toReal() >= top->property("z").toReal())
            top = candidate;
    }
    // A dialog that refuses to close still uses up the key, so that Back does not close the page
    // behind it.
    if (!refusesToClose(top))
        QMetaObject::invokeMethod(top, "close");
    return true;
}

bool GlobalKeyHandler::focusFirstTVFocusable()
{
    return m_window && SpatialNavigation::focusFirst(focusScope());
}

void GlobalKeyHandler::wakePlayerOverlay()
{
    // The page is asked first whether it has the method, as invoking a missing one makes Qt print
    // a warning. The lookup takes the full signature, the call only the name.
    if (m_currentPage && m_currentPage->metaObject()->indexOfMethod("wakeControls()") >= 0)
        QMetaObject::invokeMethod(m_currentPage, "wakeControls");
}

QQuickItem *GlobalKeyHandler::focused() const
{
    return m_window ? m_window->activeFocusItem() : nullptr;
}

// Tells focus on something the user can act on from focus resting on a plain container, which
// counts as none.
bool GlobalKeyHandler::realItemHasFocus() const
{
    return SpatialNavigation::candidateOf(focused()) != nullptr;
}

QQuickItem *GlobalKeyHandler::focusScope() const
{
    // The innermost popup around the focus wins, then the current page. A page that is not in this
    // window is passed over for the root item.
    for (QQuickItem *at = focused(); at; at = at->parentItem()) {
        if (at->inherits("QQuickPopupItem"))
            return at;
    }
    if (m_currentPage && m_currentPage->window() == m_window)
        return m_currentPage;
    return m_window ? m_window->contentItem() : nullptr;
}

QString GlobalKeyHandler::currentRoute() const
{
    // A page without a routeName gives an empty route, which backChain() treats like the start
    // page.
    return m_currentPage ? m_currentPage->property("routeName").toString() : QString();
}

// Finds the player the keys should act on, the external one first. Its engine is tested here
// because engine() dereferences it without a further check.
GlobalKeyHandler::FrontPlayer GlobalKeyHandler::playerInFront() const
{
    if (ExternalPlayerController *external = m_targets.externalPlayer;
        external && external->engine() && currentRoute() == QLatin1String(Routes::externalPlayer)
        && !(external->networkUrl().isEmpty() && external->localFilePath().isEmpty()))
        return FrontPlayer{.external = external};
    PlayerController *player = m_targets.player;
    if (!player || player->currentUrl().isEmpty())
        return {};
    // A loaded stream alone is not enough: with the dashboard on top, no active player screen and
    // no live full screen the result is empty, and the arrows navigate as usual.
    if (player->isPlayerScreenActive() || player->isLiveFullscreen() || currentRoute() == QLatin1String(Routes::player))
        return FrontPlayer{.player = player};
    return {};
}

// Valid only for a FrontPlayer that holds one of the two controllers, so callers test it before
// they use it.
PlaybackEngine &GlobalKeyHandler::FrontPlayer::engine() const
{
    return external ? *external->engine() : player->engine();
}

const QObject *GlobalKeyHandler::FrontPlayer::focusNode() const
{
    return external ? external->playerFocusNode() : player->playerFocusNode();
}

bool GlobalKeyHandler::FrontPlayer::isLive() const
{
    // The external player is never live here, so its arrows always follow the seeking rules.
    return player && player->currentContentType() == Stream::ContentType::live;
}

void GlobalKeyHandler::FrontPlayer::togglePlayPause() const
{
    if (external)
        external->isPlaying() ? external->pausePlayback() : external->resumePlayback();
    else
        player->isPlaying() ? player->pausePlayback() : player->resumePlayback();
}
