import QtQuick
import QtQuick.Controls
import Zelto.Core

// A 40 x 40 icon button of the dashboard's header, with its tooltip.
TVFocusable {
    id: button

    property int glyph
    property string tooltip

    width: 40
    height: 40

    ToolTip.visible: (hasFocus || hover.hovered) && tooltip.length > 0
    ToolTip.text: Bidi.directed(tooltip)
    ToolTip.delay: 500

    HoverHandler { id: hover }

    FocusGlow {
        anchors.fill: face
        radius: face.radius
        shadows: button.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.4), blurRadius: 8, spreadRadius: 0, offsetX: 0, offsetY: 0 }] : []
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 10
        color: button.hasFocus ? Theme.withOpacity(Theme.focus, 0.15) : "transparent"
        border.width: button.hasFocus ? 1.5 : 0
        border.color: Theme.focus
        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }

        Icon {
            anchors.centerIn: parent
            codePoint: button.glyph
            size: 20
            color: button.hasFocus ? Theme.focus : Theme.whiteAt(0.7)
        }
    }
}
