import QtQuick
import QtQuick.Controls
import Zelto.Core

// A labelled button of the cast sheet: an optional icon and a text on a tinted face.
TVFocusable {
    id: button

    property string text
    property int codePoint: 0
    property color tint: Theme.whiteAt(0.12)

    implicitWidth: Math.max(120, row.implicitWidth + 2 * Theme.spacingLarge)
    implicitHeight: 44
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        radius: Theme.radiusSmall
        color: button.tint
        border.width: FocusStyle.borderWidth
        border.color: FocusStyle.focusBorder(button.hasFocus).color
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: Theme.spacingSmall
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            visible: button.codePoint !== 0
            codePoint: button.codePoint
            size: 20
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, button.width - 2 * Theme.spacing - (button.codePoint !== 0 ? 28 : 0))
            text: Bidi.directed(button.text)
            color: Theme.text
            font.bold: true
            elide: Text.ElideRight
        }
    }
}
