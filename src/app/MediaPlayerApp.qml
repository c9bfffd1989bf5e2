import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelto.Cast
import Zelto.App
import Zelto.Core
import Zelto.Home
import Zelto.Recordings
import Zelto.Vod

ApplicationWindow {
    id: root

    /** The interface language chosen at start-up. */
    property string language
    /**
     * False while start-up still builds the controllers: the window is shown and drawn before them,
     * with its colour alone, and the pages come once this turns true.
     */
    property bool servicesReady: true

    // Start-up sizes, centres and shows the window.
    visible: false
    width: 1280
    height: 720
    minimumWidth: 400
    minimumHeight: 300
    title: "Zelto Player"
    color: Theme.windowBackground
    Material.theme: Material.Dark
    Material.accent: Theme.selection

    readonly property bool isTv: servicesReady && DeviceInfoService ? DeviceInfoService.isTv : false
    readonly property bool rightToLeft: servicesReady && AppLanguage.rightToLeft
    readonly property int transitionDuration: Theme.routeTransitionMs

    // The named routes and the screens they open.
    readonly property var routes: ({
        [Routes.dashboard]: "qrc:/Zelto/Home/dashboard/DashboardScreen.qml",
        [Routes.live]: "qrc:/Zelto/Live/screens/LiveChannelsScreen.qml",
        [Routes.player]: "qrc:/Zelto/Player/screen/PlayerScreen.qml",
        [Routes.downloads]: "qrc:/Zelto/Recordings/DownloadsScreen.qml",
        [Routes.externalPlayer]: "qrc:/Zelto/Player/external/ExternalPlayerScreen.qml",
        [Routes.vodMovies]: "qrc:/Zelto/Vod/browser/VodScreen.qml",
        [Routes.vodSeries]: "qrc:/Zelto/Vod/browser/VodScreen.qml",
        [Routes.mediaDetail]: "qrc:/Zelto/Vod/detail/MediaDetailScreen.qml",
        [Routes.favoriteChannels]: "qrc:/Zelto/Live/screens/FavoriteChannelsScreen.qml",
        [Routes.vodWatchlist]: "qrc:/Zelto/Vod/watchlist/WatchlistScreen.qml",
        [Routes.radioHome]: "qrc:/Zelto/Radio/RadioScreen.qml",
        [Routes.aiChat]: "qrc:/Zelto/Ai/AIChatScreen.qml",
        [Routes.usersList]: "qrc:/Zelto/Accounts/screens/UsersListScreen.qml",
        [Routes.registerUser]: "qrc:/Zelto/Accounts/screens/RegisterUserScreen.qml",
        [Routes.login]: "qrc:/Zelto/Accounts/screens/LoginScreen.qml",
        [Routes.settings]: "qrc:/Zelto/Home/settings/screens/SettingsScreen.qml",
        [Routes.zeltoConnect]: "qrc:/Zelto/Sync/ZeltoConnectScreen.qml"
    })

    // Pages placed by their type rather than a route name; not built yet ones are placeholders.
    readonly property var pages: ({
        "LoginScreen": "qrc:/Zelto/Accounts/screens/LoginScreen.qml",
        "SwitchUserScreen": "qrc:/Zelto/Accounts/screens/SwitchUserScreen.qml",
        "AIChatScreen": "qrc:/Zelto/Ai/AIChatScreen.qml",
        "AISettingsScreen": "qrc:/Zelto/Ai/AISettingsScreen.qml",
        "FeedbackScreen": "qrc:/Zelto/Home/feedback/FeedbackScreen.qml",
        "NotificationsScreen": "qrc:/Zelto/Home/notifications/NotificationsScreen.qml",
        "ScheduledRecordingsScreen": "qrc:/Zelto/Recordings/ScheduledRecordingsScreen.qml",
        "SettingsScreen": "qrc:/Zelto/Home/settings/screens/SettingsScreen.qml",
        "SubtitleCredentialsScreen": "qrc:/Zelto/Player/subtitles/SubtitleCredentialsScreen.qml"
    })

    /** Places a page by its type under the route "/" + type. */
    function pushPageType(pageType, args, replaceAll) {
        const source = pages[pageType]
        if (source === undefined) {
            console.warn("[MediaPlayerApp] no page type " + pageType)
            return false
        }
        pushPage(pageComponent("/" + pageType, source), "/" + pageType, args, replaceAll)
        return true
    }

    // Whether a controller the page cannot work without did not start.
    function lacksController(route) {
        const needs = {
            [Routes.live]: ["LiveChannelsController", "PlayerController"],
            [Routes.favoriteChannels]: ["LiveChannelsController", "PlayerController"],
            [Routes.player]: ["PlayerController", "WatchlistController"],
            [Routes.vodMovies]: ["VodController"],
            [Routes.vodSeries]: ["VodController"],
            [Routes.mediaDetail]: ["VodController", "WatchlistController"],
            [Routes.vodWatchlist]: ["VodController", "WatchlistController"],
            [Routes.radioHome]: ["RadioController"],
            "/ScheduledRecordingsScreen": ["ScheduledRecordingsController"]
        }[route] || []
        return needs.some((name) => !StartedControllers.has(name))
    }

    /** The page of @p route, or the notice that it cannot open when its controller did not start. */
    function pageComponent(route, source) {
        if (lacksController(route)) {
            console.warn("[MediaPlayerApp] " + route + " is unavailable: its controller did not start")
            return Qt.createComponent("UnavailableScreen.qml")
        }
        return componentFor(source)
    }

    // Popups made on their first use, so that none of them is on the way to the first frame.
    property var popups: ({})

    function popupNamed(name, source) {
        if (!popups[name])
            popups[name] = createPopup(source, { objectName: name })
        return popups[name]
    }

    /** A popup of @p source over the pages; null, logged, when the file does not load. */
    function createPopup(source, properties) {
        const component = Qt.createComponent(source)
        if (component.status !== Component.Ready) {
            console.error("[MediaPlayerApp] Caught UI error: " + component.errorString())
            return null
        }
        return component.createObject(root.contentItem, properties)
    }

    function componentFor(source) {
        const component = Qt.createComponent(source)
        if (component.status === Component.Error) {
            console.error("[MediaPlayerApp] Caught UI error: " + component.errorString())
            return Qt.createComponent("ErrorFallback.qml")
        }
        return component
    }

    /** Pushes a named route; false when the name is not in the table. */
    function pushNamed(route, args, replaceAll) {
        const source = routes[route]
        if (source === undefined) {
            console.warn("[MediaPlayerApp] no route named " + route)
            return false
        }
        pushPage(pageComponent(route, source), route, args, replaceAll)
        return true
    }

    /** Pushes a page object; a page placed by type is named "/" followed by its type. */
    function pushPage(component, routeName, args, replaceAll, replaceTop) {
        const properties = { routeName: routeName, routeArguments: args || {} }
        // The player steps through the episodes of the open series.
        if (routeName === Routes.player)
            properties.episodeNavigator = VodController
        if (replaceTop && stack.depth > 1)
            stack.replace(stack.currentItem, component, properties)
        else if (replaceAll)
            stack.replace(null, component, properties)
        else
            stack.push(component, properties)
    }

    /** Closes what is on top: a visible snackbar, else the top route when there is one below. */
    function closeTopRouteClosure() {
        if (snackbar.showing) {
            snackbar.dismiss()
            return
        }
        if (stack.depth > 1)
            stack.pop()
    }

    /** Closes the top route and hands @p value to the page below. */
    function popWithCapturedResult(value) {
        if (stack.depth < 2)
            return
        stack.pop()
        if (stack.currentItem && stack.currentItem.routeResult !== undefined)
            stack.currentItem.routeResult = value
    }

    Connections {
        target: root.servicesReady ? AppNavigator : null
        function onRouteRequested(route, args, replaceAll) { root.pushNamed(route, args, replaceAll) }
        function onRouteReplaceRequested(route, args) {
            const source = root.routes[route]
            if (source !== undefined)
                root.pushPage(root.pageComponent(route, source), route, args, false, true)
        }
        function onPageRequested(pageType, args, replaceAll) { root.pushPageType(pageType, args, replaceAll) }
        function onPopRequested() { root.closeTopRouteClosure() }
        function onPopUntilRequested(route) {
            const below = stack.find((item) => item.routeName === route)
            if (below)
                stack.pop(below)
            else
                root.pushNamed(route, {}, true)
        }
    }

    // Keys that no item took: focus moves, Back for the whole application, the player's keys.
    GlobalKeyHandler {
        id: globalKeys
        objectName: "globalKeys"
        window: root
        currentPage: stack.currentItem
        canGoBack: stack.depth > 1
        rightToLeft: root.rightToLeft
        servicesReady: root.servicesReady
        onCloseTopRouteRequested: root.closeTopRouteClosure()
        onDashboardRequested: root.pushNamed(Routes.dashboard, {}, true)
    }

    Connections {
        target: root.servicesReady ? SnackbarService : null
        function onShown(title, message, color, durationMs) { snackbar.present(title, message, color, durationMs) }
    }

    // The look and the reading direction that every screen takes from the shared singletons.
    Binding { target: Theme; property: "tv"; value: root.isTv }
    Binding { target: Bidi; property: "rightToLeft"; value: root.rightToLeft }

    Connections {
        target: root.servicesReady ? UpdatePrompt : null
        function onUpdateOffered(downloadLink, forced, latestVersion, releaseNotes) {
            const dialog = root.popupNamed("updateDialog", "qrc:/Zelto/Home/update/UpdateDialog.qml")
            if (dialog)
                dialog.offer(downloadLink, forced, latestVersion, releaseNotes)
        }
    }

    FocusScope {
        id: rootFocus
        objectName: "rootFocus"
        anchors.fill: parent
        focus: true
        // Arabic and the other right-to-left languages mirror the whole interface.
        LayoutMirroring.enabled: root.rightToLeft
        LayoutMirroring.childrenInherit: true

        // The interface scale: the page is laid out at w/s x h/s and drawn s times as large.
        Item {
            id: scaledArea
            objectName: "scaledArea"
            readonly property real uiScale: root.servicesReady && SettingsController ? SettingsController.uiScale : 1.0
            readonly property bool scaled: root.servicesReady && DeviceInfoService && DeviceInfoService.supportsUiScale
                                           && Math.abs(uiScale - 1.0) > 0.001
            anchors.centerIn: parent
            width: scaled ? parent.width / uiScale : parent.width
            height: scaled ? parent.height / uiScale : parent.height
            scale: scaled ? uiScale : 1.0

            StackView {
                id: stack
                objectName: "routeStack"
                anchors.fill: parent
                focus: true
                onCurrentItemChanged: AppNavigator.reportCurrentRoute(currentItem && currentItem.routeName ? currentItem.routeName : "/")

                pushEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.transitionDuration } }
                pushExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.transitionDuration } }
                popEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.transitionDuration } }
                popExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.transitionDuration } }
                replaceEnter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: root.transitionDuration } }
                replaceExit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: root.transitionDuration } }
            }
        }
    }

    Popup {
        id: snackbar
        objectName: "snackbar"
        property string title
        property string message
        property color tint: Theme.snackbarSurface
        // Set at once, unlike visible, which lags behind the closing animation.
        property bool showing: false

        function present(newTitle, newMessage, newTint, durationMs) {
            title = newTitle
            message = newMessage
            tint = newTint
            showing = true
            open()
            hideTimer.interval = durationMs
            hideTimer.restart()
        }

        function dismiss() {
            showing = false
            close()
        }

        x: (root.width - width) / 2
        y: root.height - height - Theme.margin
        width: Math.min(root.width - 2 * Theme.margin, 560)
        padding: 14
        closePolicy: Popup.NoAutoClose
        background: Rectangle { color: snackbar.tint; radius: Theme.radiusSmall }
        contentItem: Column {
            spacing: 2
            LayoutMirroring.enabled: root.rightToLeft
            LayoutMirroring.childrenInherit: true
            Label { text: Bidi.directed(qsTr(snackbar.title)); textFormat: Text.PlainText; font.bold: true; color: Theme.text; width: parent.width; wrapMode: Text.Wrap }
            Label { text: Bidi.directed(qsTr(snackbar.message)); textFormat: Text.PlainText; color: Theme.text; width: parent.width; wrapMode: Text.Wrap }
        }

        Timer { id: hideTimer; interval: 4000; onTriggered: snackbar.dismiss() }
    }

    // The features above the pages that reach them through hosts: the cast device sheet behind the
    // player's cast button, and the assistant's family-safety check of a title's page.
    Binding { target: CastSheetHost; property: "isCasting"; value: root.servicesReady && CastService.isCasting }
    Component.onCompleted: {
        if (servicesReady)
            showSplash()
        CastSheetHost.showCastSheet = function(startSeconds, castStarted, resumeLocally, url, title) {
            const sheet = root.popupNamed("castSheet", "qrc:/Zelto/Cast/CastDeviceSheet.qml")
            if (sheet)
                sheet.show(startSeconds, castStarted, resumeLocally, url, title)
        }
        FamilySafetyHost.openFamilySafety = root.openFamilySafety
    }

    // A dialog of its own for each title, gone once closed.
    function openFamilySafety(titleId, title, description, isMovie) {
        const dialog = createPopup("qrc:/Zelto/Ai/FamilySafetyDialog.qml", {
            objectName: "familySafetyDialog", titleId: String(titleId), mediaTitle: title,
            description: description || "", isMovie: isMovie
        })
        if (!dialog)
            return
        dialog.closed.connect(() => dialog.destroy())
        dialog.open()
    }

    onServicesReadyChanged: if (servicesReady) showSplash()

    function showSplash() {
        stack.push(componentFor("Splash.qml"), {}, StackView.Immediate)
    }

    // The downloads' save and progress dialogs; the player and the detail pages reach them through DownloadsHost.
    Loader {
        active: root.servicesReady
        sourceComponent: DownloadHost {
            objectName: "downloadHost"
        }
    }
}
