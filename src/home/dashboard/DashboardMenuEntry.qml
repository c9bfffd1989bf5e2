import QtQuick
import QtQuick.Controls
import Zelto.Core

// One entry of the dashboard's side menu: an icon in the rail, an icon and its label in the drawer.
TVFocusable {
    id: entry

    property int glyph
    property string label
    property bool inDrawer: false
    property bool selected: false

    width: inDrawer ? parent.width : 48
    height: 48

    ToolTip.visible: !inDrawer && (hasFocus || hover.hovered)
    ToolTip.text: Bidi.directed(label)
    ToolTip.delay: 500

    HoverHandler { id: hover }

    readonly property color tint: hasFocus ? Theme.focus : selected ? Theme.selection : Theme.whiteAt(0.5)

    FocusGlow {
        anchors.fill: face
        radius: face.radius
        shadows: entry.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.4), blurRadius: 10, spreadRadius: 0, offsetX: 0, offsetY: 0 }] : []
    }

    Rectangle {
        id: face
        anchors.fill: parent
        anchors.leftMargin: entry.inDrawer ? 16 : 0
        anchors.rightMargin: entry.inDrawer ? 16 : 0
        radius: 12
        color: entry.hasFocus ? Theme.withOpacity(Theme.focus, 0.15)
             : entry.selected ? Theme.withOpacity(Theme.selection, 0.15) : "transparent"
        border.width: entry.hasFocus || entry.selected ? 1.5 : 0
        border.color: entry.hasFocus ? Theme.focus : Theme.selection
        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }

        Row {
            anchors.fill: parent
            anchors.margins: Theme.spacingSmall
            spacing: 16

            Icon {
                anchors.verticalCenter: parent.verticalCenter
                // Centred in the rail's square.
                x: entry.inDrawer ? 0 : (parent.width - width) / 2
                width: entry.inDrawer ? implicitWidth : parent.width
                horizontalAlignment: Text.AlignHCenter
                codePoint: entry.glyph
                size: 24
                color: entry.tint
            }

            Label {
                visible: entry.inDrawer
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                text: Bidi.directed(entry.label)
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.DemiBold
                color: entry.hasFocus ? Theme.focus : entry.selected ? Theme.selection : Theme.whiteAt(0.9)
            }
        }
    }
}
