import QtQuick
import QtQuick.Controls
import Zelto.Core

// A round symbol button for the remote and the mouse; focus shows a ring around it.
TVFocusable {
    id: button

    property int codePoint: 0
    property color iconColor: Theme.text
    property string tooltip

    width: 40; height: 40

    HoverHandler { id: hover }
    ToolTip.visible: tooltip.length > 0 && (hover.hovered || button.hasFocus)
    ToolTip.text: Bidi.directed(tooltip)

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.whiteAt(0.08)
        border.width: 2
        border.color: button.hasFocus ? Theme.focus : "transparent"
    }
    Icon { anchors.centerIn: parent; codePoint: button.codePoint; size: 22; color: button.iconColor }
}
