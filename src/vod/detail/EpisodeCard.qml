import QtQuick
import QtQuick.Controls
import Zelto.Accounts
import Zelto.Core
import Zelto.Player

/*
    One episode of the row: its cover with the season and episode label, the number with the
    download button, the description and how far it was watched. Resting on the card (pointer or
    focus) for the preview delay plays a silent preview in the cover through the one preview player;
    leaving stops it. While the preview runs, Down reaches its seek bar, where Left and Right move
    it by 10 s; otherwise Down reaches the download button, and below it the description.
*/
TVFocusable {
    id: card

    property var episode: ({})
    property int seasonNumber: 1
    property string seriesName
    property var controller
    property var previews
    property int previewDelayMs: 3000
    /** The description shown in full. */
    property bool plotExpanded: false
    /** What the card looked up for an episode without a picture or a description. */
    property string loadedArtwork
    property string loadedPlot

    readonly property string episodeId: String(episode.id)
    readonly property bool previewing: previews.currentEpisodeId === episodeId
    readonly property bool engaged: hover.hovered || activeFocus
    // The series' backdrop before what was looked up, and the cover last, for a series without either.
    readonly property string picture: {
        const series = controller.seriesDetail
        return episode.tmdbStill || episode.image || (series && series.backdrop) || loadedArtwork || (series && series.cover) || ""
    }
    readonly property real watched: { d.watchVersion; return controller.episodeWatchedShare(episodeId, episode.durationSeconds || 0) }
    /** "S01-E05": both numbers of two digits at least. */
    readonly property string episodeCode: "S" + String(seasonNumber).padStart(2, "0") + "-E" + String(episode.episodeNum).padStart(2, "0")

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

    /** The saved file's name: series, season and episode, without the characters file systems refuse. */
    function downloadName() {
        return (seriesName + "_S" + seasonNumber + "_E" + episode.episodeNum + ".mp4").replace(/[\\/:*?"<>|]/g, "_")
    }

    /** m:ss, or h:mm:ss from one hour on, every part of two digits. */
    function formatPreviewTime(seconds) {
        const total = Math.max(0, Math.floor(seconds))
        const two = (n) => (n < 10 ? "0" : "") + n
        const h = Math.floor(total / 3600), m = Math.floor(total / 60) % 60, sec = total % 60
        return h >= 1 ? two(h) + ":" + two(m) + ":" + two(sec) : two(m) + ":" + two(sec)
    }

    /** Gives the focus back to the cover from one of the card's own controls. */
    function focusCover(from) {
        from.focus = false
        card.forceActiveFocus()
    }

    function openEpisode() {
        previewTimer.stop()
        const second = previewing && previews.position() > 3 ? Math.floor(previews.position()) : 0
        previews.stop()
        controller.openEpisodeFromCard(episodeId, seriesName, second)
    }

    onEngagedChanged: setPreviewTrigger(engaged)
    onTapped: openEpisode()
    onKeyPressed: (event) => {
        if (!KeyClassifier.isArrowDownKey(event.key) || seekBar.activeFocus || downloadButton.activeFocus
            || descriptionNode.activeFocus)
            return
        const below = previewing ? seekBar : (downloadButton.visible ? downloadButton
                                                                      : (descriptionNode.visible ? descriptionNode : null))
        if (below) {
            below.forceActiveFocus()
            event.accepted = true
        }
    }
    // Once per episode: both the creation and the first setting of the episode ask.
    function loadMissingArtwork() {
        if (!controller || d.artworkFor === episodeId)
            return
        d.artworkFor = episodeId
        loadedArtwork = ""
        loadedPlot = ""
        controller.loadMissingArtwork(episodeId, seriesName, seasonNumber)
    }
    // The card takes another episode in place when the row is updated.
    onEpisodeIdChanged: loadMissingArtwork()
    Component.onCompleted: loadMissingArtwork()
    Connections {
        target: card.controller
        function onEpisodeArtworkFound(episodeId, artwork, plot) {
            if (episodeId !== card.episodeId)
                return
            if (artwork)
                card.loadedArtwork = artwork
            if (plot)
                card.loadedPlot = plot
        }
    }

    Component.onDestruction: {
        previewTimer.stop()
        if (previewing)
            previews.stop()
    }

    QtObject {
        id: d
        property int watchVersion: 0
        property string artworkFor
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
        anchors.margins: Theme.spacingSmall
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
                Text { id: label; objectName: "episodeCode"; anchors.centerIn: parent; text: Bidi.directed(card.episodeCode); color: Theme.text; font.pixelSize: Theme.fontCaption; font.bold: true }
            }
            Rectangle {
                objectName: "episodeMuted"
                visible: card.previewing
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                width: muted.implicitWidth + 12; height: muted.implicitHeight + 6
                radius: 4
                color: Theme.withOpacity(Theme.videoBackground, 0.7)
                Row {
                    id: muted
                    anchors.centerIn: parent
                    spacing: Theme.spacingTiny
                    Icon { codePoint: Glyphs.volumeOff; size: 12; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: Bidi.directed(qsTr("silent_preview")); color: Theme.text; font.pixelSize: Theme.fontCaption }
                }
            }
            Icon { anchors.centerIn: parent; visible: !card.previewing; codePoint: Glyphs.playCircle; size: 40; color: Theme.withOpacity(Theme.text, 0.8) }
        }

        Item {
            width: parent.width
            height: 20
            Text {
                anchors.left: parent.left
                anchors.right: downloadButton.visible ? downloadButton.left : parent.right
                anchors.verticalCenter: parent.verticalCenter
                objectName: "episodeNumber"
                text: Bidi.directed(qsTr("episode_no") + " " + card.episode.episodeNum)
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontBody
                elide: Text.ElideRight
            }

            // Follows the episode's download: idle, running with its progress, or paused.
            TVFocusable {
                id: downloadButton
                objectName: "episodeDownload_" + card.episodeId
                readonly property string url: visible ? card.controller.episodeStreamUrlOf(card.episodeId) : ""
                readonly property var download: DownloadsHost.downloadOf(url)
                visible: DownloadsHost.available
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                onTapped: if (download === null && url.length > 0)
                              DownloadsHost.saveVideoDownload(url, card.downloadName())
                onKeyPressed: (event) => {
                    if (KeyClassifier.isArrowUpKey(event.key)) {
                        card.focusCover(downloadButton)
                        event.accepted = true
                    } else if (KeyClassifier.isArrowDownKey(event.key) && descriptionNode.visible) {
                        descriptionNode.forceActiveFocus()
                        event.accepted = true
                    }
                }
                Icon {
                    anchors.centerIn: parent
                    codePoint: downloadButton.download && downloadButton.download.paused ? Glyphs.pause : Glyphs.download
                    size: 18
                    color: downloadButton.hasFocus || downloadButton.download ? Theme.accent : Theme.text
                }
            }
        }

        // Collapsed and unfocused four lines at most; focused or expanded every line, scrolling
        // inside its area once expanded. Select expands and collapses it.
        TVFocusable {
            id: descriptionNode
            objectName: "episodeDescription_" + card.episodeId
            readonly property string text: card.loadedPlot || card.episode.description || card.episode.plot || ""
            readonly property bool full: card.plotExpanded || hasFocus
            visible: text.length > 0
            width: parent.width
            height: 56
            onTapped: card.plotExpanded = !card.plotExpanded
            onKeyPressed: (event) => {
                if (KeyClassifier.isArrowUpKey(event.key)) {
                    if (downloadButton.visible)
                        downloadButton.forceActiveFocus()
                    else
                        card.focusCover(descriptionNode)
                    event.accepted = true
                }
            }

            Flickable {
                id: plotScroll
                anchors.fill: parent
                anchors.rightMargin: indicator.visible ? indicator.width + 2 : 0
                clip: true
                interactive: card.plotExpanded
                contentHeight: plotText.implicitHeight
                ScrollBar.vertical: ScrollBar { policy: card.plotExpanded ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff }
                Text {
                    id: plotText
                    objectName: "episodePlot"
                    width: plotScroll.width
                    text: Bidi.directed(descriptionNode.text)
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontCaption
                    wrapMode: Text.Wrap
                    maximumLineCount: descriptionNode.full ? 1000 : 4
                    elide: Text.ElideRight
                }
            }

            Icon {
                id: indicator
                anchors.right: parent.right
                anchors.top: parent.top
                visible: descriptionNode.text.length > 50
                codePoint: descriptionNode.full ? Glyphs.chevronUp : Glyphs.chevronDown
                size: 14
                color: Theme.textMuted
            }

            HoverHandler { id: plotHover }
            ToolTip.visible: plotHover.hovered
            ToolTip.delay: 500
            ToolTip.timeout: 8000
            ToolTip.text: descriptionNode.text
        }

        // While the preview runs its seek bar takes the place of the watched bar.
        TVFocusable {
            id: seekBar
            objectName: "EpisodeSeek_" + card.episodeId
            property real position: 0
            property real duration: 0
            visible: card.previewing
            width: parent.width
            height: hasFocus ? 22 : 4
            onTapped: card.openEpisode()
            onKeyPressed: (event) => {
                if (KeyClassifier.isArrowRightKey(event.key) || KeyClassifier.isArrowLeftKey(event.key)) {
                    card.previews.seekBy(KeyClassifier.isArrowRightKey(event.key) ? 10 : -10)
                    event.accepted = true
                } else if (KeyClassifier.isArrowUpKey(event.key)) {
                    card.focusCover(seekBar)
                    event.accepted = true
                } else if (KeyClassifier.isArrowDownKey(event.key) && downloadButton.visible) {
                    downloadButton.forceActiveFocus()
                    event.accepted = true
                }
            }
            // The preview player reports its position when asked.
            Timer {
                interval: 250
                repeat: true
                running: card.previewing
                triggeredOnStart: true
                onTriggered: {
                    seekBar.position = card.previews.position()
                    const length = card.previews.duration()
                    seekBar.duration = length > 0 ? length : card.episode.durationSeconds
                }
            }
            Text {
                objectName: "episodeSeekTimes"
                visible: seekBar.hasFocus
                anchors.top: parent.top
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.formatPreviewTime(seekBar.position) + "  \u25C4 -10s | +10s \u25BA  " + card.formatPreviewTime(seekBar.duration)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontCaption
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: seekBar.hasFocus ? 6 : 4
                radius: height / 2
                color: Theme.withOpacity(Theme.text, 0.15)
                Rectangle {
                    width: seekBar.duration > 0 ? parent.width * Math.min(1, seekBar.position / seekBar.duration) : 0
                    height: parent.height
                    radius: height / 2
                    color: Theme.accent
                }
            }
        }

        Rectangle {
            objectName: "episodeProgress"
            visible: !card.previewing
            width: parent.width
            height: 4
            radius: 2
            color: Theme.withOpacity(Theme.text, 0.15)
            Rectangle { width: parent.width * card.watched; height: parent.height; radius: 2; color: Theme.accent }
        }
    }
}
