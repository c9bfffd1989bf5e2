import QtQuick
import Zelto.Core

/* The cast of the open title: a picture, the name and the character of each member. */
Column {
    id: section

    property var controller

    spacing: 12

    Text { text: Bidi.directed("Cast"); color: Theme.text; font.bold: true; font.pixelSize: Theme.fontHeading }

    Item {
        width: parent.width
        height: 140
        visible: section.controller.cast.length === 0
        Text {
            anchors.centerIn: parent
            text: Bidi.directed("No cast information available.")
            color: Theme.textMuted
            font.pixelSize: Theme.fontBody
        }
    }

    ListView {
        objectName: "castRow"
        width: parent.width
        height: 140
        visible: section.controller.cast.length > 0
        orientation: ListView.Horizontal
        spacing: 20
        clip: true
        model: section.controller.cast
        delegate: Column {
            required property var modelData
            width: 90
            spacing: 8
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80; height: 80; radius: 40
                color: Theme.cardSurfaceHot
                clip: true
                Image {
                    id: picture
                    anchors.fill: parent
                    source: modelData.imageUrl ? modelData.imageUrl : modelData.img
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    visible: status === Image.Ready
                }
                Icon { anchors.centerIn: parent; visible: !picture.visible; codePoint: Glyphs.account; size: 36; color: Theme.textMuted }
            }
            Text {
                width: parent.width
                text: Bidi.directed(modelData.name)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: 12
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: Bidi.directed(modelData.character || "")
                textFormat: Text.PlainText
                color: Theme.textMuted
                font.pixelSize: 10
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
