import QtQuick
import QtQuick.Controls
import Zelto.Core

/*
    One action of the detail page: filled in the accent colour (Play, Resume) or outlined
    (watchlist), an icon and an optional label, with the amber focus frame.
*/
TVFocusable {
    id: button

    property bool filled: false
    property bool accentOutline: false
    property int codePoint: 0
    property string label
    property string tooltip

    implicitWidth: content.implicitWidth + 32
    height: 48

    readonly property color foreground: filled ? Theme.textOnAccent : (accentOutline ? Theme.accent : Theme.text)

    HoverHandler { id: hover }
    TapHandler { onTapped: button.triggerTap() }
    ToolTip.visible: tooltip.length > 0 && hover.hovered
    ToolTip.text: tooltip

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: button.filled ? Theme.accent : "transparent"
        border.width: button.filled ? 0 : 1
        border.color: button.accentOutline ? Theme.accent : Theme.textMuted
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: Theme.radius + 3
        color: "transparent"
        border.width: 2
        border.color: button.hasFocus ? Theme.focus : "transparent"
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: Theme.spacingSmall
        Icon { codePoint: button.codePoint; size: 22; color: button.foreground; anchors.verticalCenter: parent.verticalCenter }
        Text {
            visible: button.label.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(button.label)
            textFormat: Text.PlainText
            color: button.foreground
            font.bold: true
            font.pixelSize: Theme.fontBody
        }
    }
}
