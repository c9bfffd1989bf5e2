import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Zelto.Accounts
import Zelto.Core
import Zelto.Player

/*
    The page of "/player": one live channel (with zapping) or one movie or episode (from its saved
    position) on the application's player. However it is left, the final stop and save runs once.
*/
Page {
    id: screen
    objectName: "playerScreen"

    property string routeName
    property var routeArguments: ({})
    /** The player; the application's by default. */
    property var controller: PlayerController
    /** Answers hasNextEpisode, nextEpisodeLabel and playNextEpisode (episode id, series name); none hides the prompt. */
    property var episodeNavigator: null
    /** How long the screen waits before leaving, and before the next episode replaces it. */
    property int leaveDelayMs: 150
    property int nextEpisodeDelayMs: 200

    readonly property alias session: session
    readonly property bool live: session.live
    readonly property bool fullscreen: d.fullscreen
    readonly property string fit: d.fit
    readonly property bool shownNow: StackView.status === StackView.Active || StackView.status === StackView.Activating

    background: Rectangle { color: Theme.videoBackground }

    function toggleFullscreen() {
        if (d.fullscreen)
            exitFullscreen()
        else
            enterFullscreen()
        d.fit = PlaybackSteps.nextFit(d.fit)
        fitToast.present(d.fit.toUpperCase())
    }

    // On the desktop, the window without its frame stands for a screen without system bars.
    function enterFullscreen() {
        if (!d.fullscreen && screen.Window.window && !d.windowFullScreen) {
            d.windowWasMaximized = screen.Window.window.visibility === Window.Maximized
            d.windowFullScreen = screen.Window.window.visibility !== Window.FullScreen
            if (d.windowFullScreen)
                screen.Window.window.showFullScreen()
        }
        d.fullscreen = true
    }

    function exitFullscreen() {
        if (!d.fullscreen)
            return
        d.fullscreen = false
        // Only a window this screen made full screen goes back.
        if (d.windowFullScreen && screen.Window.window) {
            if (d.windowWasMaximized)
                screen.Window.window.showMaximized()
            else
                screen.Window.window.showNormal()
        }
        d.windowFullScreen = false
    }

    function goBack() {
        if (d.fullscreen) {
            exitFullscreen()
            return
        }
        if (!d.alive)
            return
        if (PipService.isSupported)
            PipService.disableAutoPip()
        leaveTimer.restart()
    }

    function hasNextEpisode() {
        return episodeNavigator !== null && session.episodeId.length > 0 && session.seriesName.length > 0
               && episodeNavigator.hasNextEpisode(session.episodeId, session.seriesName)
    }

    function watchNextEpisode(position) {
        if (!d.alive || !session.onDemand || session.stopped || d.nextEpisodeShown || !hasNextEpisode())
            return
        if (!PlaybackSteps.nextEpisodeDue(position, controller.engine.duration))
            return
        d.nextEpisodeShown = true
        nextEpisodeLoader.active = true
    }

    function playNextEpisodeNow() {
        if (!hasNextEpisode())
            return
        session.stopOnce()
        nextEpisodeTimer.restart()
    }

    /** Key handling of the screen's focus region: what the controls leave. */
    function onKey(event) {
        const key = event.key
        const focused = Window.activeFocusItem
        const playPause = playPauseNode.item
        const free = !focused || focused === region || focused === playPause
        if (key === Qt.Key_Escape || key === Qt.Key_Back) {
            goBack()
            event.accepted = true
        } else if (KeyClassifier.isSelectKey(key)) {
            wakeControls()
            playPauseNode.requestFocus()
        } else if ((key === Qt.Key_Up || key === Qt.Key_Down) && free) {
            wakeControls()
            playPauseNode.requestFocus()
            event.accepted = true
        } else if ((key === Qt.Key_Left || key === Qt.Key_Right) && free && session.onDemand) {
            PlaybackSteps.seekBy(controller.engine, key === Qt.Key_Right ? 10 : -10)
            wakeControls()
            event.accepted = true
        }
    }

    // The TV takes over: the local player pauses, and picks up where the TV was when the user comes back.
    function openCastSheet() {
        const player = screen.controller
        if (!player || !CastSheetHost.available)
            return
        const engine = player.engine
        const title = player.currentTitle.length > 0 ? player.currentTitle : "IPTV Stream"
        CastSheetHost.showCastSheet(engine ? Math.floor(engine.position) : 0,
                                    function() { player.pausePlayback() },
                                    function(seconds) {
                                        PlaybackSteps.seekBy(engine, seconds - engine.position)
                                        player.resumePlayback()
                                    },
                                    player.currentUrl, title)
    }

    function wakeControls() {
        const controls = videoView.controlsItem
        if (controls)
            controls.wakeControls()
    }

    QtObject {
        id: d
        property bool fullscreen: false
        property string fit: "fill"
        property bool nextEpisodeShown: false
        property bool alive: true
        property var stack: null
        property bool windowFullScreen: false
        property bool windowWasMaximized: false
    }

    FocusNode { id: playPauseNode }

    PlayerScreenSession {
        id: session
        player: screen.controller
        watchlist: WatchlistController
    }

    Component.onCompleted: {
        d.stack = StackView.view
        controller.isPlayerScreenActive = true
        controller.playerFocusNode = playPauseNode
        session.readArguments(routeArguments)
        if (session.live || session.onDemand)
            startAfterFirstFrame.target = screen.Window.window
    }

    Component.onDestruction: {
        d.alive = false
        exitFullscreen()
        // A next episode that replaced this screen plays on the same player: leave it alone.
        const top = d.stack ? d.stack.currentItem : null
        if (top && top !== screen && top.routeName === Routes.player)
            return
        controller.isPlayerScreenActive = false
        if (controller.playerFocusNode === playPauseNode)
            controller.playerFocusNode = null
        session.stopOnce()
    }

    // Playback starts once the first frame of the screen is drawn.
    Connections {
        id: startAfterFirstFrame
        target: null
        function onFrameSwapped() {
            startAfterFirstFrame.target = null
            session.startPlayback()
        }
    }

    Connections {
        target: screen.controller ? screen.controller.engine : null
        function onPositionChanged(position) { screen.watchNextEpisode(position) }
    }

    Timer {
        id: leaveTimer
        interval: screen.leaveDelayMs
        onTriggered: {
            const stack = screen.StackView.view
            if (d.alive && stack && stack.currentItem === screen && stack.depth > 1)
                stack.pop()
        }
    }

    Timer {
        id: nextEpisodeTimer
        interval: screen.nextEpisodeDelayMs
        onTriggered: screen.episodeNavigator.playNextEpisode(session.episodeId, session.seriesName)
    }

    FocusScope {
        id: region
        objectName: "playerRegion"
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => screen.onKey(event)

        PlayerVideoView {
            id: videoView
            objectName: "playerVideoView"
            anchors.fill: parent
            focus: true
            controller: screen.controller
            fit: d.fit
            pageActive: screen.StackView.status !== StackView.Deactivating || screen.StackView.view === null
            subtitleStyle: {
                const subtitles = screen.controller ? screen.controller.subtitles : null
                return {
                    visible: subtitles ? subtitles.subtitlesEnabled : false,
                    color: subtitles ? PlaybackSteps.argbColor(subtitles.subtitleColor) : Theme.text,
                    backgroundColor: subtitles ? PlaybackSteps.argbColor(subtitles.subtitleBackgroundColor) : "transparent",
                    fontSize: subtitles ? subtitles.subtitleFontSize : 38,
                    bold: true,
                    lineHeight: 1.3
                }
            }
            controls: Component {
                PlayerControlsOverlay {
                    focus: true
                    live: session.live
                    showSubtitles: !session.live
                    showSettings: true
                    showDownload: !session.live
                    showRecord: session.live
                    syncAction: session.live ? function() { PlaybackSteps.reload(screen.controller) } : null
                    fullscreenAction: screen.toggleFullscreen
                    castAction: CastSheetHost.available ? screen.openCastSheet : null
                    casting: CastSheetHost.isCasting
                    videoSettingsAction: function() { PlayerSettingsSheets.showVideoSettings(screen, screen.controller) }
                    subtitleSettingsAction: function() { PlayerSettingsSheets.showSubtitleSettings(screen, screen.controller) }
                    fullscreenState: d.fullscreen
                    backAction: screen.goBack
                    episodeId: session.episodeId
                    seriesName: session.seriesName
                    episodeNavigator: screen.episodeNavigator
                    playPauseNode: playPauseNode
                    header: Component {
                        Row {
                            spacing: Theme.spacingSmall
                            TVFocusable {
                                id: backButton
                                objectName: "playerBackButton"
                                width: 48; height: 48
                                onTapped: screen.goBack()
                                Rectangle {
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: FocusStyle.focusFillColor(backButton.hasFocus)
                                    border.width: 2
                                    border.color: backButton.hasFocus ? Theme.warning : "transparent"
                                    Icon { anchors.centerIn: parent; codePoint: Glyphs.arrowLeft; size: 30; color: Theme.text }
                                }
                            }
                            Text {
                                objectName: "playerTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                width: screen.width - 48 - 8 - 2 * Theme.margin
                                text: Bidi.directed(screen.controller ? screen.controller.currentTitle : "")
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.bold: true
                                font.pixelSize: Theme.fontTitle
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                    }
                }
            }
        }
    }

    Loader {
        id: nextEpisodeLoader
        objectName: "nextEpisodeLoader"
        anchors.fill: parent
        active: false
        focus: active
        sourceComponent: NextEpisodeOverlay {
            id: overlay
            focus: true
            label: screen.episodeNavigator ? screen.episodeNavigator.nextEpisodeLabel(session.episodeId, session.seriesName) : ""
            y: 0
            NumberAnimation on y { id: slideIn; from: screen.height; to: 0; duration: 400; easing.type: Easing.InOutCubic }
            // It slides out and only then goes.
            NumberAnimation {
                id: slideOut
                target: overlay
                property: "y"
                to: screen.height
                duration: 300
                easing.type: Easing.InOutCubic
                onFinished: nextEpisodeLoader.active = false
            }
            onFinished: (playNext) => {
                slideIn.stop()
                slideOut.start()
                region.forceActiveFocus()
                if (playNext && d.alive)
                    screen.playNextEpisodeNow()
            }
        }
    }

    // The subtitle sheets are closed while a search runs: the screen shows that it does.
    BusyIndicator {
        objectName: "subtitleBusyIndicator"
        readonly property var subtitles: screen.controller ? screen.controller.subtitles : null
        anchors.centerIn: parent
        visible: PlayerSettingsSheets.subtitlesBusy(subtitles)
        running: visible
    }

    Rectangle {
        id: fitToast
        objectName: "fitToast"
        function present(message) {
            toastText.text = Bidi.directed(message)
            visible = true
            toastTimer.restart()
        }
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        width: toastColumn.implicitWidth + 32
        height: toastColumn.implicitHeight + 20
        radius: Theme.radiusSmall
        color: Theme.withOpacity(Theme.videoBackground, 0.87)
        Column {
            id: toastColumn
            anchors.centerIn: parent
            Text { text: Bidi.directed(qsTr("Aspect Ratio")); textFormat: Text.PlainText; color: Theme.text; font.bold: true; font.pixelSize: Theme.fontBody }
            Text { id: toastText; objectName: "fitToastText"; textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontBody }
        }
        Timer { id: toastTimer; interval: 1000; onTriggered: fitToast.visible = false }
    }
}
