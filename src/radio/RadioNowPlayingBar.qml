import QtQuick
import Zelto.Core
import Zelto.Radio

// The station handed to the player last, with play/pause and stop; takes no space without one.
Item {
    id: bar

    readonly property bool shown: RadioController.hasCurrentStation
    readonly property var station: RadioController.currentStation

    visible: shown
    height: shown ? 80 : 0

    Rectangle {
        anchors.fill: parent
        anchors.margins: Theme.spacingTiny
        radius: Theme.radius
        color: Theme.raisedSurface
        border.width: 1
        border.color: Theme.withOpacity(Theme.accent, 0.4)
    }

    Rectangle {
        id: badge
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        width: 48
        height: 48
        radius: 24
        color: Theme.withOpacity(Theme.accent, 0.2)
        Icon { anchors.centerIn: parent; codePoint: RadioGlyphs.radio; color: Theme.accent }
    }

    Column {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: badge.right
        anchors.leftMargin: Theme.spacing
        anchors.right: buttons.left
        anchors.rightMargin: Theme.spacing

        Text {
            objectName: "nowPlayingName"
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Bidi.directed(bar.station.name)
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignLeft
            text: Bidi.directed(bar.station.country.length > 0 ? bar.station.country : "Unknown")
            textFormat: Text.PlainText
            color: Theme.textMuted
            font.pixelSize: Theme.fontSmall
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: buttons
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing
        spacing: Theme.spacingSmall

        RadioIconButton {
            objectName: "nowPlayingPlayPause"
            diameter: 44
            codePoint: RadioController.isPlaying ? RadioGlyphs.pause : RadioGlyphs.play
            onTapped: RadioController.isPlaying ? RadioController.pauseStation() : RadioController.resumeStation()
        }
        RadioIconButton {
            objectName: "nowPlayingStop"
            diameter: 44
            codePoint: RadioGlyphs.stop
            onTapped: RadioController.stopStation()
        }
    }
}
