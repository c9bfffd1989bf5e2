import QtQuick
import Zelto.Core

/*
    One row of the player's settings sheets: icon, text and an optional trailing element, with the
    sheets' focus look; a slider row carries its slider below the text.
*/
TVFocusable {
    id: row
    property int codePoint
    property string text
    property bool selected: false
    property Component trailing: null
    /** A glyph at the end of the row instead of a trailing element; 0 for none. */
    property int trailingGlyph: 0
    /** Drawn under the text, across the row (a slider). */
    property Component below: null
    readonly property Item belowItem: belowLoader.item

    width: parent ? parent.width - 32 : 0
    x: 16
    height: 48 + (below ? belowLoader.height : 0)
    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: row.hasFocus ? Theme.withOpacity(Theme.focusFill, 0.25) : (row.selected ? Theme.whiteAt(0.05) : "transparent")
        border.width: row.hasFocus ? 1.5 : 0
        border.color: Theme.playerBlue
    }
    Item {
        id: head
        width: parent.width
        height: 48
        Icon {
            id: rowIcon
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            codePoint: row.codePoint
            size: 22
            color: row.hasFocus || row.selected ? Theme.playerBlue : Theme.whiteAt(0.7)
        }
        Text {
            objectName: "rowText"
            anchors.left: rowIcon.right
            anchors.leftMargin: Theme.spacing
            anchors.right: trailingLoader.left
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(row.text)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.selected ? Theme.playerBlue : (row.hasFocus ? Theme.text : Theme.whiteAt(0.7))
            font.pixelSize: Theme.fontBody
        }
        Loader {
            id: trailingLoader
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.trailing
        }
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            visible: row.trailingGlyph !== 0
            codePoint: row.trailingGlyph
            size: 22
            color: row.selected ? Theme.playerBlue : Theme.whiteAt(0.7)
        }
    }
    Loader {
        id: belowLoader
        anchors.top: head.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: Theme.spacing
        anchors.rightMargin: Theme.spacing
        sourceComponent: row.below
    }
}
