import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The side menu: the 72 px rail of the wide layout (named nodes, fixed key paths) or the
// content of the drawer (entries of their own that Up and Down walk through).
Flickable {
    id: menu

    /** The dashboard page: its entries, nodes and key tables. */
    required property Item screen
    property bool inDrawer: false

    clip: true
    contentWidth: width
    contentHeight: entries.implicitHeight + 40
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: entries
        y: 20
        width: menu.width
        spacing: 12

        Repeater {
            id: repeater
            // A count, not the entries: a change of language relabels them instead of rebuilding
            // them, so the entry that opened a page still has the focus when it closes.
            model: menu.screen.menuItems.length
            delegate: DashboardMenuEntry {
                required property int index
                readonly property var modelData: menu.screen.menuItems[index]
                objectName: menu.inDrawer ? "drawer_" + modelData.id : "Sidebar_" + index
                debugLabel: objectName
                anchors.horizontalCenter: menu.inDrawer ? undefined : parent.horizontalCenter
                inDrawer: menu.inDrawer
                focusNode: menu.inDrawer || menu.screen.sideNodeCount <= index ? null : menu.screen.node("Sidebar_" + index)
                glyph: modelData.glyph
                label: modelData.label
                selected: menu.screen.selectedMenuIndex === index
                onTapped: menu.screen.tapMenuEntry(index, menu.inDrawer)
                onHasFocusChanged: if (hasFocus) menu.reveal(this)
                onKeyPressed: (event) => {
                    if (menu.inDrawer) {
                        const step = KeyClassifier.isArrowDownKey(event.key) ? 1 : KeyClassifier.isArrowUpKey(event.key) ? -1 : 0
                        const next = step !== 0 ? repeater.itemAt(index + step) : null
                        if (next) {
                            next.forceActiveFocus()
                            event.accepted = true
                        }
                        return
                    }
                    menu.screen.applyKeys(event, {
                        right: "MainCard_Live",
                        left: "stay",
                        down: index + 1 < repeater.count ? "Sidebar_" + (index + 1) : "",
                        up: index > 0 ? "Sidebar_" + (index - 1) : "AppBar_Notifications"
                    })
                }
            }
        }
    }

    function reveal(item) {
        const top = item.y + entries.y
        if (top < contentY)
            contentY = Math.max(0, top - 12)
        else if (top + item.height > contentY + height)
            contentY = Math.min(contentHeight - height, top + item.height - height + 12)
    }
}
