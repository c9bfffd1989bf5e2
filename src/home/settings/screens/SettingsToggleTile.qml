import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core

// A setting that is on or off: select, a click or the switch itself flips it.
Column {
    id: tile

    property string title
    property string subtitle
    property bool checked: false
    /** Shows the TMDB attribution line below the tile. */
    property bool attribution: false
    readonly property alias focusable: focusTarget

    signal toggled(bool value)

    spacing: Theme.spacingSmall

    TVFocusable {
        id: focusTarget
        objectName: tile.objectName.length > 0 ? tile.objectName + "Focus" : ""
        width: parent.width
        height: card.implicitHeight
        onTapped: tile.toggled(!tile.checked)

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: focusTarget.hasFocus ? Theme.whiteAt(0.1) : "transparent"
            border.width: FocusStyle.borderWidth
            border.color: focusTarget.hasFocus ? Theme.focus : "transparent"
            Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
        }

        GlassCard {
            id: card
            width: parent.width

            RowLayout {
                width: parent.width
                spacing: Theme.spacing

                Column {
                    Layout.fillWidth: true
                    spacing: Theme.spacingTiny
                    Label {
                        width: parent.width
                        text: Bidi.directed(tile.title)
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontTitle
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Label {
                        width: parent.width
                        visible: tile.subtitle.length > 0
                        text: Bidi.directed(tile.subtitle)
                        textFormat: Text.PlainText
                        color: Theme.whiteAt(0.5)
                        font.pixelSize: Theme.fontBody
                        wrapMode: Text.Wrap
                    }
                }

                Switch {
                    id: toggle
                    objectName: tile.objectName.length > 0 ? tile.objectName + "Switch" : ""
                    focusPolicy: Qt.NoFocus
                    checked: tile.checked
                    onToggled: {
                        tile.toggled(checked)
                        checked = Qt.binding(() => tile.checked)
                    }
                }
            }
        }
    }

    Label {
        width: parent.width
        visible: tile.attribution
        text: Bidi.directed(qsTr("tmdb_attribution"))
        textFormat: Text.PlainText
        color: Theme.whiteAt(0.4)
        font.pixelSize: Theme.fontCaption
        font.italic: true
        wrapMode: Text.Wrap
    }
}
