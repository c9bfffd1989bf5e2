import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Live

/*
    The channel column of the live screen: the search field and one row per channel of the open
    sidebar entry (logo, name, favourite star, playing mark). A tap plays, a tap on the playing
    channel toggles full screen, a long press or a favourite key toggles the favourite. Rows are
    focused by index on a virtualised list; search results keep their row of the full list.
*/
FocusScope {
    id: list
    objectName: "channelList"

    property var controller: null
    property FocusNode searchNode: null
    property FocusNode firstChannelNode: null
    property FocusNode firstCategoryNode: null
    /** The sidebar row of the open entry, or FirstCategory. */
    property var selectedCategoryNode: null
    property FocusNode playerViewNode: null
    property var fullscreenAction: null
    /** False where the page shows no category list: Back and the backward arrow then go on to the page. */
    property bool hasSidebar: true
    property bool isCompactLayout: false
    property bool isPortraitLayout: false
    property var menuAction: null
    /** The rows' key clock (anything with now() in milliseconds); tests step it. */
    property var clock: Date

    readonly property string query: controller ? controller.channelSearchQuery.toLowerCase() : ""
    // A refined search keeps its rows in place; its best matches are at the top.
    onQueryChanged: rows.positionViewAtBeginning()
    readonly property var shownModel: controller ? (controller.channelSearchQuery.trim().length > 0 ? controller.searchResults : controller.channels) : null
    readonly property int rowCount: rows.count
    /** While an auto-repeated key is handled: the rows change their colours without fading. */
    property bool keyRepeating: false
    readonly property bool rowHasFocus: rows.activeFocus
    readonly property string playingId: controller && controller.currentChannel.streamId !== undefined ? controller.currentChannel.streamId : ""

    /** Focuses row @p row, scrolling it into view; false when there is no such row. */
    function focusRow(row) {
        if (row < 0 || row >= rows.count || !rows.visible)
            return false
        rows.currentIndex = row
        rows.positionViewAtIndex(row, ListView.Contain)
        const item = rows.itemAtIndex(row)
        return item ? item.node.requestFocus() : false
    }

    /** Focuses the row of the playing channel; false when it is not shown. */
    function focusPlayingRow() {
        if (!controller || playingId === "")
            return false
        if (shownModel === controller.channels)
            return focusRow(controller.selectedChannelIndex)
        for (let row = 0; row < rows.count; ++row) {
            const item = rows.itemAtIndex(row)
            if (item && item.playing)
                return focusRow(row)
        }
        return false
    }

    function focusSearch() { search.forceActiveFocus() }

    /** Focuses the category list; false on a page without one (the favourites), where the key goes on. */
    function focusSidebar() {
        if (!hasSidebar)
            return false
        const node = selectedCategoryNode ? selectedCategoryNode() : null
        if (!(node && node.requestFocus()) && firstCategoryNode)
            firstCategoryNode.requestFocus()
        return true
    }

    /** J, the numpad's *, the colour keys and a remote's favourite key. */
    function isFavoriteKey(event) {
        const key = event.key
        return key === Qt.Key_J || key === Qt.Key_Red || key === Qt.Key_Green || key === Qt.Key_Yellow
            || key === Qt.Key_Blue || key === Qt.Key_Favorites
            || (key === Qt.Key_Asterisk && (event.modifiers & Qt.KeypadModifier))
    }

    function showFavoriteToggledSnack(channelIndex, name, streamId) {
        const wasFavorite = controller.favoriteIds.indexOf(streamId) >= 0
        controller.toggleFavoriteAt(channelIndex)
        toast.show(name, !wasFavorite)
    }

    FocusNode { id: ownSearchNode }
    Binding { target: list.searchNode ? list.searchNode : ownSearchNode; property: "item"; value: search }

    Rectangle {
        anchors.fill: parent
        color: Theme.windowBackground
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        readonly property int inner: list.isCompactLayout ? 8 : 12
        height: search.height + 2 * inner

        LiveSearchField {
            id: search
            objectName: "channelSearchField"
            voiceFieldId: "channel"
            x: header.inner
            y: header.inner
            width: parent.width - 2 * header.inner
            placeholderText: Bidi.directed(qsTr("Search channels..."))
            font.pixelSize: list.isCompactLayout ? 13 : 14
            iconSize: list.isCompactLayout ? 20 : 24
            prefix: list.isCompactLayout && !list.isPortraitLayout ? menuButton : null
            onTextChanged: if (list.controller) list.controller.channelSearchQuery = text
            onAccepted: list.focusRow(0)
            onKeyPressed: (event) => {
                const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
                if (KeyClassifier.isArrowDownKey(event.key)) {
                    event.accepted = list.focusRow(0)
                } else if (event.key === backward) {
                    event.accepted = list.focusSidebar()
                }
            }
        }

        Component {
            id: menuButton
            LiveIconButton {
                objectName: "channelListMenuButton"
                codePoint: Glyphs.menu
                iconSize: 22
                iconColor: Theme.text
                tooltip: qsTr("Menu")
                width: 42
                height: 42
                onTapped: if (list.menuAction) list.menuAction()
            }
        }
    }

    Rectangle {
        id: divider
        anchors { left: parent.left; right: parent.right; top: header.bottom }
        height: 1
        color: Theme.whiteAt(0.24)
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: divider.bottom; bottom: parent.bottom }
        readonly property bool empty: !list.controller || list.controller.channels.count === 0
        readonly property bool loading: list.controller !== null && list.controller.isLoading
        readonly property bool failed: list.controller !== null && list.controller.errorMessage.length > 0

        Column {
            objectName: "channelListEmpty"
            anchors.centerIn: parent
            width: parent.width - 32
            visible: body.empty && !body.loading
            spacing: 12
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                codePoint: body.failed ? Glyphs.alertCircleOutline : Glyphs.televisionOff
                size: 64
                color: Theme.whiteAt(0.3)
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Bidi.directed(body.failed ? qsTr("channels_load_failed") : qsTr("No channels"))
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.4)
                font.pixelSize: Theme.fontSubtitle
            }
            TVFocusable {
                id: retry
                objectName: "channelRetryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: body.failed
                // With no rows, the way into the list (Right from the categories) leads here.
                focusNode: body.empty && body.failed ? list.firstChannelNode : null
                width: retryRow.implicitWidth + 32
                height: 40
                onTapped: {
                    const id = list.controller.selectedCategoryId
                    if (id.length > 0)
                        list.controller.retryCategory(id)
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: Theme.accent
                    border.width: FocusStyle.borderWidth
                    border.color: retry.hasFocus ? Theme.text : "transparent"
                }
                Row {
                    id: retryRow
                    anchors.centerIn: parent
                    spacing: 6
                    Icon { codePoint: Glyphs.refresh; size: 18; color: Theme.textOnAccent; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Bidi.directed(qsTr("retry"))
                        textFormat: Text.PlainText
                        color: Theme.textOnAccent
                        font.pixelSize: Theme.fontBody
                    }
                }
            }
        }

        BusyIndicator {
            objectName: "channelSpinner"
            anchors.centerIn: parent
            width: 40; height: 40
            running: body.loading
            visible: running
        }

        Text {
            objectName: "channelNoResults"
            anchors.fill: parent
            anchors.margins: 16
            visible: !body.empty && !body.loading && rows.count === 0 && list.query.length > 0
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: Bidi.directed(qsTr("No results for") + " \"" + list.query + "\"")
            textFormat: Text.PlainText
            color: Theme.textMuted
            font.pixelSize: Theme.fontBody
        }

        ListView {
            id: rows
            objectName: "channelRows"
            anchors.fill: parent
            anchors.margins: 4
            visible: !body.empty && !body.loading
            clip: true
            focus: true
            keyNavigationEnabled: false
            currentIndex: -1
            cacheBuffer: 60
            boundsBehavior: Flickable.StopAtBounds
            model: list.shownModel
            // One glow, moved to the focused row at once: the rows build none of their own.
            highlightFollowsCurrentItem: false
            highlight: FocusGlow {
                readonly property Item row: rows.currentItem
                visible: row !== null && row.hasFocus
                x: row ? row.x + 4 : 0
                y: row ? row.y + 2 : 0
                width: row ? row.width - 8 : 0
                height: row ? row.height - 4 : 0
                radius: Theme.radiusSmall
                shadows: FocusStyle.focusGlowShadows(true)
            }

            Component.onCompleted: AppLog.debug("[ChannelList] build: channels=" + (list.controller ? list.controller.channels.count : 0)
                                                + ", filtered=" + count + ", isLoading=" + body.loading)
            onCountChanged: AppLog.debug("[ChannelList] build: channels=" + (list.controller ? list.controller.channels.count : 0)
                                         + ", filtered=" + count + ", isLoading=" + body.loading)

            delegate: TVFocusable {
                id: row
                required property int index
                required property string streamId
                required property string name
                required property string logo
                required property bool isFavorite
                required property int channelIndex

                readonly property bool playing: list.playingId !== "" && list.playingId === streamId
                readonly property bool lit: row.hasFocus || row.playing

                objectName: "channelRow_" + index
                debugLabel: index === 0 ? "FirstChannel" : "Channel_" + index
                focusNode: index === 0 ? list.firstChannelNode : null
                longPressEnabled: true
                clock: list.clock
                width: ListView.view.width
                height: list.isCompactLayout ? 54 : 58
                onActiveFocusChanged: if (activeFocus) rows.currentIndex = index
                onTapped: {
                    if (playing) {
                        if (list.fullscreenAction)
                            list.fullscreenAction()
                    } else {
                        list.controller.playChannelAt(channelIndex)
                    }
                }
                onDoubleTapped: if (playing && list.fullscreenAction) list.fullscreenAction()
                onLongPressed: list.showFavoriteToggledSnack(channelIndex, name, streamId)
                onKeyPressed: (event) => {
                    list.keyRepeating = event.isAutoRepeat
                    row.handleKey(event)
                    list.keyRepeating = false
                }
                function handleKey(event) {
                    const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
                    const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
                    if (list.isFavoriteKey(event)) {
                        // A held favourite key toggles once, not with every repeat.
                        if (!event.isAutoRepeat)
                            list.showFavoriteToggledSnack(channelIndex, name, streamId)
                    } else if (KeyClassifier.isBackKey(event.key) || event.key === backward) {
                        if (!list.focusSidebar())
                            return
                    } else if (KeyClassifier.isArrowDownKey(event.key)) {
                        list.focusRow(index + 1)
                    } else if (KeyClassifier.isArrowUpKey(event.key)) {
                        if (index > 0)
                            list.focusRow(index - 1)
                        else
                            list.focusSearch()
                    } else if (event.key === forward) {
                        if (list.playerViewNode)
                            list.playerViewNode.requestFocus()
                    } else {
                        return
                    }
                    event.accepted = true
                }

                Rectangle {
                    id: face
                    // The focus glow's place (the list's highlight) follows these margins.
                    anchors { fill: parent; leftMargin: 4; rightMargin: 4; topMargin: 2; bottomMargin: 2 }
                    radius: Theme.radiusSmall
                    color: row.hasFocus ? Theme.withOpacity(Theme.focus, 0.2) : (row.playing ? Theme.whiteAt(0.12) : "transparent")
                    border.width: row.hasFocus ? 2 : (row.playing ? 1.5 : 0)
                    border.color: row.hasFocus ? Theme.focus : Theme.withOpacity(Theme.focus, 0.5)
                    // Held keys move the focus at once; a single press fades it.
                    Behavior on color { enabled: !list.keyRepeating; ColorAnimation { duration: Theme.focusAnimationMs } }

                    Row {
                        id: content
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 8; rightMargin: 8 }
                        spacing: 10
                        ChannelLogo {
                            id: rowLogo
                            anchors.verticalCenter: parent.verticalCenter
                            source: row.logo
                            size: list.isCompactLayout ? 32 : 40
                            radius: 6
                        }
                        Text {
                            objectName: "channelRowName"
                            anchors.verticalCenter: parent.verticalCenter
                            width: content.width - rowLogo.width - content.spacing - marks.width
                            text: Bidi.directed(row.name)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: row.lit ? Theme.focus : Theme.whiteAt(0.7)
                            font.pixelSize: list.isCompactLayout ? 13 : 14
                            font.bold: row.lit
                        }
                        Row {
                            id: marks
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Icon {
                                objectName: "favoriteMark"
                                visible: row.isFavorite
                                codePoint: Glyphs.star
                                size: 20
                                color: Theme.accent
                            }
                            Icon {
                                objectName: "playingMark"
                                visible: row.playing
                                codePoint: Glyphs.play
                                size: 20
                                color: Theme.focus
                            }
                        }
                    }
                }
            }
        }
    }

    FavoriteToast { id: toast }
}
