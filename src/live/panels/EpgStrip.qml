import QtQuick
import Zelto.Core

// The programme guide of the playing channel as a row of cards, in the provider's order.
Rectangle {
    id: strip
    objectName: "epgStrip"

    /** Maps with title, start, end and description (titles already decoded). */
    property var entries: []

    visible: entries.length > 0
    implicitHeight: visible ? 140 : 0
    radius: Theme.radiusSmall
    color: Theme.whiteAt(0.08)

    ListView {
        anchors.fill: parent
        anchors.margins: 8
        orientation: ListView.Horizontal
        clip: true
        model: strip.entries
        boundsBehavior: Flickable.StopAtBounds
        delegate: Item {
            required property var modelData
            width: 258
            height: ListView.view.height
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 6
                color: Theme.withOpacity(Theme.videoBackground, 0.3)
                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 4
                    Text {
                        objectName: "epgTitle"
                        width: parent.width
                        text: Bidi.directed(modelData.title || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.whiteAt(0.7)
                        font.pixelSize: 12
                        font.bold: true
                    }
                    Text {
                        objectName: "epgTime"
                        width: parent.width
                        text: (modelData.start || "") + " - " + (modelData.end || "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.whiteAt(0.38)
                        font.pixelSize: 10
                    }
                    Text {
                        objectName: "epgDescription"
                        width: parent.width
                        visible: modelData.description !== undefined
                        text: Bidi.directed(modelData.description || "")
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: Theme.whiteAt(0.38)
                        font.pixelSize: 10
                    }
                }
            }
        }
    }
}
