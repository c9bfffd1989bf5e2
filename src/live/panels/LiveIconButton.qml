import QtQuick
import QtQuick.Controls
import Zelto.Core

// The small focusable icon buttons of the live screen's panels: a tap or select runs the action.
TVFocusable {
    id: button

    property int codePoint
    property real iconSize: 20
    property color iconColor: Theme.whiteAt(0.7)
    property string tooltip
    property real radius: Theme.radiusSmall
    /** The face while not focused. */
    property color restFill: "transparent"
    /** Mirrors the icon (a back arrow in right-to-left text). */
    property bool mirrored: false

    implicitWidth: Math.max(40, iconSize + 16)
    implicitHeight: Math.max(40, iconSize + 16)

    FocusGlow {
        anchors.fill: face
        radius: button.radius
        shadows: FocusStyle.focusGlowShadows(button.hasFocus)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: button.radius
        color: button.hasFocus ? Theme.withOpacity(Theme.focus, 0.2) : (hover.hovered ? Theme.whiteAt(0.1) : button.restFill)
        border.width: FocusStyle.borderWidth
        border.color: FocusStyle.focusBorder(button.hasFocus).color
        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
        Icon {
            id: glyph
            anchors.centerIn: parent
            transform: Scale { origin.x: glyph.width / 2; xScale: button.mirrored ? -1 : 1 }
            codePoint: button.codePoint
            size: button.iconSize
            color: button.hasFocus ? Theme.focus : button.iconColor
        }
    }

    ToolTip.visible: hover.hovered && button.tooltip.length > 0
    ToolTip.text: Bidi.directed(button.tooltip)
    ToolTip.delay: 600
    HoverHandler { id: hover }
}
