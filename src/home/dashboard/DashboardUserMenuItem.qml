import QtQuick
import QtQuick.Controls
import Zelto.Core

// One entry of the dashboard's user menu: an icon and a fixed label.
MenuItem {
    id: item

    property string value
    property string label
    property int glyph
    property color tint: Theme.whiteAt(0.7)
    property color labelColor: Theme.text

    signal chosen(string value)

    objectName: "userMenu_" + value
    implicitHeight: 48
    onTriggered: chosen(value)

    contentItem: Row {
        spacing: Theme.spacing
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: item.glyph
            size: 20
            color: item.tint
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(item.label)
            textFormat: Text.PlainText
            color: item.labelColor
        }
    }

    background: Rectangle {
        color: item.highlighted ? Theme.whiteAt(0.08) : "transparent"
        radius: Theme.radiusSmall
    }
}
