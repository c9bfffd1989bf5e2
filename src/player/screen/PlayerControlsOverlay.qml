import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Window
import Zelto.Core
import Zelto.Player

/*
    The player controls over a video view: header, transport row, seek bar (on demand), bottom
    row, keys and a focus ring that wraps at both ends. Buttons of services the host does not
    hand over (settings sheets, casting, downloads, recordings, episodes) are not shown; downloads
    and recordings are offered by default once the application provides them. An episode with its
    series has the season's episode strip under the bottom row.
*/
Item {
    id: overlay
    objectName: "playerControls"

    /** Set by the view that loads this overlay. */
    property var videoView: null
    property bool live: false
    property bool showSubtitles: false
    property bool showSettings: false
    property bool showDownload: false
    property bool showRecord: false
    /** Functions run by the buttons; a button whose function is null is not shown. */
    property var syncAction: null
    property var fullscreenAction: null
    property var subtitleSettingsAction: null
    property var videoSettingsAction: null
    property var downloadAction: DownloadsHost.available ? function() {
        if (overlay.player && overlay.player.currentUrl.length > 0)
            DownloadsHost.saveVideoDownload(overlay.player.currentUrl, overlay.player.currentTitle)
    } : null
    property var recordAction: player && player.canRecord ? function() { overlay.player.toggleLiveRecording() } : null
    property var castAction: null
    /** function(forward) that zaps the host's channel list; null zaps the player's own. */
    property var zapAction: null
    /** The host's casting state, for the cast icon. */
    property bool casting: false
    /** Escape and Back when the view is not in its own fullscreen; null pops the route. */
    property var backAction: null
    /** The host's fullscreen state; undefined takes the view's own. */
    property var fullscreenState: undefined
    /** The host's top row. */
    property Component header: null
    property string episodeId
    property string seriesName
    /** With playPreviousEpisode / playNextEpisode (episode id, series name): the episode buttons. */
    property var episodeNavigator: null
    property FocusNode playPauseNode: FocusNode {}
    /** Marks the first card of the episode strip. */
    property FocusNode firstEpisodeNode: FocusNode {}
    /** Picture-in-picture: nothing is drawn. */
    property bool inPip: PipService.isInPip
    /** How long the controls stay after the last movement. */
    property int hideDelayMs: 3000
    /** The compact controls of a TV remote instead of the full ones. */
    property bool tvForm: Theme.tv

    readonly property var player: videoView ? videoView.controller : null
    readonly property var engine: player ? player.engine : null
    readonly property bool roomy: Window.width >= 340 && Window.height >= 240
    readonly property bool shown: !inPip && roomy
    readonly property bool controlsVisible: d.awake
    readonly property bool isFullscreen: fullscreenState !== undefined ? fullscreenState : (videoView ? videoView.ownFullscreen : false)
    readonly property bool hasEpisodeButtons: !live && episodeNavigator !== null && episodeId.length > 0 && seriesName.length > 0

    /** Shows the controls and restarts their hide delay; an explicit call, no synthetic pointer. */
    function wakeControls() {
        if (!shown)
            return
        if (tvLoader.item)
            tvLoader.item.showControls()
        d.awake = true
        hideTimer.restart()
    }

    function togglePlay() {
        if (!player)
            return
        if (player.isPlaying)
            player.pausePlayback()
        else
            player.resumePlayback()
    }

    function seek(seconds) {
        wakeControls()
        PlaybackSteps.seekBy(engine, seconds)
    }

    function previousChannel() { zapAction ? zapAction(false) : PlaybackSteps.zap(player, false) }
    function nextChannel() { zapAction ? zapAction(true) : PlaybackSteps.zap(player, true) }

    /** The buttons of the ring, in traversal order. */
    function focusCandidates() {
        const found = []
        const walk = (item) => {
            if (!item.visible || !item.enabled)
                return
            if (item.canRequestFocus === true && item.triggerTap !== undefined && item.width > 0) {
                found.push(item)
                return
            }
            for (let i = 0; i < item.children.length; ++i)
                walk(item.children[i])
        }
        walk(area)
        return found
    }

    function moveControlFocus(forward) {
        wakeControls()
        const candidates = focusCandidates()
        if (candidates.length === 0) {
            area.forceActiveFocus()
            return
        }
        const index = candidates.findIndex((c) => c.activeFocus)
        if (index < 0) {
            const playPause = playPauseNode.item
            if (playPause && candidates.indexOf(playPause) >= 0)
                playPause.forceActiveFocus()
            else
                candidates[0].forceActiveFocus()
            return
        }
        const next = (index + (forward ? 1 : candidates.length - 1)) % candidates.length
        candidates[next].forceActiveFocus()
    }

    /** Moves to the nearest candidate above (-1) or below (+1) the focused one. */
    function moveFocusVertically(direction) {
        wakeControls()
        const candidates = focusCandidates()
        const current = candidates.find((c) => c.activeFocus)
        if (!current) {
            moveControlFocus(direction > 0)
            return
        }
        const centre = (item) => item.mapToItem(overlay, item.width / 2, item.height / 2)
        const from = centre(current)
        let best = null
        let bestDistance = Infinity
        for (const candidate of candidates) {
            const to = centre(candidate)
            if ((to.y - from.y) * direction <= current.height / 2)
                continue
            const distance = Math.hypot(to.x - from.x, to.y - from.y)
            if (distance < bestDistance) {
                best = candidate
                bestDistance = distance
            }
        }
        if (best)
            best.forceActiveFocus()
    }

    function leave() {
        if (videoView && videoView.ownFullscreen) {
            videoView.exitFullscreen()
        } else if (backAction) {
            backAction()
        } else {
            AppNavigator.pop()
        }
    }

    // The play/pause hook: the first button of the ring wraps to the last.
    function wrapFromFirst(button, event) {
        wakeControls()
        const candidates = focusCandidates()
        if (candidates.length > 0 && candidates[0] === button) {
            candidates[candidates.length - 1].forceActiveFocus()
            event.accepted = true
        }
    }

    function playPauseKey(button, event) {
        if ((!live && event.key === Qt.Key_Up) || (live && event.key === Qt.Key_Left))
            wrapFromFirst(button, event)
    }

    function fullscreenKey(event) {
        if (event.key !== Qt.Key_Right && event.key !== Qt.Key_Down)
            return
        wakeControls()
        // With the episode strip its first card is below; without it the ring starts again.
        if (!episodeStrip.visible || !firstEpisodeNode.requestFocus()) {
            const candidates = focusCandidates()
            if (candidates.length > 0)
                candidates[0].forceActiveFocus()
        }
        event.accepted = true
    }

    QtObject {
        id: d
        property bool awake: false
    }

    Timer {
        id: hideTimer
        interval: overlay.hideDelayMs
        onTriggered: d.awake = false
    }

    FocusScope {
        id: area
        objectName: "controlsArea"
        anchors.fill: parent
        visible: overlay.shown && !overlay.tvForm
        enabled: !overlay.tvForm
        focus: true
        opacity: overlay.controlsVisible ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }

        // Space plays and pauses before a button's own select, except while a text field has the focus.
        Shortcut {
            sequence: "Space"
            enabled: area.activeFocus && !(area.Window.activeFocusItem && area.Window.activeFocusItem.cursorPosition !== undefined)
            onActivated: overlay.togglePlay()
        }

        Keys.onPressed: (event) => {
            const onButton = !area.activeFocus || Window.activeFocusItem !== area
            const key = event.key
            if (key === Qt.Key_Escape || key === Qt.Key_Back) {
                overlay.leave()
                event.accepted = true
            } else if (key === Qt.Key_Left || key === Qt.Key_Right) {
                const forward = key === Qt.Key_Right
                if (overlay.live)
                    overlay.moveControlFocus(forward)
                else
                    overlay.seek(forward ? 10 : -10)
                event.accepted = true
            } else if (key === Qt.Key_Up || key === Qt.Key_Down) {
                const down = key === Qt.Key_Down
                if (!overlay.live)
                    overlay.moveControlFocus(down)
                else if (!onButton || (overlay.videoView && overlay.videoView.ownFullscreen))
                    down ? overlay.nextChannel() : overlay.previousChannel()
                else
                    overlay.moveFocusVertically(down ? 1 : -1)
                event.accepted = true
            }
        }

        // Header.
        Rectangle {
            id: topShade
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 68
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.withOpacity(Theme.videoBackground, 0.6) }
                GradientStop { position: 1; color: "transparent" }
            }
            Loader {
                objectName: "headerLoader"
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.spacingSmall }
                sourceComponent: overlay.header
            }
        }

        // Central transport row.
        Row {
            objectName: "transportRow"
            anchors.centerIn: parent
            spacing: Theme.margin
            PlayerControlButton {
                objectName: "previousEpisodeButton"
                visible: overlay.hasEpisodeButtons
                codePoint: Glyphs.skipPrevious; iconSize: 30; tooltip: qsTr("previous_episode")
                onActivated: overlay.episodeNavigator.playPreviousEpisode(overlay.episodeId, overlay.seriesName)
            }
            PlayerControlButton {
                objectName: overlay.live ? "previousChannelButton" : "backButton10"
                codePoint: overlay.live ? Glyphs.skipPrevious : Glyphs.rewind; iconSize: 48
                tooltip: overlay.live ? qsTr("previous_channel") : "Seek"
                onActivated: overlay.live ? overlay.previousChannel() : overlay.seek(-10)
            }
            PlayerControlButton {
                id: centralPlayPause
                objectName: "centralPlayPause"
                anchors.verticalCenter: parent.verticalCenter
                focusNode: overlay.playPauseNode
                autofocus: !overlay.tvForm
                codePoint: overlay.player && overlay.player.isPlaying ? Glyphs.pause : Glyphs.play; iconSize: 64
                tooltip: "Play/Pause"
                onActivated: overlay.togglePlay()
                onKeyPressed: (event) => overlay.playPauseKey(centralPlayPause, event)
            }
            PlayerControlButton {
                objectName: overlay.live ? "nextChannelButton" : "forwardButton10"
                codePoint: overlay.live ? Glyphs.skipNext : Glyphs.fastForward; iconSize: 48
                tooltip: overlay.live ? qsTr("next_channel") : "Seek"
                onActivated: overlay.live ? overlay.nextChannel() : overlay.seek(10)
            }
            PlayerControlButton {
                objectName: "nextEpisodeButton"
                visible: overlay.hasEpisodeButtons
                codePoint: Glyphs.skipNext; iconSize: 30; tooltip: qsTr("next_episode")
                onActivated: overlay.episodeNavigator.playNextEpisode(overlay.episodeId, overlay.seriesName)
            }
        }

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: bottomColumn.height + 2 * Theme.spacingSmall
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.withOpacity(Theme.videoBackground, 0.7) }
            }
        }

        Column {
            id: bottomColumn
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.spacingSmall }

            // Seek bar of on-demand titles.
            Slider {
                id: seekBar
                objectName: "seekBar"
                visible: !overlay.live
                focusPolicy: Qt.NoFocus
                x: 16 - Theme.spacingSmall
                width: parent.width - 2 * x
                height: 36
                from: 0
                to: overlay.engine && overlay.engine.duration > 0 ? overlay.engine.duration : 1
                value: pressed ? value : (overlay.engine ? overlay.engine.position : 0)
                onMoved: if (overlay.engine) PlaybackSteps.seekBy(overlay.engine, value - overlay.engine.position)
                background: Rectangle {
                    x: seekBar.leftPadding
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: seekBar.availableWidth
                    height: seekBar.hovered ? 5.6 : 3.2
                    radius: height / 2
                    color: Theme.whiteAt(0.24)
                    Behavior on height { NumberAnimation { duration: 150 } }
                    Rectangle {
                        width: seekBar.visualPosition * parent.width
                        height: parent.height
                        radius: height / 2
                        color: Theme.playerRed
                    }
                }
                handle: Rectangle {
                    x: seekBar.leftPadding + seekBar.visualPosition * (seekBar.availableWidth - width)
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: 12; height: 12; radius: 6
                    color: Theme.playerRed
                }
            }

            RowLayout {
                objectName: "bottomRow"
                width: parent.width
                height: 56
                spacing: 10

                PlayerControlButton {
                    id: bottomPlayPause
                    objectName: "bottomPlayPause"
                    codePoint: overlay.player && overlay.player.isPlaying ? Glyphs.pause : Glyphs.play
                    tooltip: "Play/Pause"
                    onActivated: overlay.togglePlay()
                    onKeyPressed: (event) => overlay.playPauseKey(bottomPlayPause, event)
                }
                PlayerControlButton {
                    objectName: "volumeButton"
                    codePoint: overlay.engine && overlay.engine.volume <= 0 ? Glyphs.volumeOff : Glyphs.volumeHigh
                    tooltip: "Volume"
                    onActivated: PlaybackSteps.toggleMute(overlay.engine)
                }
                Slider {
                    id: volumeSlider
                    objectName: "volumeSlider"
                    Layout.preferredWidth: 100
                    focusPolicy: Qt.NoFocus
                    from: 0; to: 100
                    value: overlay.engine ? overlay.engine.volume : 100
                    onMoved: PlaybackSteps.setVolume(overlay.engine, value)
                }
                Text {
                    objectName: "positionText"
                    visible: !overlay.live
                    text: PlaybackSteps.clockText(overlay.engine ? overlay.engine.position : 0) + " / "
                          + PlaybackSteps.clockText(overlay.engine ? overlay.engine.duration : 0)
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontSmall
                }
                Rectangle {
                    objectName: "liveBadge"
                    visible: overlay.live
                    radius: 4
                    color: Theme.playerRed
                    implicitWidth: liveRow.implicitWidth + 12
                    implicitHeight: liveRow.implicitHeight + 6
                    Row {
                        id: liveRow
                        anchors.centerIn: parent
                        spacing: Theme.spacingTiny
                        Rectangle { width: 8; height: 8; radius: 4; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: Bidi.directed(qsTr("live")); textFormat: Text.PlainText; color: Theme.text; font.bold: true; font.pixelSize: 11 }
                    }
                }
                Item { Layout.fillWidth: true }
                PlayerControlButton {
                    objectName: "castButton"
                    visible: overlay.castAction !== null
                    codePoint: overlay.casting ? Glyphs.castConnected : Glyphs.cast
                    iconColor: overlay.casting ? Theme.warning : Theme.text
                    tooltip: qsTr("cast_to_tv")
                    onActivated: overlay.castAction()
                }
                PlayerControlButton {
                    objectName: "subtitlesButton"
                    visible: overlay.showSubtitles && overlay.subtitleSettingsAction !== null
                    codePoint: Glyphs.subtitles; tooltip: qsTr("Subtitles")
                    onActivated: overlay.subtitleSettingsAction()
                }
                PlayerControlButton {
                    objectName: "settingsButton"
                    visible: overlay.showSettings && overlay.videoSettingsAction !== null
                    codePoint: Glyphs.cog; tooltip: qsTr("Settings")
                    onActivated: overlay.videoSettingsAction()
                }
                PlayerControlButton {
                    objectName: "downloadButton"
                    visible: overlay.showDownload && overlay.downloadAction !== null
                    codePoint: Glyphs.download; tooltip: qsTr("Download")
                    onActivated: overlay.downloadAction()
                }
                PlayerControlButton {
                    objectName: "recordButton"
                    visible: overlay.showRecord && overlay.recordAction !== null
                    codePoint: Glyphs.record; tooltip: qsTr("Record")
                    iconColor: overlay.player && overlay.player.isRecording ? Theme.playerRed : Theme.text
                    onActivated: overlay.recordAction()
                }
                PlayerControlButton {
                    objectName: "syncButton"
                    visible: overlay.syncAction !== null
                    codePoint: Glyphs.sync; iconSize: 26; iconColor: Theme.playerRed; tooltip: qsTr("Sync Live")
                    onActivated: overlay.syncAction()
                }
                PlayerControlButton {
                    objectName: "fullscreenButton"
                    codePoint: overlay.isFullscreen ? Glyphs.fullscreenExit : Glyphs.fullscreen
                    tooltip: overlay.isFullscreen ? qsTr("Exit Fullscreen") : qsTr("Fullscreen")
                    onActivated: overlay.fullscreenAction ? overlay.fullscreenAction() : overlay.videoView.toggleFullscreen()
                    onKeyPressed: (event) => overlay.fullscreenKey(event)
                }
            }

            // The playing season's episodes; a card of another episode plays it in place of this one.
            ListView {
                id: episodeStrip
                objectName: "episodeStrip"
                readonly property var season: {
                    if (!overlay.hasEpisodeButtons || !overlay.episodeNavigator.seasons)
                        return null
                    for (const season of overlay.episodeNavigator.seasons) {
                        if (season.episodes.some((episode) => String(episode.id) === overlay.episodeId))
                            return season
                    }
                    return null
                }
                visible: count > 0
                x: 16 - Theme.spacingSmall
                width: parent.width - 2 * x
                height: visible ? 150 : 0
                topMargin: 10
                orientation: ListView.Horizontal
                spacing: Theme.spacing
                clip: true
                model: season ? season.episodes : []
                delegate: TVFocusable {
                    id: episodeCard
                    required property var modelData
                    required property int index
                    readonly property bool playing: String(modelData.id) === overlay.episodeId
                    readonly property string picture: modelData.image ? modelData.image : (modelData.tmdbStill || "")
                    objectName: "episodeStripCard_" + modelData.id
                    focusNode: index === 0 ? overlay.firstEpisodeNode : null
                    width: 160
                    height: 140
                    onTapped: if (!playing)
                                  overlay.episodeNavigator.playEpisodeWithId(String(modelData.id), overlay.seriesName, true)

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: Theme.videoBackground
                        border.width: episodeCard.hasFocus ? 3 : 2
                        border.color: episodeCard.hasFocus ? Theme.playerBlue : (episodeCard.playing ? Theme.playerRed : "transparent")
                    }
                    Image {
                        id: still
                        anchors.fill: parent
                        anchors.margins: 3
                        source: overlay.episodeNavigator && overlay.episodeNavigator.posterUrl ? overlay.episodeNavigator.posterUrl(episodeCard.picture) : ""
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: still.status !== Image.Ready
                        codePoint: Glyphs.imageOffOutline
                        color: Theme.withOpacity(Theme.textMuted, 0.87)
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 3 }
                        height: labels.implicitHeight + 8
                        color: episodeCard.playing ? Theme.withOpacity(Theme.playerRed, 0.9) : Theme.withOpacity(Theme.videoBackground, 0.7)
                        Column {
                            id: labels
                            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 6 }
                            Text {
                                width: parent.width
                                text: Bidi.directed(episodeCard.modelData.title || ("Episode " + episodeCard.modelData.episodeNum))
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.bold: true
                                font.pixelSize: Theme.fontCaption
                                elide: Text.ElideRight
                            }
                            Text {
                                width: parent.width
                                text: Bidi.directed("S" + (episodeStrip.season ? episodeStrip.season.seasonNumber : "") + ".E" + episodeCard.modelData.episodeNum)
                                textFormat: Text.PlainText
                                color: Theme.withOpacity(Theme.text, 0.7)
                                font.pixelSize: 10
                                elide: Text.ElideRight
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: tvLoader
        objectName: "tvLoader"
        anchors.fill: parent
        active: overlay.tvForm
        visible: overlay.shown
        focus: overlay.tvForm
        sourceComponent: TvPlayerOverlay {
            focus: true
            player: overlay.player
            live: overlay.live
            showSubtitles: overlay.showSubtitles
            showSettings: overlay.showSettings
            showDownload: overlay.showDownload
            showRecord: overlay.showRecord
            syncAction: overlay.syncAction
            recordAction: overlay.recordAction
            fullscreenAction: overlay.fullscreenAction ? overlay.fullscreenAction : (overlay.videoView ? overlay.videoView.toggleFullscreen : null)
            fullscreenState: overlay.isFullscreen
            header: overlay.header
            episodeId: overlay.episodeId
            seriesName: overlay.seriesName
            episodeNavigator: overlay.episodeNavigator
            centralButtonNode: overlay.playPauseNode
        }
    }
}
