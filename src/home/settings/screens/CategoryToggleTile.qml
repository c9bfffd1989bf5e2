import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelto.Core

// A category row with a check box. The list it sits in keeps the focus and marks its current row.
Item {
    id: tile

    property string title
    property bool value: false
    property color checkColor: Theme.selection
    property bool focused: false

    signal changed(bool value)

    height: 48

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: tile.focused ? Theme.whiteAt(0.1) : "transparent"
        border.width: FocusStyle.borderWidth
        border.color: tile.focused ? Theme.focus : "transparent"
        Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: tile.changed(!tile.value)
    }
    Row {
        anchors.fill: parent
        anchors.leftMargin: Theme.spacingSmall
        anchors.rightMargin: Theme.spacingSmall
        spacing: Theme.spacingSmall

        CheckBox {
            anchors.verticalCenter: parent.verticalCenter
            focusPolicy: Qt.NoFocus
            checked: tile.value
            Material.accent: tile.checkColor
            onToggled: {
                tile.changed(checked)
                checked = Qt.binding(() => tile.value)
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 56
            text: Bidi.directed(tile.title)
            textFormat: Text.PlainText
            color: Theme.text
            elide: Text.ElideRight
        }
    }
}
