import QtQuick
import Zelto.Accounts
import Zelto.Core
import Zelto.Player

/*
    One episode of the row: its cover with the season and episode label, the number, the
    description and how far it was watched. Resting on the card (pointer or focus) for the preview
    delay plays a silent preview in the cover through the one preview player; leaving stops it.
*/
TVFocusable {
    id: card

    property var episode: ({})
    property int seasonNumber: 1
    property string seriesName
    property var controller
    property var previews
    property int previewDelayMs: 3000

    readonly property string episodeId: String(episode.id)
    readonly property bool previewing: previews.currentEpisodeId === episodeId
    readonly property bool engaged: hover.hovered || activeFocus
    readonly property string picture: episode.image ? episode.image
                                                    : (controller.seriesDetail ? controller.seriesDetail.cover : "")
    readonly property real watched: {
        d.watchVersion
        const length = episode.durationSeconds
        return length > 0 ? Math.min(1, controller.resumePositionOf(false, episodeId) / length) : 0
    }

    width: 240
    height: 265

    function setPreviewTrigger(active) {
        if (active) {
            if (!previewing && !previewTimer.running)
                previewTimer.start()
            return
        }
        previewTimer.stop()
        if (previewing)
            previews.stop()
    }

    function startPreview() {
        if (!engaged)
            return
        const url = controller.episodeStreamUrlOf(episodeId)
        if (url.length === 0)
            return
        previews.startPreview(episodeId, controller.resumePositionOf(false, episodeId), url)
    }

    function openEpisode() {
        previewTimer.stop()
        const second = previewing && previews.position() > 3 ? Math.floor(previews.position()) : 0
        previews.stop()
        controller.openEpisodeFromCard(episodeId, seriesName, second)
    }

    onEngagedChanged: setPreviewTrigger(engaged)
    onTapped: openEpisode()
    Component.onDestruction: {
        previewTimer.stop()
        if (previewing)
            previews.stop()
    }

    QtObject {
        id: d
        property int watchVersion: 0
    }
    Connections {
        target: WatchlistController
        function onEntriesChanged() { d.watchVersion++ }
    }

    HoverHandler { id: hover }
    TapHandler { onTapped: card.triggerTap() }
    Timer { id: previewTimer; interval: card.previewDelayMs; onTriggered: card.startPreview() }

    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.cardSurface
        border.width: 2
        border.color: card.activeFocus ? Theme.focus : "transparent"
    }

    Column {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        Rectangle {
            id: cover
            width: parent.width
            height: 130
            radius: Theme.radiusSmall
            color: Theme.fallbackSurface
            clip: true
            Image {
                anchors.fill: parent
                source: card.controller.posterUrl(card.picture)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: !card.previewing
            }
            MpvVideoItem {
                objectName: "episodePreview"
                anchors.fill: parent
                visible: card.previewing
                engine: card.previewing ? card.previews.engine : null
            }
            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.margins: 6
                width: label.implicitWidth + 12; height: label.implicitHeight + 6
                radius: 4
                color: Theme.withOpacity(Theme.videoBackground, 0.7)
                Text { id: label; anchors.centerIn: parent; text: Bidi.directed("S" + card.seasonNumber + " E" + card.episode.episodeNum); color: Theme.text; font.pixelSize: Theme.fontCaption; font.bold: true }
            }
            Icon { anchors.centerIn: parent; visible: !card.previewing; codePoint: Glyphs.playCircle; size: 40; color: Theme.withOpacity(Theme.text, 0.8) }
        }

        Text {
            width: parent.width
            text: Bidi.directed(card.episode.episodeNum + ". " + card.episode.title)
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontBody
            elide: Text.ElideRight
        }

        Text {
            width: parent.width
            height: 60
            text: Bidi.directed(card.episode.description || card.episode.plot || "")
            textFormat: Text.PlainText
            color: Theme.textMuted
            font.pixelSize: Theme.fontCaption
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
        }

        Rectangle {
            objectName: "episodeProgress"
            width: parent.width
            height: 4
            radius: 2
            color: Theme.withOpacity(Theme.text, 0.15)
            Rectangle { width: parent.width * card.watched; height: parent.height; radius: 2; color: Theme.accent }
        }
    }
}
