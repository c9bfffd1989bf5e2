import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Window
import Zelto.Core
import Zelto.Player

/*
    The compact player controls of a TV remote, over the video: an on-demand form (episodes, 10 s
    seeks, seek bar, time, the TV hints) and a live form (channels, LIVE badge, Record, Sync). They
    hide 5 s after the last activity while the stream plays, and stay while a button of theirs has
    the focus or the stream is paused. Keys the overlay acts on stop here; the others travel on.
*/
FocusScope {
    id: overlay
    objectName: "tvPlayerOverlay"

    /** The player controller (pause and resume keep its own state right) and its engine. */
    property var player: null
    readonly property var engine: player ? player.engine : null
    property bool live: false
    property bool showSubtitles: false
    property bool showSettings: false
    property bool showDownload: false
    property bool showRecord: false
    property var syncAction: null
    property var recordAction: null
    property var fullscreenAction: null
    property bool fullscreenState: false
    property Component header: null
    property string episodeId
    property string seriesName
    /** With playPreviousEpisode / playNextEpisode (episode id, series name). */
    property var episodeNavigator: null
    /** The central play/pause button's node; the host's, so that it can put the focus there. */
    property FocusNode centralButtonNode: FocusNode {}
    property int hideDelayMs: 5000
    /** The time text and the seek bar take a new position at most this often. */
    property int positionThrottleMs: 1000
    /** Anything whose now() gives milliseconds. */
    property var clock: Date
    /** A drag's seek that the engine has not answered by then no longer holds the next one back. */
    property int seekAnswerTimeoutMs: 500

    readonly property bool controlsVisible: d.visible
    readonly property bool hasEpisodeButtons: !live && episodeNavigator !== null && episodeId.length > 0 && seriesName.length > 0
    readonly property real shownPosition: d.position
    readonly property string timeText: formatOverlayTime(d.position) + " / " + formatOverlayTime(d.duration)

    function showControls() {
        d.visible = true
        restartHideTimer()
    }

    function restartHideTimer() {
        hideTimer.restart()
    }

    function togglePlayPause() {
        if (player) {
            if (d.playing)
                player.pausePlayback()
            else
                player.resumePlayback()
        }
        showControls()
    }

    // The engine's own position at this moment, not the throttled copy; the end counts once it is known.
    function seekRelative(seconds) {
        PlaybackSteps.seekBy(engine, seconds)
    }

    function formatOverlayTime(seconds) {
        const total = Math.max(0, Math.floor(seconds))
        const hours = Math.floor(total / 3600)
        const minutes = Math.floor(total / 60) % 60
        const rest = total % 60
        const two = (n) => (n < 10 ? "0" : "") + n
        return hours > 0 ? hours + ":" + two(minutes) + ":" + two(rest) : two(minutes) + ":" + two(rest)
    }

    function moveFocusAfterFrame(forward) {
        Qt.callLater(() => {
            if (SpatialNavigation.isInsideTVFocusable(overlay.Window.activeFocusItem))
                SpatialNavigation.moveInOrder(overlay, forward)
            else if (!overlay.centralButtonNode.requestFocus())
                SpatialNavigation.moveInOrder(overlay, forward)
        })
    }

    // Returns whether the key was the overlay's to act on.
    function handleKey(event) {
        const key = event.key
        const focused = Window.activeFocusItem
        if (key === Qt.Key_Space || key === Qt.Key_MediaTogglePlayPause) {
            togglePlayPause()
            return true
        }
        if (key === Qt.Key_Escape || key === Qt.Key_Back) {
            // Only a fullscreen is left here; otherwise Back is the page's.
            if (!fullscreenState || !fullscreenAction)
                return false
            fullscreenAction()
            return true
        }
        const onButton = focused && focused !== keyListener && SpatialNavigation.isInsideTVFocusable(focused)
        if (live) {
            switch (key) {
            case Qt.Key_Up: PlaybackSteps.zap(player, false); return true
            case Qt.Key_Down: PlaybackSteps.zap(player, true); return true
            case Qt.Key_Left: moveFocusAfterFrame(false); return true
            case Qt.Key_Right: moveFocusAfterFrame(true); return true
            }
            return false
        }
        switch (key) {
        case Qt.Key_Up:
            if (!centralButtonNode.requestFocus())
                moveFocusAfterFrame(false)
            return true
        case Qt.Key_Down:
            if (!bottomPlayPauseNode.requestFocus())
                moveFocusAfterFrame(true)
            return true
        case Qt.Key_Left:
        case Qt.Key_Right:
            if (onButton)
                SpatialNavigation.moveInOrder(overlay, key === Qt.Key_Right)
            else
                seekRelative(key === Qt.Key_Right ? 10 : -10)
            return true
        }
        return false
    }

    function showHint(title, message) {
        SnackbarService.show(title, message)
    }

    Component.onCompleted: {
        if (engine) {
            d.playing = engine.playing
            d.buffering = engine.buffering
            d.position = engine.position
            d.duration = engine.duration
        }
        d.lastPositionUpdate = clock.now()
        restartHideTimer()
    }

    QtObject {
        id: d
        property bool visible: true
        property bool playing: false
        property bool buffering: false
        property real position: 0
        property real duration: 0
        property real lastPositionUpdate: 0
        property bool seekInFlight: false
        property var pendingSeek: undefined

        // While the bar is dragged, one fast seek at a time: the next waits for the engine's answer.
        function dragSeek(seconds) {
            if (seekInFlight) {
                pendingSeek = seconds
                return
            }
            seekInFlight = true
            seekSettle.restart()
            PlaybackSteps.seekTo(overlay.engine, seconds, false)
        }

        function seekAnswered() {
            seekInFlight = false
            seekSettle.stop()
            if (pendingSeek !== undefined && seekBar.pressed) {
                const next = pendingSeek
                pendingSeek = undefined
                dragSeek(next)
            }
        }
    }

    FocusNode { id: bottomPlayPauseNode }

    Connections {
        target: overlay.engine
        function onPlayingChanged(playing) { d.playing = playing }
        function onBufferingChanged(buffering) { d.buffering = buffering }
        function onPositionChanged(position) {
            if (d.seekInFlight)
                d.seekAnswered()
            if (overlay.live)
                return
            const now = overlay.clock.now()
            if (now - d.lastPositionUpdate <= overlay.positionThrottleMs)
                return
            d.lastPositionUpdate = now
            d.position = position
        }
        function onDurationChanged(duration) {
            if (!overlay.live)
                d.duration = duration
        }
    }

    Timer {
        id: hideTimer
        objectName: "tvHideTimer"
        interval: overlay.hideDelayMs
        onTriggered: {
            if (!d.playing)
                return
            // The remote's focus on one of the controls keeps them.
            const focused = overlay.Window.activeFocusItem
            if (overlay.activeFocus && focused && focused !== keyListener && focused !== overlay)
                restart()
            else
                d.visible = false
        }
    }

    // A seek the engine never answers (the same position) frees the bar after a while.
    Timer {
        id: seekSettle
        interval: overlay.seekAnswerTimeoutMs
        onTriggered: d.seekAnswered()
    }

    BusyIndicator {
        objectName: "tvBuffering"
        anchors.centerIn: parent
        running: d.buffering
        visible: d.buffering
        Material.accent: Theme.text
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onPositionChanged: overlay.showControls()
        onClicked: overlay.showControls()
        onDoubleClicked: if (overlay.fullscreenAction) overlay.fullscreenAction()
    }

    FocusScope {
        id: keyListener
        objectName: "tvKeyListener"
        anchors.fill: parent
        focus: true

        Keys.onPressed: (event) => {
            overlay.showControls()
            const arrow = event.key === Qt.Key_Up || event.key === Qt.Key_Down || event.key === Qt.Key_Left || event.key === Qt.Key_Right
            if (event.isAutoRepeat) {
                // Holding a key acts once; its repeats stop here rather than seek or zap elsewhere.
                event.accepted = arrow
                return
            }
            if (SpatialNavigation.isInsideTextInput(Window.activeFocusItem))
                return
            event.accepted = overlay.handleKey(event)
        }
        Keys.onReleased: overlay.showControls()

        ColumnLayout {
            objectName: "tvControls"
            anchors.fill: parent
            visible: d.visible
            spacing: 0

            Loader {
                Layout.fillWidth: true
                sourceComponent: overlay.header
            }

            Item { Layout.fillHeight: true }

            Row {
                objectName: "tvTransportRow"
                Layout.alignment: Qt.AlignHCenter
                spacing: 0

                // On demand: previous episode | -10 s | play/pause | +10 s | next episode.
                Item { visible: !overlay.live && !overlay.hasEpisodeButtons; width: 64; height: 1 }
                OverlayIconButton {
                    objectName: "tvPreviousEpisode"
                    visible: overlay.hasEpisodeButtons
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: Glyphs.skipPrevious; iconSize: 48
                    showControls: overlay.showControls
                    onActivated: overlay.episodeNavigator.playPreviousEpisode(overlay.episodeId, overlay.seriesName)
                }
                Item { visible: !overlay.live; width: 16; height: 1 }
                OverlayIconButton {
                    objectName: overlay.live ? "tvPreviousChannel" : "tvBack10"
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: overlay.live ? Glyphs.skipPrevious : Glyphs.rewind; iconSize: 48
                    label: overlay.live ? qsTr("previous_channel") : ""
                    showControls: overlay.showControls
                    onActivated: overlay.live ? PlaybackSteps.zap(overlay.player, false) : overlay.seekRelative(-10)
                }
                Item { width: 32; height: 1 }
                TVFocusable {
                    id: central
                    objectName: "tvCentralPlayPause"
                    anchors.verticalCenter: parent.verticalCenter
                    focusNode: overlay.centralButtonNode
                    width: 96; height: 96
                    onTapped: overlay.togglePlayPause()
                    onHasFocusChanged: if (hasFocus) overlay.showControls()
                    FocusGlow {
                        anchors.fill: parent
                        radius: width / 2
                        shadows: central.hasFocus ? [{ color: Theme.withOpacity(Theme.focus, 0.6), blurRadius: 16, spreadRadius: 3, offsetX: 0, offsetY: 0 }] : []
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: FocusStyle.focusFillColor(central.hasFocus)
                        border.width: central.hasFocus ? 4 : 2
                        border.color: central.hasFocus ? Theme.focus : "transparent"
                        Icon { anchors.centerIn: parent; codePoint: d.playing ? Glyphs.pause : Glyphs.play; size: 64 }
                    }
                }
                Item { width: 32; height: 1 }
                OverlayIconButton {
                    objectName: overlay.live ? "tvNextChannel" : "tvForward10"
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: overlay.live ? Glyphs.skipNext : Glyphs.fastForward; iconSize: 48
                    label: overlay.live ? qsTr("next_channel") : ""
                    showControls: overlay.showControls
                    onActivated: overlay.live ? PlaybackSteps.zap(overlay.player, true) : overlay.seekRelative(10)
                }
                Item { visible: !overlay.live; width: 16; height: 1 }
                OverlayIconButton {
                    objectName: "tvNextEpisode"
                    visible: overlay.hasEpisodeButtons
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: Glyphs.skipNext; iconSize: 48
                    showControls: overlay.showControls
                    onActivated: overlay.episodeNavigator.playNextEpisode(overlay.episodeId, overlay.seriesName)
                }
                Item { visible: !overlay.live && !overlay.hasEpisodeButtons; width: 64; height: 1 }
            }

            Item { Layout.fillHeight: true }

            Slider {
                id: seekBar
                objectName: "tvSeekBar"
                visible: !overlay.live
                focusPolicy: Qt.NoFocus
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                from: 0
                to: d.duration > 0 ? d.duration * 1000 : 1
                value: pressed ? value : Math.max(0, Math.min(d.position, d.duration)) * 1000
                onMoved: {
                    overlay.showControls()
                    d.dragSeek(Math.round(value) / 1000)
                }
                // Exact where the drag ends.
                onPressedChanged: {
                    if (pressed)
                        return
                    d.pendingSeek = undefined
                    PlaybackSteps.seekTo(overlay.engine, Math.round(value) / 1000, true)
                }
                background: Rectangle {
                    x: seekBar.leftPadding
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: seekBar.availableWidth
                    height: 6
                    radius: 3
                    color: Theme.whiteAt(0.3)
                    Rectangle { width: seekBar.visualPosition * parent.width; height: parent.height; radius: 3; color: Theme.playerBlue }
                }
                handle: Rectangle {
                    x: seekBar.leftPadding + seekBar.visualPosition * (seekBar.availableWidth - width)
                    y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                    width: 16; height: 16; radius: 8
                    color: Theme.playerBlue
                }
            }

            RowLayout {
                objectName: "tvBottomBar"
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                Layout.topMargin: 4
                spacing: 0

                OverlayPlayPauseButton {
                    objectName: "tvBottomPlayPause"
                    focusNode: bottomPlayPauseNode
                    playing: d.playing
                    showControls: overlay.showControls
                    onActivated: overlay.togglePlayPause()
                }
                Item { implicitWidth: 10 }
                OverlayVolumeControl {
                    engine: overlay.engine
                    showControls: overlay.showControls
                }
                Item { implicitWidth: 8 }
                Text {
                    objectName: "tvTimeText"
                    visible: !overlay.live
                    text: overlay.timeText
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.bold: true
                    font.pixelSize: Theme.fontSubtitle
                }
                Rectangle {
                    objectName: "tvLiveBadge"
                    visible: overlay.live
                    radius: 4
                    color: Theme.playerRed
                    implicitWidth: badgeRow.implicitWidth + 12
                    implicitHeight: badgeRow.implicitHeight + 6
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: Theme.spacingTiny
                        Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.record; size: 10 }
                        Text { text: Bidi.directed(qsTr("live")); textFormat: Text.PlainText; color: Theme.text; font.bold: true; font.pixelSize: 14 }
                    }
                }
                Item { Layout.fillWidth: true }
                OverlayIconButton {
                    objectName: "tvSubtitlesHint"
                    visible: !overlay.live && overlay.showSubtitles
                    codePoint: Glyphs.subtitles
                    showControls: overlay.showControls
                    onActivated: overlay.showHint("unsupported", "lg_subtitles_hint")
                }
                OverlayIconButton {
                    objectName: "tvAudioHint"
                    visible: !overlay.live && overlay.showSettings
                    codePoint: Glyphs.cog
                    showControls: overlay.showControls
                    onActivated: overlay.showHint("unsupported", "lg_audio_hint")
                }
                OverlayIconButton {
                    objectName: "tvDownloadHint"
                    visible: !overlay.live && overlay.showDownload
                    codePoint: Glyphs.download
                    showControls: overlay.showControls
                    onActivated: overlay.showHint("download_action", "download_not_supported_tv")
                }
                OverlayIconButton {
                    objectName: "tvRecord"
                    visible: overlay.live && overlay.showRecord && overlay.recordAction !== null
                    codePoint: Glyphs.record
                    iconColor: Theme.playerRed
                    showControls: overlay.showControls
                    onActivated: overlay.recordAction()
                }
                OverlayIconButton {
                    objectName: "tvSync"
                    visible: overlay.live && overlay.syncAction !== null
                    codePoint: Glyphs.sync
                    showControls: overlay.showControls
                    onActivated: overlay.syncAction()
                }
                OverlayIconButton {
                    objectName: "tvFullscreen"
                    codePoint: overlay.fullscreenState ? Glyphs.fullscreenExit : Glyphs.fullscreen
                    showControls: overlay.showControls
                    onActivated: if (overlay.fullscreenAction) overlay.fullscreenAction()
                }
            }

            Item { Layout.preferredHeight: 16 }
        }
    }
}
