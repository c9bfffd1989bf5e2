import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Accounts
import Zelto.Home

/*
    The home page: a header with the account, a side menu (a rail, or a drawer in small windows),
    the three main cards with their category reloads, the continue-watching and recommendation
    rows, and the account footer. Every interactive item has a named focus node, and the arrows
    move between them along fixed paths, mirrored in right-to-left languages.
*/
Page {
    id: page

    property string routeName
    property var routeArguments: ({})
    /** Anything whose now() gives milliseconds; tests put a clock of their own here. */
    property var clock: Date

    readonly property bool isTv: DeviceInfoService ? DeviceInfoService.isTv : false
    readonly property bool compact: !isTv && (Math.min(width, height) < 600 || width < 800)
    readonly property bool portrait: height >= width
    readonly property bool narrowPortrait: portrait && width < 600
    readonly property bool showContinueWatching: DashboardScreenState.showContinueWatching && DashboardRows.continueWatching.count > 0
    readonly property bool showRecommendations: DashboardScreenState.showRecommendations && DashboardRows.recommendations.count > 0
    readonly property bool hasNotifications: NotificationsController !== null
    /** The side-menu entry tapped last; -1 for none. */
    property int selectedMenuIndex: -1
    /** When the user menu last closed or chose an entry, in the clock's milliseconds. */
    property real userMenuClosedAt: 0

    background: Rectangle { color: Theme.dashboardBackground }

    Component.onCompleted: DashboardScreenState.start()

    // The entries of the side menu, in their order; labels are looked up at every build.
    readonly property var menuItems: [
        { id: "profile", glyph: Glyphs.account, label: qsTr("Profile") },
        { id: "favorites", glyph: Glyphs.heart, label: qsTr("Favorites") },
        { id: "watchlist", glyph: Glyphs.bookmarkMultiple, label: qsTr("Watchlist") },
        { id: "radio", glyph: Glyphs.radio, label: qsTr("Radio") },
        { id: "external_video", glyph: Glyphs.videoBox, label: qsTr("External Video") },
        { id: "downloads", glyph: Glyphs.download, label: qsTr("Downloads") },
        { id: "scheduled_recordings", glyph: Glyphs.calendarClock, label: qsTr("Scheduled Recordings") },
        { id: "settings", glyph: Glyphs.cog, label: qsTr("Settings") },
        { id: "ai", glyph: Glyphs.robot, label: qsTr("ai_assistant") },
        { id: "feedback", glyph: Glyphs.messageDraw, label: qsTr("Feedback") }
    ]

    readonly property int sideNodeCount: sideNodes.count

    /** The focus node with this label ("MainCard_Live", "Sidebar_3" ...); null when there is none. */
    function node(label) {
        if (label.startsWith("Sidebar_"))
            return sideNodes.objectAt(parseInt(label.substring(8)))
        return d.nodes[label] || null
    }

    function focusLabel(label) {
        const target = node(label)
        if (target)
            target.requestFocus()
    }

    /** True when the node can take the focus and its item is on screen. */
    function canFocusNode(label) {
        const target = node(label)
        return !!target && !!target.item && target.canRequestFocus && target.item.visible && target.item.Window.window !== null
    }

    /** The first of the rows below the cards, else the rail; "stay" when none can take the focus. */
    function firstRowBelow() {
        for (const label of ["FirstContinueWatching", "FirstRec", "Sidebar_0"]) {
            if (canFocusNode(label))
                return label
        }
        return "stay"
    }

    /** Up, Down, Left or Right as the tables are written (left to right); "" for other keys. */
    function keyDirection(event) {
        const mirrored = page.LayoutMirroring.enabled
        if (KeyClassifier.isArrowUpKey(event.key))
            return "up"
        if (KeyClassifier.isArrowDownKey(event.key))
            return "down"
        if (KeyClassifier.isArrowLeftKey(event.key))
            return mirrored ? "right" : "left"
        if (KeyClassifier.isArrowRightKey(event.key))
            return mirrored ? "left" : "right"
        return ""
    }

    /**
     * Applies one row of a key table: each direction names a node, "stay", or a function giving
     * one of those ("" leaves the key unhandled). A direction missing from the table is not handled,
     * nor is one whose node is not on screen in this layout, so the focus never goes to a hidden item.
     */
    function applyKeys(event, moves) {
        const direction = keyDirection(event)
        let target = direction ? moves[direction] : undefined
        if (typeof target === "function")
            target = target()
        if (!target || (target !== "stay" && !canFocusNode(target)))
            return
        event.accepted = true
        if (target !== "stay")
            focusLabel(target)
    }

    function navigateToLiveChannels() {
        AppLog.info("[Dashboard] >>> _navigateToLiveChannels triggered <<<")
        DashboardScreenState.safeNavigate(Routes.live)
    }
    function navigateToMovies() { DashboardScreenState.safeNavigate(Routes.vodMovies) }
    function navigateToSeries() { DashboardScreenState.safeNavigate(Routes.vodSeries) }

    // A route opens once: a second request for the route on top is skipped.
    function openRoute(route) {
        if (AppNavigator.currentRouteName !== route)
            AppNavigator.pushNamed(route)
    }
    function openPage(pageType) {
        if (AppNavigator.currentRouteName !== "/" + pageType)
            AppNavigator.pushPage(pageType)
    }

    function tapMenuEntry(index, inDrawer) {
        selectedMenuIndex = index
        if (inDrawer && drawer.opened)
            drawer.close()
        switch (menuItems[index].id) {
        case "profile": openRoute(Routes.usersList); break
        case "favorites": openRoute(Routes.favoriteChannels); break
        case "watchlist": openRoute(Routes.vodWatchlist); break
        case "radio": openRoute(Routes.radioHome); break
        case "external_video": openRoute(Routes.externalPlayer); break
        case "downloads": openRoute(Routes.downloads); break
        case "scheduled_recordings": openPage("ScheduledRecordingsScreen"); break
        case "settings":
            d.settingsOpen = true
            openPage("SettingsScreen")
            break
        case "ai": openPage("AIChatScreen"); break
        case "feedback": openPage("FeedbackScreen"); break
        }
    }

    function openPageDrawer() {
        if (page.compact && page.visible)
            drawer.open()
    }

    /** Opens the user menu, unless it closed less than a second ago (focus coming back to the avatar). */
    function openUserMenu() {
        if (clock.now() - userMenuClosedAt < 1000)
            return
        if (userMenuButton.visible)
            userMenu.popup(userMenuButton, 0, userMenuButton.height)
    }

    function onUserMenuSelected(value) {
        userMenuClosedAt = clock.now()
        d.userMenuChose = true
        switch (value) {
        case "users": openRoute(Routes.usersList); break
        case "switch": openPage("SwitchUserScreen"); break
        case "zelto_connect": openZeltoConnect(); break
        case "logout": logoutDialog.open(); break
        }
    }

    function openZeltoConnect() {
        const mounted = d.mounted
        AccountSwitcher.appPin().then(function(pin) {
            if (!mounted.alive)
                return
            zeltoConnectPin.expectedPin = pin
            zeltoConnectPin.open()
        })
    }

    StackView.onActivated: {
        // The row toggles may have changed on the settings page.
        if (d.settingsOpen) {
            d.settingsOpen = false
            DashboardScreenState.reloadPreferences()
        }
    }

    Component.onDestruction: d.mounted.alive = false

    QtObject {
        id: d
        property var mounted: ({ alive: true })
        property bool settingsOpen: false
        property bool userMenuChose: false

        function isInside(item, ancestor) {
            for (let at = item; at; at = at.parent) {
                if (at === ancestor)
                    return true
            }
            return false
        }

        readonly property FocusNode appBarNotifications: FocusNode {}
        readonly property FocusNode appBarReload: FocusNode {}
        readonly property FocusNode appBarUsers: FocusNode {}
        readonly property FocusNode appBarSwitchUser: FocusNode {}
        readonly property FocusNode mainCardLive: FocusNode {}
        readonly property FocusNode mainCardMovies: FocusNode {}
        readonly property FocusNode mainCardSeries: FocusNode {}
        readonly property FocusNode mainCardLiveReload: FocusNode {}
        readonly property FocusNode mainCardMoviesReload: FocusNode {}
        readonly property FocusNode mainCardSeriesReload: FocusNode {}
        readonly property FocusNode firstContinueWatching: FocusNode {}
        readonly property FocusNode firstRec: FocusNode {}
        readonly property var nodes: ({
            "AppBar_Notifications": appBarNotifications, "AppBar_Reload": appBarReload,
            "AppBar_Users": appBarUsers, "AppBar_SwitchUser": appBarSwitchUser,
            "MainCard_Live": mainCardLive, "MainCard_Movies": mainCardMovies, "MainCard_Series": mainCardSeries,
            "MainCard_LiveReload": mainCardLiveReload, "MainCard_MoviesReload": mainCardMoviesReload,
            "MainCard_SeriesReload": mainCardSeriesReload,
            "FirstContinueWatching": firstContinueWatching, "FirstRec": firstRec
        })
    }

    // One node per side-menu entry, "Sidebar_0" onwards; they exist in both layouts.
    Instantiator {
        id: sideNodes
        model: page.menuItems.length
        delegate: FocusNode {}
    }

    // Keeps the focused item of the body in view.
    Connections {
        target: page.Window.window
        function onActiveFocusItemChanged() {
            const item = page.Window.window.activeFocusItem
            if (item && body.contentItem && d.isInside(item, body.contentItem))
                body.reveal(item)
        }
    }

    TopNavigationLayout {
        id: frame
        anchors.fill: parent
        tab: TopNavigationBarController.TopBarTab.home
        // Outside a route stack (a test) the page counts as the one on top.
        active: page.StackView.view ? page.StackView.status === StackView.Active : true
        focus: true

        Item {
            id: layoutArea
            anchors.fill: parent
            anchors.topMargin: page.compact && page.portrait ? 12 : 0
            anchors.bottomMargin: page.compact && page.portrait ? 12 : 0

            // Header.
            Rectangle {
                id: header
                width: parent.width
                height: 60
                color: Theme.whiteAt(0.05)

                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.whiteAt(0.08) }

                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.margin
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingSmall

                    DashboardHeaderButton {
                        objectName: "dashboardMenuButton"
                        visible: page.compact
                        glyph: Glyphs.menu
                        onTapped: page.openPageDrawer()
                    }

                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        SplashLogo { id: headerLogo; objectName: "dashboardLogo"; anchors.fill: parent; visible: valid }
                        Icon {
                            anchors.centerIn: parent
                            visible: !headerLogo.valid
                            codePoint: Glyphs.televisionClassic
                            size: 36
                            color: Theme.focus
                        }
                    }

                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Bidi.directed("Zelto Player")
                        textFormat: Text.PlainText
                        font.bold: true
                        font.letterSpacing: 0.5
                        font.pixelSize: page.compact ? 16 : 20
                        color: Theme.whiteAt(0.95)
                    }
                }

                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.margin
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingSmall

                    DashboardHeaderButton {
                        objectName: "AppBar_Notifications"
                        debugLabel: objectName
                        focusNode: d.appBarNotifications
                        visible: page.hasNotifications
                        glyph: Glyphs.bell
                        tooltip: qsTr("Notifications")
                        onTapped: page.openPage("NotificationsScreen")
                        onKeyPressed: (event) => page.applyKeys(event, {
                            left: "Sidebar_0", right: "AppBar_Reload", down: "MainCard_Live" })

                        // The unread count, written in full.
                        Rectangle {
                            objectName: "notificationsBadge"
                            readonly property int unread: page.hasNotifications ? NotificationsController.unreadCount : 0
                            visible: unread >= 1
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.topMargin: -4
                            anchors.rightMargin: -4
                            width: Math.max(height, badgeText.implicitWidth + 8)
                            height: badgeText.implicitHeight + 8
                            radius: height / 2
                            color: Theme.badge

                            Label {
                                id: badgeText
                                anchors.centerIn: parent
                                text: parent.unread
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                font.bold: true
                                color: Theme.text
                            }
                        }
                    }

                    DashboardHeaderButton {
                        objectName: "AppBar_Reload"
                        debugLabel: objectName
                        focusNode: d.appBarReload
                        glyph: Glyphs.refresh
                        tooltip: qsTr("Reload")
                        onTapped: DashboardScreenState.reload()
                        onKeyPressed: (event) => page.applyKeys(event, {
                            left: "AppBar_Notifications", right: page.compact ? "stay" : "AppBar_Users", down: "MainCard_Live" })
                    }

                    DashboardHeaderButton {
                        objectName: "AppBar_Users"
                        debugLabel: objectName
                        focusNode: d.appBarUsers
                        visible: !page.compact
                        glyph: Glyphs.accountMultiple
                        tooltip: qsTr("Users")
                        onTapped: page.openRoute(Routes.usersList)
                        onKeyPressed: (event) => page.applyKeys(event, {
                            left: "AppBar_Reload", right: "AppBar_SwitchUser", down: "MainCard_Movies" })
                    }

                    DashboardHeaderButton {
                        objectName: "AppBar_SwitchUser"
                        debugLabel: objectName
                        focusNode: d.appBarSwitchUser
                        visible: !page.compact
                        glyph: Glyphs.accountSwitch
                        tooltip: qsTr("Switch User")
                        onTapped: page.openPage("SwitchUserScreen")
                        onKeyPressed: (event) => page.applyKeys(event, {
                            left: "AppBar_Users", down: "MainCard_Series" })
                    }

                    Item { width: 4; height: 1; visible: !page.compact }

                    Rectangle {
                        visible: !page.compact
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.5
                        height: 28
                        color: Theme.whiteAt(0.24)
                    }

                    Item { width: 4; height: 1; visible: !page.compact }

                    // The user chip: the avatar and the name, for show only.
                    Rectangle {
                        visible: !page.compact
                        anchors.verticalCenter: parent.verticalCenter
                        width: chipRow.implicitWidth + 20
                        height: chipRow.implicitHeight + 10
                        radius: 20
                        color: Theme.whiteAt(0.08)

                        Row {
                            id: chipRow
                            anchors.centerIn: parent
                            spacing: Theme.spacingSmall

                            DashboardAvatar { anchors.verticalCenter: parent.verticalCenter }

                            Label {
                                objectName: "dashboardUserName"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, 220)
                                elide: Text.ElideRight
                                text: Bidi.directed(DashboardScreenState.userName)
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontSmall
                                font.weight: Font.Medium
                                color: Theme.text
                            }
                        }
                    }

                    // The user menu, in the compact layout: it opens on a tap and when it gains the focus.
                    TVFocusable {
                        id: userMenuButton
                        objectName: "dashboardUserMenuButton"
                        visible: page.compact
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 36
                        onTapped: page.openUserMenu()
                        onHasFocusChanged: if (hasFocus) Qt.callLater(page.openUserMenu)

                        ToolTip.visible: hover.hovered
                        ToolTip.text: Bidi.directed(DashboardScreenState.userName.length > 0 ? DashboardScreenState.userName : qsTr("User Menu"))
                        HoverHandler { id: hover }

                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: userMenuButton.hasFocus ? Theme.withOpacity(Theme.focus, 0.15) : "transparent"
                            border.width: userMenuButton.hasFocus ? 1.5 : 0
                            border.color: Theme.focus
                        }

                        DashboardAvatar {
                            anchors.centerIn: parent
                            size: 28
                            fontSize: 13
                        }

                        Menu {
                            id: userMenu
                            objectName: "dashboardUserMenu"
                            // Before the focus returns to the avatar.
                            onAboutToHide: page.userMenuClosedAt = page.clock.now()
                            // The focus goes back to the avatar, which the guard keeps from reopening the menu.
                            onAboutToShow: d.userMenuChose = false
                            onClosed: if (!d.userMenuChose && page.visible && page.compact) userMenuButton.forceActiveFocus()
                            background: Rectangle { implicitWidth: 220; color: Theme.userMenuSurface; radius: Theme.radius }

                            DashboardUserMenuItem { value: "users"; label: "Users"; glyph: Glyphs.accountMultiple; onChosen: (value) => page.onUserMenuSelected(value) }
                            DashboardUserMenuItem { value: "switch"; label: "Switch User"; glyph: Glyphs.accountSwitch; onChosen: (value) => page.onUserMenuSelected(value) }
                            DashboardUserMenuItem { value: "zelto_connect"; label: "Zelto Connect"; glyph: Glyphs.cellphoneLink; tint: Theme.warning; onChosen: (value) => page.onUserMenuSelected(value) }
                            MenuSeparator { implicitHeight: 16 }
                            DashboardUserMenuItem { value: "logout"; label: "Logout & Exit"; glyph: Glyphs.logout; tint: Theme.danger; labelColor: Theme.danger; onChosen: (value) => page.onUserMenuSelected(value) }
                        }
                    }
                }
            }

            // The side-menu rail, in the wide layout.
            Rectangle {
                id: rail
                visible: !page.compact
                anchors.top: header.bottom
                anchors.bottom: footer.top
                anchors.left: parent.left
                width: visible ? 72 : 0
                color: Theme.whiteAt(0.03)

                Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.whiteAt(0.08) }

                DashboardSideMenu {
                    anchors.fill: parent
                    screen: page
                    inDrawer: false
                }
            }

            // The body: the main cards and the two rows.
            Flickable {
                id: body
                objectName: "dashboardBody"
                anchors.top: header.bottom
                anchors.bottom: footer.top
                anchors.left: rail.right
                anchors.right: parent.right
                clip: true
                contentWidth: width
                contentHeight: bodyColumn.implicitHeight + 16 + 80
                boundsBehavior: Flickable.StopAtBounds

                /** Scrolls just enough to show @p item. */
                function reveal(item) {
                    const top = item.mapToItem(contentItem, 0, 0).y
                    const bottom = top + item.height
                    if (top < contentY + 8)
                        contentY = Math.max(0, top - 16)
                    else if (bottom > contentY + height - 8)
                        contentY = Math.min(contentHeight - height, bottom - height + 16)
                }

                Column {
                    id: bodyColumn
                    x: 24
                    y: 16
                    width: body.width - 48
                    spacing: 24

                    Label {
                        objectName: "dashboardEmptyState"
                        visible: !DashboardScreenState.hasUser
                        width: parent.width
                        topPadding: 100 - 16
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: Bidi.directed(qsTr("no_playlist_added"))
                        textFormat: Text.PlainText
                        font.pixelSize: Theme.fontHeading
                        color: Theme.whiteAt(0.6)
                    }

                    DashboardMainCards {
                        visible: DashboardScreenState.hasUser
                        width: parent.width
                        screen: page
                        // Hidden with a card focused (no account after all): the focus goes on to what is shown.
                        onVisibleChanged: {
                            const cards = ["MainCard_Live", "MainCard_Movies", "MainCard_Series",
                                           "MainCard_LiveReload", "MainCard_MoviesReload", "MainCard_SeriesReload"]
                            if (visible || !cards.some((label) => page.node(label) && page.node(label).hasFocus))
                                return
                            const below = page.firstRowBelow()
                            if (below !== "stay")
                                page.focusLabel(below)
                        }
                    }

                    DashboardRow {
                        objectName: "continueWatchingRow"
                        visible: DashboardScreenState.hasUser && page.showContinueWatching
                        width: parent.width
                        title: qsTr("continue_watching")
                        glyph: Glyphs.history
                        model: DashboardRows.continueWatching
                        firstNode: d.firstContinueWatching
                        firstLabel: "FirstContinueWatching"
                        onOpened: (index) => DashboardRows.openContinueWatchingItem(index)
                        onFirstCardKey: (event) => page.applyKeys(event, {
                            up: "MainCard_LiveReload",
                            down: () => page.canFocusNode("FirstRec") ? "FirstRec" : "",
                            left: "Sidebar_0" })
                    }

                    DashboardRow {
                        objectName: "recommendationsRow"
                        visible: DashboardScreenState.hasUser && page.showRecommendations
                        width: parent.width
                        title: qsTr("recommendations")
                        titleSpacing: 0.3
                        glyph: Glyphs.star
                        model: DashboardRows.recommendations
                        firstNode: d.firstRec
                        firstLabel: "FirstRec"
                        onOpened: (index) => DashboardRows.openRecommendation(index)
                        onFirstCardKey: (event) => page.applyKeys(event, {
                            up: () => page.canFocusNode("FirstContinueWatching") ? "FirstContinueWatching" : "MainCard_LiveReload",
                            left: "Sidebar_0" })
                    }
                }
            }

            DashboardFooter {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
            }
        }
    }

    // The side menu of the compact layout.
    Drawer {
        id: drawer
        objectName: "dashboardDrawer"
        edge: page.LayoutMirroring.enabled ? Qt.RightEdge : Qt.LeftEdge
        width: Math.min(page.width * 0.8, 300)
        height: page.height
        interactive: page.compact
        background: Rectangle { color: Theme.dashboardBackground }

        DashboardSideMenu {
            anchors.fill: parent
            screen: page
            inDrawer: true
        }
    }

    Dialog {
        id: logoutDialog
        objectName: "logoutDialog"
        anchors.centerIn: Overlay.overlay
        modal: true
        width: Math.min(page.width - 48, 420)
        title: Bidi.directed("Logout & Exit")
        background: Rectangle { color: Theme.dialogSurface; radius: Theme.radiusDialog }

        contentItem: Label {
            text: Bidi.directed(qsTr("logout_and_exit_question"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
        }

        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "logoutCancel"
                text: "Cancel"
                flat: true
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "logoutConfirm"
                text: "Logout & Exit"
                flat: true
                palette.buttonText: Theme.danger
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: AuthController.logoutAction()
    }

    PinPadDialog {
        id: zeltoConnectPin
        objectName: "zeltoConnectPin"
        title: qsTr("enter_pin_for_zelto_connect")
        // The PIN is checked here: the screen must not ask it again.
        onSubmitted: AppNavigator.pushNamed(Routes.zeltoConnect, { pinVerified: true })
    }
}
