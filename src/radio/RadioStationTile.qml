import QtQuick
import Zelto.Core
import Zelto.Radio

// One station of the grid: name, country and language, and Remove, Play/Stop and favourite buttons.
TVFocusable {
    id: tile

    required property var station
    /** Asked once when the card is built, as the Remove button needs. */
    readonly property bool userStation: RadioController.isUserStation(station.stationuuid)
    readonly property bool playing: RadioController.hasCurrentStation && RadioController.isPlaying
                                    && RadioController.currentStation.stationuuid === station.stationuuid
    readonly property bool favorite: RadioController.favoriteIds.indexOf(station.stationuuid) >= 0
    readonly property bool focusWithin: activeFocus
    // Only web addresses, fetched in the background and kept in the image cache.
    readonly property string logo: /^https?:\/\//i.test(station.favicon) ? station.favicon : ""

    signal removeRequested(var station)

    function activate() {
        if (playing) {
            RadioController.stopStation()
        } else {
            RadioController.playStation(station)
            RadioController.addToMyStations(station)
        }
    }

    debugLabel: station.name
    onTapped: activate()

    FocusGlow {
        anchors.fill: card
        radius: card.radius
        shadows: FocusStyle.focusGlowShadows(tile.focusWithin)
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.raisedSurface
        border.width: tile.focusWithin ? 3 : 1
        border.color: tile.focusWithin ? Theme.accent : Theme.whiteAt(0.1)
        Behavior on border.width { NumberAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    Column {
        id: texts
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: Theme.spacing
        spacing: Theme.spacingTiny

        Text {
            objectName: "stationName"
            width: parent.width
            text: Bidi.directed(tile.station.name)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
        }
        Text {
            width: parent.width
            text: Bidi.directed(tile.station.country.length > 0 ? tile.station.country : "Unknown")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textMuted
            font.pixelSize: Theme.fontSmall
        }
        Text {
            width: parent.width
            text: Bidi.directed(tile.station.language.length > 0 ? tile.station.language : "Unknown")
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.textMuted
            font.pixelSize: Theme.fontSmall
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.spacing
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.spacingSmall

        RadioIconButton {
            objectName: "stationRemove"
            visible: tile.userStation
            codePoint: RadioGlyphs.remove
            iconColor: Theme.danger
            tip: "Remove"
            onTapped: tile.removeRequested(tile.station)
        }
        RadioIconButton {
            objectName: "stationPlay"
            codePoint: tile.playing ? RadioGlyphs.stop : RadioGlyphs.play
            tip: tile.playing ? "Stop" : "Play"
            onTapped: tile.activate()
        }
        RadioIconButton {
            objectName: "stationFavorite"
            codePoint: tile.favorite ? RadioGlyphs.heart : RadioGlyphs.heartOutline
            iconColor: tile.favorite ? Theme.danger : Theme.text
            tip: tile.favorite ? "Remove Favorite" : "Add Favorite"
            onTapped: RadioController.toggleFavorite(tile.station)
        }
        Item {
            width: 36
            height: 36
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: Theme.withOpacity(Theme.accent, 0.15)
                visible: logoImage.status !== Image.Ready
            }
            Icon {
                anchors.centerIn: parent
                codePoint: RadioGlyphs.radio
                size: 20
                color: Theme.accent
                visible: logoImage.status !== Image.Ready
            }
            Image {
                id: logoImage
                anchors.fill: parent
                source: tile.logo
                asynchronous: true
                cache: true
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 72
                sourceSize.height: 72
            }
        }
    }
}
