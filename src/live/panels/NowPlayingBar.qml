import QtQuick
import Zelto.Core

// The bar under the player: the playing channel's logo, name and favourite star, or a hint.
Rectangle {
    id: bar
    objectName: "nowPlayingBar"

    property var controller: null
    /** The player: "Streaming" only while its stream is neither recovering nor given up. */
    property var player: null
    property bool compact: false

    readonly property var channel: controller ? controller.currentChannel : ({})
    readonly property bool hasChannel: channel.streamId !== undefined
    readonly property bool isFavorite: hasChannel && controller.favoriteIds.indexOf(channel.streamId) >= 0
    readonly property bool streaming: player !== null && !player.isRecovering && player.failureMessage.length === 0

    implicitHeight: hasChannel ? (compact ? 42 : 70) : (compact ? 38 : 60)
    radius: Theme.radiusSmall
    color: Theme.whiteAt(0.05)

    Text {
        objectName: "nowPlayingHint"
        anchors.centerIn: parent
        visible: !bar.hasChannel
        text: Bidi.directed(qsTr("Select a channel to play"))
        textFormat: Text.PlainText
        color: Theme.whiteAt(0.3)
        font.pixelSize: bar.compact ? 12 : 14
    }

    Row {
        id: content
        visible: bar.hasChannel
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; leftMargin: 12; rightMargin: 12 }
        spacing: 10
        ChannelLogo {
            id: logo
            anchors.verticalCenter: parent.verticalCenter
            source: bar.hasChannel ? bar.channel.logo : ""
            size: bar.compact ? 28 : 40
        }
        Text {
            objectName: "nowPlayingName"
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - logo.width - (streaming.visible ? streaming.width + content.spacing : 0)
                   - star.width - 2 * content.spacing
            text: Bidi.directed(bar.hasChannel ? bar.channel.name : "")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            color: Theme.text
            font.pixelSize: bar.compact ? 13 : 15
            font.bold: true
        }
        Row {
            id: streaming
            anchors.verticalCenter: parent.verticalCenter
            visible: !bar.compact
            spacing: 6
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                radius: 4
                color: Theme.playerRed
                width: liveText.implicitWidth + 10
                height: liveText.implicitHeight + 4
                Text {
                    id: liveText
                    anchors.centerIn: parent
                    text: Bidi.directed(qsTr("live"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: 9
                    font.bold: true
                }
            }
            Icon { anchors.verticalCenter: parent.verticalCenter; visible: bar.streaming; codePoint: Glyphs.circle; size: 10; color: Theme.currentAccount }
            Text {
                objectName: "nowPlayingStreaming"
                anchors.verticalCenter: parent.verticalCenter
                visible: bar.streaming
                text: Bidi.directed(qsTr("Streaming"))
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.7)
                font.pixelSize: 11
            }
        }
        LiveIconButton {
            id: star
            objectName: "nowPlayingFavorite"
            anchors.verticalCenter: parent.verticalCenter
            width: bar.compact ? 34 : 42
            height: width
            implicitWidth: width
            codePoint: bar.isFavorite ? Glyphs.star : Glyphs.starOutline
            iconSize: bar.compact ? 20 : 24
            iconColor: bar.isFavorite ? Theme.playerRed : Theme.textMuted
            onTapped: bar.controller.toggleFavoriteOfCurrent()
        }
    }
}
