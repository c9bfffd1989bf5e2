import QtQuick
import QtQuick.Controls
import Zelto.Core

// The round button of the player controls: select or a click runs its action.
TVFocusable {
    id: button

    property int codePoint
    property real iconSize: 28
    property color iconColor: Theme.text
    property string tooltip
    /** Runs on a tap or select. */
    signal activated()

    implicitWidth: iconSize + 20
    implicitHeight: iconSize + 20
    onTapped: activated()

    FocusGlow {
        anchors.fill: face
        radius: width / 2
        shadows: FocusStyle.focusGlowShadows(button.hasFocus)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: width / 2
        color: button.hasFocus ? FocusStyle.focusFillColor(true) : Theme.whiteAt(0.08)
        border.width: FocusStyle.borderWidth
        border.color: FocusStyle.focusBorder(button.hasFocus).color
        Icon {
            anchors.centerIn: parent
            codePoint: button.codePoint
            size: button.iconSize
            color: button.iconColor
        }
    }

    ToolTip.visible: hovered.hovered && button.tooltip.length > 0
    ToolTip.text: Bidi.directed(button.tooltip)
    ToolTip.delay: 600
    HoverHandler { id: hovered }
}
