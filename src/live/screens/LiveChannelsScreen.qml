import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zelto.Core
import Zelto.Live
import Zelto.Player

/*
    The live TV page: category sidebar, channel list, player panel with the now-playing bar and
    the programme strip. It holds only presentation state (full screen, which columns show); the
    lists, the selection and playback belong to LiveChannelsController and PlayerController.
    Back leaves full screen first, then closes the channel list, then stops playback and leaves.
*/
Page {
    id: page
    objectName: "liveChannelsScreen"

    property string routeName
    property var routeArguments: ({})
    /** The favourites route: the sidebar starts hidden and the favourite channels load. */
    property bool favoritesMode: false

    readonly property var controller: LiveChannelsController
    readonly property var player: PlayerController

    property bool isFullscreen: false
    property bool isSidebarHidden: false
    property bool isChannelListOpen: false
    property bool isFullscreenToggleBusy: false
    property bool isFillMode: false
    property bool isDesktopFullscreen: false
    property bool isInitializing: false
    /** The sidebar entry chosen last, while the controller reads whether it is locked. */
    property var pendingOpen: null
    /** The rows' key clock (anything with now() in milliseconds); tests step it. */
    property var keyClock: Date

    readonly property bool isTv: DeviceInfoService ? DeviceInfoService.isTv : false
    readonly property real windowWidth: Window.window ? Window.window.width : width
    readonly property real windowHeight: Window.window ? Window.window.height : height
    readonly property bool isCompactLayout: !isTv && (Math.min(windowWidth, windowHeight) < 600 || width < 600)
    readonly property bool isPortraitLayout: !(windowWidth > windowHeight) || height >= width
    readonly property bool sidebarInColumn: !isCompactLayout && !isSidebarHidden && !isFullscreen
    readonly property bool channelListShown: isChannelListOpen && !isFullscreen
    readonly property bool active: StackView.view ? StackView.status === StackView.Active : true
    /** The start-up focus attempts are over: from now on the focus stays where keys put it. */
    readonly property bool focusAttemptsDone: focusRetries.step >= focusRetries.delays.length

    readonly property alias sidebar: sidebar
    readonly property alias channelList: channelList
    readonly property alias playerPanel: playerPanel

    // The named focus handles that other code addresses.
    readonly property FocusNode firstCategoryNode: FocusNode { objectName: "FirstCategory" }
    readonly property FocusNode firstChannelNode: FocusNode { objectName: "FirstChannel" }
    readonly property FocusNode categorySearchNode: FocusNode { objectName: "CategorySearch" }
    readonly property FocusNode channelSearchNode: FocusNode { objectName: "ChannelSearch" }
    readonly property FocusNode livePlayerViewNode: FocusNode { objectName: "LivePlayerView" }
    readonly property FocusNode livePlayButtonNode: FocusNode { objectName: "LivePlayButton" }

    function log(line) { AppLog.debug(line) }

    function initialize() {
        isInitializing = true
        log("[LiveChannelsScreen] initialize (favoritesMode=" + favoritesMode + ")")
        controller.setFullscreenToggle(toggleFullscreen)
        controller.channelSearchQuery = ""
        controller.categorySearchQuery = ""
        isChannelListOpen = true
        if (favoritesMode) {
            isSidebarHidden = true
            controller.selectedCategoryIndex = -1
            Qt.callLater(() => controller.openFavorites())
        } else {
            Qt.callLater(loadInitialContent)
        }
        isInitializing = false
        Qt.callLater(tryFocusCategory)
        focusRetries.start()
    }

    function loadInitialContent() {
        if (controller.categories.count === 0)
            initialLoad.start()
        else
            openInitialSelection()
    }

    function openInitialSelection() {
        const selected = controller.selectedCategoryId
        if (selected === "" || selected === "-3") {
            if (sidebar.rowCount > 3)
                // The first category's own row, so the row that shows selected is the one that holds the focus.
                selectCategory(3, sidebar.entries.entryAt(3), false)
            else if (controller.categories.count === 0)
                controller.openAllChannels()
        } else if (controller.channels.count === 0) {
            selectCategory(controller.selectedCategoryIndex, { id: selected }, false)
        }
        Qt.callLater(tryFocusCategory)
    }

    // The locks are read at every opening: the controller answers with categoryLocked or categoryOpenable.
    function selectCategory(row, entry, focusFirstChannel) {
        const id = String(entry.id)
        pendingOpen = { row: row, id: id, focusFirstChannel: focusFirstChannel }
        controller.requestCategoryAccess(id)
    }

    function takePendingOpen(id) {
        const pending = pendingOpen
        if (!pending || pending.id !== id)
            return null
        pendingOpen = null
        return pending
    }

    function openCategory(row, id, focusFirstChannel) {
        if (!isChannelListOpen)
            isChannelListOpen = true
        controller.selectedCategoryIndex = row
        if (id === "-1")
            controller.openFavorites()
        else if (id === "-2")
            controller.openRecents()
        else if (id === "-3")
            controller.openAllChannels()
        else
            controller.openCategory(id)
        if (focusFirstChannel)
            Qt.callLater(() => firstChannelNode.requestFocus())
    }

    function handleBack() {
        if (isFullscreen) {
            toggleFullscreen()
            return
        }
        if (!isChannelListOpen) {
            leave()
            return
        }
        const remembered = controller.selectedCategoryIndex
        controller.clearSelection()
        isChannelListOpen = false
        if (sidebar.rowCount > 0)
            sidebar.focusRow(remembered >= 0 && remembered < sidebar.rowCount ? remembered : 0)
    }

    function closeChannelList() {
        if (!isChannelListOpen)
            leave()
        else
            handleBack()
    }

    function backToDashboard() { leave() }

    function leave() {
        player.stopAndSaveFinalPosition()
        AppNavigator.pop()
    }

    function toggleFullscreen() {
        if (isFullscreenToggleBusy)
            return
        isFullscreenToggleBusy = true
        if (!isFullscreen) {
            isFillMode = true
            isFullscreen = true
            player.isLiveFullscreen = true
            Qt.callLater(() => livePlayerViewNode.requestFocus())
        } else {
            isFullscreen = false
            player.isLiveFullscreen = false
            isFillMode = false
            if (isDesktopFullscreen) {
                isDesktopFullscreen = false
                setWindowFullscreen(false)
            }
            Qt.callLater(scrollToCurrentChannel)
        }
        fullscreenGuard.restart()
    }

    function toggleDesktopFullscreen() {
        isDesktopFullscreen = !isDesktopFullscreen
        if (!setWindowFullscreen(isDesktopFullscreen))
            AppLog.warning("Failed to set desktop fullscreen: no window")
    }

    function setWindowFullscreen(on) {
        const window = page.Window.window
        if (!window)
            return false
        if (on)
            window.showFullScreen()
        else
            window.showNormal()
        return true
    }

    function toggleDisplayMode() {
        isFillMode = !isFillMode
        SnackbarService.showNotice("display_mode", isFillMode ? "display_mode_fill" : "display_mode_natural")
    }

    function toggleSidebar() { controller.requestSidebarToggle() }

    function tryFocusCategory() {
        if (!active)
            return
        if (favoritesMode) {
            if (channelList.rowCount > 0 && !channelList.rowHasFocus) {
                log("[LiveScreen-Focus] _tryFocusCategory -> focusing first channel")
                channelList.focusRow(0)
            }
            return
        }
        if (sidebar.rowCount === 0)
            return
        if (sidebar.rowHasFocus) {
            log("[LiveScreen-Focus] _tryFocusCategory -> category already has focus")
            return
        }
        // An entry whose lock is being read is as good as open.
        let target = pendingOpen ? pendingOpen.row : controller.selectedCategoryIndex
        if (target < 0 || target >= sidebar.rowCount)
            target = sidebar.rowCount < 3 ? 0 : 2
        log("[LiveScreen-Focus] _tryFocusCategory -> requesting focus on targetIdx=" + target)
        sidebar.focusRow(target)
    }

    function scrollToCurrentChannel() {
        channelList.focusPlayingRow()
    }

    /** The sidebar row of the open entry, for the channel list's way back. */
    function selectedCategoryNode() {
        const row = controller.selectedCategoryIndex
        return {
            requestFocus: () => row >= 0 && row < sidebar.rowCount ? sidebar.focusRow(row) : firstCategoryNode.requestFocus()
        }
    }

    background: Rectangle { color: Theme.splashBackground }

    Component.onCompleted: {
        log("[LiveChannelsScreen] >>> build() frame STARTED <<<")
        initialize()
    }
    Component.onDestruction: {
        controller.setFullscreenToggle(null)
        if (isDesktopFullscreen)
            setWindowFullscreen(false)
        player.isLiveFullscreen = false
        player.stopAndSaveFinalPosition()
    }
    onWidthChanged: metricsTimer.restart()
    onHeightChanged: metricsTimer.restart()

    Keys.onPressed: (event) => {
        event.accepted = false
        if (!KeyClassifier.isBackKey(event.key))
            return
        // Backspace edits a search field; only the other Back keys leave from there.
        const focused = page.Window.activeFocusItem
        if (event.key === Qt.Key_Backspace && focused && focused.cursorPosition !== undefined)
            return
        handleBack()
        event.accepted = true
    }

    // The categories may still be on their way: the first one opens once the load has settled.
    QtObject {
        id: initialLoad
        property bool running: false
        property bool asked: false

        function start() {
            running = true
            asked = false
            step()
        }

        function step() {
            if (!running || page.controller.isLoading)
                return
            if (page.controller.categories.count === 0 && !asked) {
                asked = true
                page.controller.requestCategories()
                if (page.controller.isLoading)
                    return
            }
            running = false
            page.openInitialSelection()
        }
    }

    Timer {
        id: focusRetries
        property int step: 0
        readonly property var delays: [150, 200, 300]
        interval: delays[0]
        onTriggered: {
            page.tryFocusCategory()
            if (++step < delays.length) {
                interval = delays[step]
                start()
            }
        }
    }

    Timer { id: fullscreenGuard; interval: 300; onTriggered: page.isFullscreenToggleBusy = false }
    Timer {
        id: metricsTimer
        interval: 100
        onTriggered: page.log("[LiveChannelsScreen] >>> _buildStandardLayout building Scaffold (w=" + page.width + ", h=" + page.height + ") <<<")
    }

    Connections {
        target: page.controller
        function onIsLoadingChanged() { initialLoad.step() }
        function onCategoryLocked(categoryId) {
            const pending = page.takePendingOpen(categoryId)
            if (categoryPin.opened)
                return
            if (pending)
                categoryPin.ask(pending.row, categoryId, pending.focusFirstChannel)
            else
                categoryPin.ask(page.controller.selectedCategoryIndex, categoryId, true)
        }
        function onCategoryOpenable(categoryId) {
            const pending = page.takePendingOpen(categoryId)
            if (pending)
                page.openCategory(pending.row, categoryId, pending.focusFirstChannel)
        }
        function onCategoryUnlocked(categoryId) {
            if (categoryId === categoryPin.categoryId)
                page.openCategory(categoryPin.row, categoryId, categoryPin.focusFirstChannel)
        }
        function onCategoryUnlockRefused(categoryId) {
            SnackbarService.show("Error", "Incorrect PIN", SnackbarService.Kind.error)
            categoryPin.open()
        }
        function onSidebarToggleAllowed() { page.isSidebarHidden = !page.isSidebarHidden }
        function onSidebarPinRequired() { sidebarPin.open() }
        function onSidebarPinChecked(right) {
            if (!right) {
                SnackbarService.show("Error", "Incorrect PIN", SnackbarService.Kind.error)
                return
            }
            sidebarPin.close()
            page.isSidebarHidden = !page.isSidebarHidden
        }
    }
    Connections {
        target: page.controller.categories
        function onModelReset() { Qt.callLater(page.tryFocusCategory) }
    }

    TopNavigationLayout {
        id: frame
        anchors.fill: parent
        tab: TopNavigationBarController.TopBarTab.live
        active: page.active
        focus: true

        Item {
            id: body
            objectName: "liveBody"
            anchors.fill: parent

            BusyIndicator {
                objectName: "liveLoading"
                anchors.centerIn: parent
                running: page.controller.isLoading && page.controller.categories.count === 0
                visible: running
                z: 5
            }

            Item {
                id: sidebarSlot
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: page.sidebarInColumn ? 300 : 0
                visible: page.sidebarInColumn
            }
            Rectangle {
                id: sidebarDivider
                anchors { left: sidebarSlot.right; top: parent.top; bottom: parent.bottom }
                width: page.sidebarInColumn ? 1 : 0
                visible: page.sidebarInColumn
                color: Theme.whiteAt(0.12)
            }

            CategorySidebar {
                id: sidebar
                parent: page.isCompactLayout ? drawerContent : sidebarSlot
                anchors.fill: parent
                controller: page.controller
                isSidebarHidden: page.isSidebarHidden
                isChannelListOpen: page.isChannelListOpen
                backAction: page.closeChannelList
                toggleAction: page.toggleSidebar
                selectAction: function(row, entry, focusFirstChannel) {
                    if (page.isCompactLayout)
                        drawer.close()
                    page.selectCategory(row, entry, focusFirstChannel)
                }
                firstCategoryNode: page.firstCategoryNode
                searchNode: page.categorySearchNode
                firstChannelNode: page.firstChannelNode
                clock: page.keyClock
            }

            Item {
                id: mainArea
                anchors { left: page.sidebarInColumn ? sidebarDivider.right : parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }

                ChannelList {
                    id: channelList
                    visible: page.channelListShown
                    // Sized by width alone: an anchor that comes and goes would leave a stale width behind.
                    anchors.left: mainArea.left
                    anchors.top: page.isPortraitLayout ? playerColumn.bottom : mainArea.top
                    anchors.topMargin: page.isPortraitLayout ? 8 : 0
                    anchors.bottom: mainArea.bottom
                    width: page.isPortraitLayout ? mainArea.width
                         : page.isCompactLayout ? Math.max(300, Math.min(360, page.windowWidth * 0.42)) : 320
                    controller: page.controller
                    searchNode: page.channelSearchNode
                    firstChannelNode: page.firstChannelNode
                    firstCategoryNode: page.firstCategoryNode
                    selectedCategoryNode: page.selectedCategoryNode
                    hasSidebar: !page.favoritesMode
                    playerViewNode: page.livePlayerViewNode
                    fullscreenAction: page.toggleFullscreen
                    isCompactLayout: page.isCompactLayout
                    isPortraitLayout: page.isPortraitLayout
                    menuAction: function() { drawer.open() }
                    clock: page.keyClock
                }
                Rectangle {
                    id: listDivider
                    anchors { left: channelList.right; top: mainArea.top; bottom: mainArea.bottom }
                    visible: page.channelListShown && !page.isPortraitLayout
                    width: visible ? 1 : 0
                    color: Theme.whiteAt(0.12)
                }

                Item {
                    id: playerColumn
                    readonly property bool landscapeList: page.channelListShown && !page.isPortraitLayout
                    readonly property bool portrait: page.isPortraitLayout && !page.isFullscreen
                    readonly property bool epgShown: !page.isPortraitLayout && !page.isCompactLayout && !page.isFullscreen
                                                     && page.controller.currentChannel.streamId !== undefined
                    anchors.left: landscapeList ? listDivider.right : mainArea.left
                    anchors.right: mainArea.right
                    anchors.top: mainArea.top
                    height: portrait ? playerPanel.height + nowPlaying.height + 8 : mainArea.height

                    LivePlayerPanel {
                        id: playerPanel
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        anchors.margins: page.isFullscreen || playerColumn.portrait ? 0 : 8
                        height: page.isFullscreen ? mainArea.height
                              : playerColumn.portrait ? width * 9 / 16
                              : mainArea.height - nowPlaying.height - (playerColumn.epgShown ? epg.height + 8 : 0) - 24
                        controller: page.controller
                        player: page.player
                        isFullscreen: page.isFullscreen
                        fullscreenAction: page.toggleFullscreen
                        viewNode: page.livePlayerViewNode
                        playButtonNode: page.livePlayButtonNode
                        isFillMode: page.isFillMode
                        displayModeAction: page.toggleDisplayMode
                        desktopFullscreenAction: page.toggleDesktopFullscreen
                        isDesktopFullscreen: page.isDesktopFullscreen
                        backAction: page.handleBack
                        backwardAction: function() {
                            if (!channelList.focusPlayingRow() && !channelList.focusRow(0))
                                page.firstCategoryNode.requestFocus()
                        }
                        pageActive: page.StackView.view === null || page.StackView.status !== StackView.Deactivating
                    }

                    NowPlayingBar {
                        id: nowPlaying
                        visible: !page.isFullscreen
                        anchors { left: parent.left; right: parent.right; top: playerPanel.bottom; topMargin: 8 }
                        anchors.leftMargin: playerColumn.portrait ? 0 : 8
                        anchors.rightMargin: playerColumn.portrait ? 0 : 8
                        height: visible ? implicitHeight : 0
                        controller: page.controller
                        player: page.player
                        compact: page.isCompactLayout
                    }

                    EpgStrip {
                        id: epg
                        visible: playerColumn.epgShown && entries.length > 0
                        anchors { left: parent.left; right: parent.right; top: nowPlaying.bottom; margins: 8 }
                        height: visible ? 140 : 0
                        entries: page.controller.epgEntries
                    }
                }
            }

            LiveIconButton {
                objectName: "showSidebarButton"
                anchors { left: parent.left; top: parent.top; leftMargin: 10; topMargin: 10 }
                visible: !page.isCompactLayout && page.isSidebarHidden && !page.isFullscreen && !page.favoritesMode
                codePoint: Glyphs.dockRight
                iconColor: Theme.text
                restFill: Theme.withOpacity(Theme.videoBackground, 0.5)
                onTapped: page.toggleSidebar()
            }
            LiveIconButton {
                objectName: "drawerMenuButton"
                anchors { left: parent.left; top: parent.top; leftMargin: 16; topMargin: 16 }
                visible: page.isCompactLayout && !page.isFullscreen && (page.isPortraitLayout || !page.isChannelListOpen)
                codePoint: Glyphs.menu
                iconColor: Theme.text
                restFill: Theme.withOpacity(Theme.videoBackground, 0.5)
                onTapped: drawer.open()
            }
            LiveIconButton {
                objectName: "backToDashboardButton"
                anchors { left: parent.left; top: parent.top; topMargin: 35 }
                visible: !page.isCompactLayout && !page.isFullscreen
                codePoint: Glyphs.arrowLeft
                iconColor: Theme.text
                mirrored: Bidi.rightToLeft
                restFill: Theme.withOpacity(Theme.videoBackground, 0.5)
                tooltip: qsTr("Back to Dashboard")
                onTapped: page.backToDashboard()
            }
        }
    }

    Drawer {
        id: drawer
        objectName: "liveDrawer"
        width: Math.min(300, page.width * 0.85)
        height: page.height
        edge: Bidi.rightToLeft ? Qt.RightEdge : Qt.LeftEdge
        interactive: page.isCompactLayout
        onOpened: page.tryFocusCategory()
        Item {
            id: drawerContent
            anchors.fill: parent
            LayoutMirroring.enabled: Bidi.rightToLeft
            LayoutMirroring.childrenInherit: true
        }
    }

    PinPadDialog {
        id: categoryPin
        objectName: "categoryPinDialog"
        property int row: -1
        property string categoryId
        property bool focusFirstChannel: true
        function ask(askedRow, askedId, focusFirst) {
            row = askedRow
            categoryId = askedId
            focusFirstChannel = focusFirst
            open()
        }
        title: qsTr("Enter PIN")
        // The controller checks the PIN against the app PIN store: it never reaches the page.
        requiresPin: false
        onSubmitted: (pin) => page.controller.requestUnlock(categoryId, pin)
    }

    Dialog {
        id: sidebarPin
        objectName: "sidebarPinDialog"
        anchors.centerIn: Overlay.overlay
        modal: true
        closePolicy: Popup.NoAutoClose
        title: Bidi.directed(qsTr("Enter PIN Code"))
        onAboutToShow: sidebarPinField.text = ""
        onOpened: sidebarPinField.forceActiveFocus()
        contentItem: TextField {
            id: sidebarPinField
            objectName: "sidebarPinField"
            horizontalAlignment: TextInput.AlignHCenter
            echoMode: TextInput.Password
            passwordCharacter: "•"
            placeholderText: "••••"
            inputMethodHints: Qt.ImhDigitsOnly
            validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
            font.pixelSize: 24
            onAccepted: page.controller.checkSidebarPin(text)
        }
        footer: DialogButtonBox {
            Button {
                objectName: "sidebarPinCancel"
                text: Bidi.directed(qsTr("Cancel"))
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
            }
            Button {
                objectName: "sidebarPinOk"
                text: Bidi.directed(qsTr("OK"))
                onClicked: page.controller.checkSidebarPin(sidebarPinField.text)
            }
        }
        onRejected: close()
    }
}
