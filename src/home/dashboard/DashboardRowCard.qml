import QtQuick
import QtQuick.Controls
import Zelto.Core

// A poster card of a dashboard row: the poster (or its placeholder), the title and a progress track.
TVFocusable {
    id: rowCard

    property string title
    property string image
    property bool isMovie: true
    property bool hasProgressTrack: true
    property real progress: 0

    width: 145
    height: 230

    FocusGlow {
        anchors.fill: poster
        radius: poster.radius
        shadows: rowCard.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.4), blurRadius: 12, spreadRadius: 2, offsetX: 0, offsetY: 0 }] : []
    }

    Rectangle {
        id: poster
        width: 145
        height: 190
        radius: 10
        clip: true
        color: Theme.whiteAt(0.06)

        Image {
            id: picture
            anchors.fill: parent
            source: rowCard.image
            visible: status === Image.Ready
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            // Posters are decoded at about the card's size, never at full resolution.
            sourceSize.width: 150
            sourceSize.height: 220
            smooth: true
        }

        Icon {
            anchors.centerIn: parent
            visible: picture.status !== Image.Ready
            codePoint: rowCard.isMovie ? Glyphs.movie : Glyphs.televisionClassic
            size: 40
            color: Theme.whiteAt(0.3)
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "transparent"
            border.width: rowCard.hasFocus ? 2 : 1
            border.color: rowCard.hasFocus ? Theme.focus : Theme.whiteAt(0.1)
        }
    }

    Label {
        id: caption
        anchors.top: poster.bottom
        anchors.topMargin: Theme.spacingTiny
        width: parent.width
        text: Bidi.directed(rowCard.title)
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 11
        font.bold: rowCard.hasFocus
        color: rowCard.hasFocus ? Theme.focus : Theme.whiteAt(0.75)
    }

    Rectangle {
        visible: rowCard.hasProgressTrack
        anchors.top: caption.bottom
        anchors.topMargin: Theme.spacingTiny
        width: 130
        height: 3
        radius: 2
        color: Theme.whiteAt(0.12)

        Rectangle {
            objectName: "progressBar"
            width: parent.width * rowCard.progress
            height: parent.height
            radius: 2
            color: Theme.selection
        }
    }
}
