import QtQuick
import QtQuick.Controls
import Zelto.Core

// A round icon button of the radio page, with a border while focused and a tooltip.
TVFocusable {
    id: button

    property int codePoint
    property string tip
    property color iconColor: Theme.text
    property real diameter: 36

    width: diameter
    height: diameter

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: button.hasFocus ? Theme.withOpacity(Theme.accent, 0.25) : Theme.whiteAt(0.08)
        border.width: button.hasFocus ? 2 : 0
        border.color: Theme.accent
    }

    Icon {
        anchors.centerIn: parent
        codePoint: button.codePoint
        size: button.diameter * 0.55
        color: button.iconColor
    }

    ToolTip.visible: button.tip.length > 0 && button.hasFocus
    ToolTip.text: Bidi.directed(button.tip)
}
