import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// A titled horizontal row of poster cards. Only the first card has its own node; the others move
// to their neighbours with Left and Right and take the first card's Up and Down.
Column {
    id: row

    property string title
    property int glyph
    property real titleSpacing: 0.5
    property var model
    /** The first card's handle. */
    property FocusNode firstNode
    /** The name of the first card, for the key tables. */
    property string firstLabel

    signal opened(int index)
    /** A key the first card's table may take. */
    signal firstCardKey(var event)

    spacing: 14

    Row {
        leftPadding: Theme.spacingTiny
        spacing: 6

        Icon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: row.glyph
            size: 18
            color: Theme.selection
        }

        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(row.title)
            textFormat: Text.PlainText
            font.pixelSize: 17
            font.bold: true
            font.letterSpacing: row.titleSpacing
            color: Theme.whiteAt(0.9)
        }
    }

    ListView {
        id: list
        width: parent.width
        height: 230
        orientation: ListView.Horizontal
        leftMargin: 2
        rightMargin: 2
        cacheBuffer: 250
        clip: true
        keyNavigationEnabled: false
        model: row.model

        delegate: Item {
            id: slot
            required property int index
            required property string title
            required property string image
            required property bool isMovie
            required property bool hasProgressTrack
            required property real progress
            width: 153
            height: 230

            DashboardRowCard {
                x: 4
                objectName: slot.index === 0 ? row.firstLabel : ""
                debugLabel: slot.index === 0 ? row.firstLabel : ""
                focusNode: slot.index === 0 ? row.firstNode : null
                title: slot.title
                image: slot.image
                isMovie: slot.isMovie
                hasProgressTrack: slot.hasProgressTrack
                progress: slot.progress
                onTapped: row.opened(slot.index)
                onHasFocusChanged: if (hasFocus) list.positionViewAtIndex(slot.index, ListView.Contain)
                onKeyPressed: (event) => {
                    const sideways = KeyClassifier.isArrowRightKey(event.key) || KeyClassifier.isArrowLeftKey(event.key)
                    if (slot.index === 0 || !sideways)
                        row.firstCardKey(event)
                    if (event.accepted || !sideways)
                        return
                    const forward = KeyClassifier.isArrowRightKey(event.key) !== row.LayoutMirroring.enabled
                    const next = slot.index + (forward ? 1 : -1)
                    if (next < 0 || next >= list.count)
                        return
                    list.positionViewAtIndex(next, ListView.Contain)
                    const item = list.itemAtIndex(next)
                    if (item)
                        item.children[0].forceActiveFocus()
                    event.accepted = true
                }
            }
        }
    }
}
