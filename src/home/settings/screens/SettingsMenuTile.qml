import QtQuick
import QtQuick.Controls
import Zelto.Core

// One entry of the settings rail: a small square with the entry's icon and its label as the tooltip.
TVFocusable {
    id: tile

    property int glyph
    property string label
    property bool selected: false

    width: 56
    height: 56

    FocusGlow {
        anchors.fill: parent
        radius: Theme.radius
        shadows: FocusStyle.focusGlowShadows(tile.hasFocus)
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: tile.selected ? Theme.withOpacity(Theme.selection, 0.15) : "transparent"
        border.width: tile.hasFocus ? FocusStyle.borderWidth : (tile.selected ? 1 : 0)
        border.color: tile.hasFocus ? Theme.focus : Theme.selection
        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }

        Icon {
            anchors.centerIn: parent
            codePoint: tile.glyph
            size: 26
            color: tile.selected || tile.hasFocus ? Theme.selection : Theme.whiteAt(0.6)
            Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
        }
    }

    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered
    ToolTip.text: Bidi.directed(tile.label)
}
