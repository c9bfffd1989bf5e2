import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Live

/*
    The left column of the live screen: the title with its two buttons, the category search and
    the rows (Favorites, Recently Watched, All Channels, then the account's categories) with their
    channel counts. It keeps no state: rows come from the controller, actions go to the screen.
    Rows are focused by index on a virtualised list, so only the rows in view exist.
*/
FocusScope {
    id: sidebar
    objectName: "categorySidebar"

    property var controller: null
    property bool isSidebarHidden: false
    property bool isChannelListOpen: false
    /** "Back to Categories" and Back on a row. */
    property var backAction: null
    property var toggleAction: null
    /** (row, entry, focusFirstChannel) */
    property var selectAction: null
    property FocusNode firstCategoryNode: null
    property FocusNode searchNode: null
    property FocusNode firstChannelNode: null
    /** The rows' key clock (anything with now() in milliseconds); tests step it. */
    property var clock: Date

    readonly property alias entries: entryModel
    readonly property int rowCount: entryModel.count
    /** While an auto-repeated key is handled: the rows change their colours without fading. */
    property bool keyRepeating: false
    readonly property bool rowHasFocus: rows.activeFocus

    /** Focuses row @p row, scrolling it into view; false when there is no such row. */
    function focusRow(row) {
        if (row < 0 || row >= entryModel.count || !rows.visible)
            return false
        rows.currentIndex = row
        rows.positionViewAtIndex(row, ListView.Contain)
        const item = rows.itemAtIndex(row)
        return item ? item.node.requestFocus() : false
    }

    function focusSearch() {
        search.forceActiveFocus()
    }

    Component.onCompleted: AppLog.debug("[CategorySidebar] >>> build() STARTED <<<")

    FocusNode { id: ownSearchNode }
    Binding { target: sidebar.searchNode ? sidebar.searchNode : ownSearchNode; property: "item"; value: search }

    LiveSidebarModel {
        id: entryModel
        controller: sidebar.controller
        query: sidebar.controller ? sidebar.controller.categorySearchQuery : ""
        fixedNames: [qsTr("Favorites"), qsTr("Recently Watched"), qsTr("All Channels")]
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top }

        Row {
            id: header
            x: Theme.spacing
            width: parent.width - 2 * Theme.spacing
            height: 64
            spacing: Theme.spacingSmall
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.televisionClassic
                size: 22
                color: Theme.accent
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 22 - backButton.width - hideButton.width - 3 * header.spacing
                text: Bidi.directed(qsTr("Live Channels"))
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: Theme.whiteAt(0.9)
                font.pixelSize: Theme.fontSubtitle
                font.bold: true
            }
            LiveIconButton {
                id: backButton
                objectName: "backToCategoriesButton"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.arrowLeft
                tooltip: qsTr("Back to Categories")
                mirrored: Bidi.rightToLeft
                onTapped: if (sidebar.backAction) sidebar.backAction()
            }
            LiveIconButton {
                id: hideButton
                objectName: "toggleSidebarButton"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: sidebar.isSidebarHidden ? Glyphs.dockRight : Glyphs.dockLeft
                tooltip: qsTr("Hide/Show Sidebar")
                onTapped: if (sidebar.toggleAction) sidebar.toggleAction()
            }
        }

        Item {
            width: parent.width
            height: search.height + 2 * Theme.spacingSmall
            LiveSearchField {
                id: search
                objectName: "categorySearchField"
            voiceFieldId: "category"
                x: Theme.spacing
                y: Theme.spacingSmall
                width: parent.width - 2 * Theme.spacing
                placeholderText: Bidi.directed(qsTr("Search categories..."))
                font.pixelSize: Theme.fontSmall
                onTextChanged: if (sidebar.controller) sidebar.controller.categorySearchQuery = text
                onAccepted: sidebar.focusRow(0)
                onKeyPressed: (event) => {
                    const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
                    const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
                    if (KeyClassifier.isArrowDownKey(event.key)) {
                        event.accepted = sidebar.focusRow(0)
                    } else if (event.key === forward) {
                        if (sidebar.firstChannelNode)
                            sidebar.firstChannelNode.requestFocus()
                        event.accepted = true
                    } else if (event.key === backward) {
                        event.accepted = true
                    }
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Theme.whiteAt(0.24) }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom }
        readonly property bool hasCategories: sidebar.controller && sidebar.controller.categories.count > 0
        readonly property string query: sidebar.controller ? sidebar.controller.categorySearchQuery.toLowerCase() : ""
        readonly property bool loading: sidebar.controller && sidebar.controller.isLoading && !hasCategories

        BusyIndicator {
            objectName: "sidebarSpinner"
            anchors.centerIn: parent
            width: 32; height: 32
            running: body.loading
            visible: running
        }

        Text {
            objectName: "sidebarEmptyText"
            anchors.fill: parent
            anchors.margins: 16
            visible: !body.loading && (rows.count === 0)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.textMuted
            font.pixelSize: Theme.fontSmall
            text: Bidi.directed(body.hasCategories || body.query.length > 0
                  ? qsTr("No results for") + " \"" + body.query + "\""
                  : (sidebar.controller && sidebar.controller.errorMessage.length > 0 ? sidebar.controller.errorMessage
                                                                                     : qsTr("No categories")))
        }

        ListView {
            id: rows
            objectName: "categoryRows"
            anchors.fill: parent
            visible: !body.loading
            clip: true
            focus: true
            keyNavigationEnabled: false
            currentIndex: -1
            topMargin: 8
            bottomMargin: 8
            cacheBuffer: 60
            boundsBehavior: Flickable.StopAtBounds
            model: entryModel
            // One glow, moved to the focused row at once: the rows build none of their own.
            highlightFollowsCurrentItem: false
            highlight: FocusGlow {
                readonly property Item row: rows.currentItem
                visible: row !== null && row.hasFocus
                x: row ? row.x + 8 : 0
                y: row ? row.y + 2 : 0
                width: row ? row.width - 16 : 0
                height: row ? row.height - 4 : 0
                radius: Theme.radiusSmall
                shadows: FocusStyle.focusGlowShadows(true)
            }

            delegate: TVFocusable {
                id: row
                required property int index
                required property string entryId
                required property string name
                required property string kind
                required property int channelCount

                readonly property bool selected: sidebar.controller !== null
                    && (entryId === sidebar.controller.selectedCategoryId
                        || (index === sidebar.controller.selectedCategoryIndex && sidebar.controller.selectedCategoryId === ""))
                readonly property bool lit: row.hasFocus || row.selected

                objectName: "categoryRow_" + index
                debugLabel: index === 0 ? "FirstCategory" : "Category_" + index
                focusNode: index === 0 ? sidebar.firstCategoryNode : null
                clock: sidebar.clock
                width: ListView.view.width
                height: 48
                onActiveFocusChanged: if (activeFocus) rows.currentIndex = index
                onTapped: if (sidebar.selectAction) sidebar.selectAction(index, entryModel.entryAt(index), true)
                onKeyPressed: (event) => {
                    sidebar.keyRepeating = event.isAutoRepeat
                    row.handleKey(event)
                    sidebar.keyRepeating = false
                }
                function handleKey(event) {
                    const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
                    const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
                    if (KeyClassifier.isBackKey(event.key)) {
                        if (sidebar.backAction)
                            sidebar.backAction()
                    } else if (KeyClassifier.isArrowDownKey(event.key)) {
                        sidebar.focusRow(index + 1)
                    } else if (KeyClassifier.isArrowUpKey(event.key)) {
                        if (index > 0)
                            sidebar.focusRow(index - 1)
                        else
                            sidebar.focusSearch()
                    } else if (event.key === forward) {
                        if (!sidebar.isChannelListOpen)
                            row.triggerTap()
                        else if (sidebar.firstChannelNode)
                            sidebar.firstChannelNode.requestFocus()
                    } else if (event.key !== backward) {
                        return
                    }
                    event.accepted = true
                }

                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    visible: row.index < rows.count - 1
                    height: 0.5
                    color: Theme.whiteAt(0.24)
                }

                Rectangle {
                    id: face
                    // The focus glow's place (the list's highlight) follows these margins.
                    anchors { fill: parent; leftMargin: 8; rightMargin: 8; topMargin: 2; bottomMargin: 2 }
                    radius: Theme.radiusSmall
                    color: row.hasFocus ? Theme.withOpacity(Theme.focus, 0.35) : (row.selected ? Theme.whiteAt(0.12) : "transparent")
                    border.width: row.hasFocus ? 2.5 : (row.selected ? 1.5 : 0)
                    border.color: row.hasFocus ? Theme.accent : Theme.withOpacity(Theme.focus, 0.6)
                    // Held keys move the focus at once; a single press fades it.
                    Behavior on color { enabled: !sidebar.keyRepeating; ColorAnimation { duration: Theme.focusAnimationMs } }

                    Row {
                        id: rowContent
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
                        spacing: 10
                        Icon {
                            id: rowIcon
                            anchors.verticalCenter: parent.verticalCenter
                            codePoint: row.kind === "favorites" ? Glyphs.star
                                     : row.kind === "recent" ? Glyphs.history
                                     : row.kind === "all" ? Glyphs.televisionClassic : Glyphs.folder
                            size: 20
                            color: row.lit ? Theme.focus : Theme.whiteAt(0.7)
                        }
                        Text {
                            id: rowName
                            objectName: "categoryRowName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, rowContent.width - rowIcon.width - rowContent.spacing
                                            - (countChip.visible ? countChip.width + 6 : 0))
                            text: Bidi.directed(row.name)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: row.lit ? Theme.focus : Theme.whiteAt(0.7)
                            font.pixelSize: Theme.fontBody
                            font.bold: row.lit
                        }
                        Rectangle {
                            id: countChip
                            objectName: "categoryRowCount"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: row.channelCount > 0
                            width: countText.implicitWidth + 12
                            height: countText.implicitHeight + 4
                            radius: 10
                            color: row.lit ? Theme.withOpacity(Theme.focus, 0.25) : Theme.whiteAt(0.08)
                            Text {
                                id: countText
                                anchors.centerIn: parent
                                text: row.channelCount
                                textFormat: Text.PlainText
                                color: row.lit ? Theme.focus : Theme.whiteAt(0.6)
                                font.pixelSize: 11
                                font.bold: row.lit
                            }
                        }
                    }
                }
            }
        }
    }
}
