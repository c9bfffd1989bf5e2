import QtQuick
import Zelto.Core

/*
    The frame of the dashboard and the content pages: the page's content, and over its top edge
    the bar of four tabs that slides down when the pointer touches the edge or swipes down on it, or
    Up finds nothing further up, and hides again after a while, on Back or on a swipe up.
*/
FocusScope {
    id: frame

    /** The page's own tab (TopNavigationBarController.TopBarTab). */
    required property int tab
    /** Whether the page is the one on top; a page below never answers a reveal. */
    property bool active: true
    /** The page's content. */
    default property alias content: contentArea.data

    readonly property bool barEnabled: TopNavigationBarController.enabled
    readonly property bool barVisible: TopNavigationBarController.visible
    readonly property bool isLarge: (DeviceInfoService && DeviceInfoService.isTv) || width >= 800
    readonly property real rowHeight: isLarge ? 84 : 74
    readonly property real panelHeight: rowHeight + 28
    /** 0 hidden, 1 shown. */
    property real shown: barVisible ? 1 : 0
    Behavior on shown { NumberAnimation { duration: 220 } }

    /** Pointer reveal: shows the bar without moving the focus, or keeps it open. */
    function reveal() {
        if (!barVisible)
            TopNavigationBarController.show(tab)
        else
            TopNavigationBarController.restartAutoHide()
    }

    /** Key reveal: shows the bar and hands the page's own tab the focus shortly after. */
    function onRevealRequest() {
        if (!barEnabled || barVisible || !active)
            return
        TopNavigationBarController.show(tab)
        revealFocus.restart()
    }

    /** Focus below the bar: the page item that had it before the bar took it, else the page's first control, else none. */
    function focusBelow() {
        if (d.lastContentFocus && d.lastContentFocus.visible && d.within(d.lastContentFocus, contentArea))
            d.lastContentFocus.forceActiveFocus()
        else if (!SpatialNavigation.focusFirst(contentArea) && Window.activeFocusItem && d.within(Window.activeFocusItem, tabRow))
            Window.activeFocusItem.focus = false
    }

    onBarVisibleChanged: {
        if (!barVisible && Window.activeFocusItem && d.within(Window.activeFocusItem, tabRow))
            focusBelow()
    }

    /** Whether the focus is on one of this page's tabs; the bar stays open meanwhile. */
    readonly property bool barHoldsFocus: active && barVisible && d.focusOnTab
    onBarHoldsFocusChanged: TopNavigationBarController.setFocusInside(barHoldsFocus)
    Component.onDestruction: {
        if (barHoldsFocus)
            TopNavigationBarController.setFocusInside(false)
    }

    Keys.onPressed: (event) => {
        if (!active)
            return
        if (KeyClassifier.isArrowUpKey(event.key))
            event.accepted = TopNavigationBarController.revealFromKey()
        else if (KeyClassifier.isBackKey(event.key))
            event.accepted = TopNavigationBarController.hideIfVisible()
    }

    QtObject {
        id: d
        property Item lastContentFocus: null
        property bool focusOnTab: false

        function within(item, ancestor) {
            for (let up = item; up; up = up.parent) {
                if (up === ancestor)
                    return true
            }
            return false
        }
    }

    Connections {
        target: frame.Window.window
        function onActiveFocusItemChanged() {
            const item = frame.Window.activeFocusItem
            if (item && d.within(item, contentArea))
                d.lastContentFocus = item
            d.focusOnTab = !!item && d.within(item, tabRow)
        }
    }

    TopBarRevealListener {
        controller: TopNavigationBarController
        enabled: frame.active && frame.barEnabled
        onRevealRequested: frame.onRevealRequest()
    }

    Timer {
        id: revealFocus
        interval: 60
        onTriggered: {
            if (frame.barVisible && frame.active)
                tabs.itemAt(frame.tab).node.requestFocus()
        }
    }

    // A drag's vertical movement in each of its updates, down positive. It only watches, so the
    // drag also reaches what lies below.
    component VerticalSwipe: PointHandler {
        signal moved(real dy)
        property real lastY: NaN
        onActiveChanged: lastY = active ? point.scenePosition.y : NaN
        onPointChanged: {
            if (!active)
                return
            const y = point.scenePosition.y
            if (!isNaN(lastY) && y !== lastY)
                moved(y - lastY)
            lastY = y
        }
    }

    FocusScope {
        id: contentArea
        objectName: "topNavigationContent"
        anchors.fill: parent
        focus: true
    }

    Item {
        id: overlay
        visible: frame.barEnabled
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 650)
        height: frame.panelHeight

        // The invisible strip along the top edge that reveals the bar on hover or a swipe down.
        Item {
            objectName: "topBarHotStrip"
            width: parent.width
            height: 16
            // A finger on the strip is no pointer entering it: it reveals the bar only by swiping.
            HoverHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad | PointerDevice.Stylus
                onHoveredChanged: if (hovered) frame.reveal()
            }
            VerticalSwipe { onMoved: (dy) => { if (dy > 18) frame.reveal() } }
        }

        Rectangle {
            id: panel
            objectName: "topBarPanel"
            // Its top corners lie above the window's edge, so only the bottom ones show rounded.
            readonly property real hiddenTop: 24
            width: parent.width
            height: frame.panelHeight + hiddenTop
            y: -hiddenTop - frame.panelHeight * (1 - frame.shown)
            enabled: frame.shown >= 0.25
            visible: frame.shown > 0
            radius: 24
            border.color: Theme.whiteAt(0.08)
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.withOpacity(Theme.topBarShade, 0.87) }
                GradientStop { position: 0.55; color: Theme.withOpacity(Theme.topBarShade, 0.45) }
                GradientStop { position: 1; color: "transparent" }
            }

            HoverHandler { onHoveredChanged: TopNavigationBarController.restartAutoHide() }

            Row {
                id: tabRow
                anchors.top: parent.top
                anchors.topMargin: panel.hiddenTop
                anchors.horizontalCenter: parent.horizontalCenter
                height: frame.rowHeight

                Repeater {
                    id: tabs
                    model: 4
                    delegate: TopBarTab {
                        required property int index
                        tab: index
                        selected: index === frame.tab
                        large: frame.isLarge
                        anchors.verticalCenter: parent.verticalCenter
                        canRequestFocus: frame.barVisible
                        onTapped: {
                            // The end of a swipe that hid the bar is no tap on the tab under it.
                            if (!frame.barVisible)
                                return
                            TopNavigationBarController.restartAutoHide()
                            TopNavigationBarController.selectTab(tab)
                        }
                        onKeyPressed: (event) => {
                            const forward = KeyClassifier.isArrowRightKey(event.key) !== tabRow.LayoutMirroring.enabled
                            if (KeyClassifier.isArrowRightKey(event.key) || KeyClassifier.isArrowLeftKey(event.key)) {
                                const next = tabs.itemAt(index + (forward ? 1 : -1))
                                if (next)
                                    next.node.requestFocus()
                                event.accepted = true
                                TopNavigationBarController.restartAutoHide()
                            } else if (KeyClassifier.isArrowDownKey(event.key)) {
                                frame.focusBelow()
                                event.accepted = true
                            }
                        }
                    }
                }
            }

            // Over the tabs, which would otherwise keep the swipe to themselves.
            Item {
                anchors.fill: parent
                VerticalSwipe { onMoved: (dy) => { if (dy < -24) TopNavigationBarController.hide() } }
            }
        }
    }
}
