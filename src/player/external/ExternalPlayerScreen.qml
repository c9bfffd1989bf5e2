import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The External Video page ("/external_player"): a network stream or a local video file on a player
    of its own, chosen through the Video Settings sheet, with the usual controls and subtitles.
    Back leaves the page's full-screen mode first; leaving the view pauses the video.
*/
Page {
    id: screen
    objectName: "externalPlayerScreen"

    property string routeName
    property var routeArguments: ({})
    property var controller: ExternalPlayerController

    readonly property var subtitles: controller ? controller.subtitles : null
    readonly property bool busy: subtitles !== null && subtitles.isSubtitleBusy
    readonly property bool inPip: PipService.isInPip

    background: Rectangle { color: Theme.videoBackground }

    function toggleFullscreen() {
        controller.isFullscreen = !controller.isFullscreen
    }

    function handleBack() {
        if (controller.isFullscreen) {
            controller.isFullscreen = false
            return
        }
        const stack = screen.StackView.view
        if (d.alive && stack && stack.currentItem === screen && stack.depth > 1)
            stack.pop()
    }

    function openVideoSettings() {
        PlayerSettingsSheets.showVideoSettings(screen, controller)
    }

    function openSubtitleSettings() {
        PlayerSettingsSheets.showSubtitleSettings(screen, controller)
    }

    QtObject {
        id: d
        property bool alive: true
    }

    FocusNode { id: playPauseNode }

    Component.onCompleted: {
        controller.onInit()
        controller.playerFocusNode = playPauseNode
    }

    Component.onDestruction: {
        d.alive = false
        if (PipService.isSupported)
            PipService.disableAutoPip()
        if (controller.playerFocusNode === playPauseNode)
            controller.playerFocusNode = null
        controller.onClose()
    }

    StackView.onDeactivating: controller.pausePlayback()

    Connections {
        target: screen.controller
        function onIsEngineReadyChanged() {
            if (screen.controller.isEngineReady && PipService.isSupported)
                PipService.enableAutoPipWhenBackground()
        }
    }

    FocusScope {
        id: region
        objectName: "externalPlayerRegion"
        anchors.fill: parent
        focus: true
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                screen.handleBack()
                event.accepted = true
            }
        }

        BusyIndicator {
            objectName: "engineSpinner"
            anchors.centerIn: parent
            visible: !screen.controller.isEngineReady
            running: visible
        }

        ExternalVideoView {
            id: videoView
            objectName: "externalVideoView"
            anchors.fill: parent
            focus: true
            visible: screen.controller.isEngineReady
            controller: screen.controller
            pageActive: screen.StackView.status !== StackView.Deactivating || screen.StackView.view === null
            subtitleStyle: ({
                visible: true,
                color: PlaybackSteps.argbColor(screen.subtitles ? screen.subtitles.subtitleColor : 0xFFFFFFFF),
                backgroundColor: PlaybackSteps.argbColor(screen.subtitles ? screen.subtitles.subtitleBackgroundColor : 0),
                fontSize: screen.subtitles ? screen.subtitles.subtitleFontSize : 38,
                bold: true,
                lineHeight: 1.3
            })
            controls: Component {
                PlayerControlsOverlay {
                    focus: true
                    visible: !screen.inPip
                    live: false
                    showSubtitles: true
                    showSettings: true
                    fullscreenAction: screen.toggleFullscreen
                    fullscreenState: screen.controller.isFullscreen
                    subtitleSettingsAction: screen.openSubtitleSettings
                    videoSettingsAction: screen.openVideoSettings
                    backAction: screen.handleBack
                    playPauseNode: playPauseNode
                    header: Component {
                        Item {
                            height: 48
                            component RoundButton: TVFocusable {
                                id: round
                                property int codePoint
                                width: 48; height: 48
                                Rectangle {
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: round.hasFocus ? FocusStyle.focusFillColor(true) : Theme.blackAt(0.45)
                                    border.width: round.hasFocus ? 2 : 0
                                    border.color: Theme.warning
                                    Icon { anchors.centerIn: parent; codePoint: round.codePoint; size: 30; color: Theme.text }
                                }
                            }
                            RoundButton {
                                objectName: "externalBackButton"
                                anchors.left: parent.left
                                codePoint: Glyphs.arrowLeft
                                onTapped: screen.handleBack()
                            }
                            RoundButton {
                                objectName: "externalSettingsButton"
                                anchors.right: parent.right
                                codePoint: Glyphs.cog
                                onTapped: screen.openVideoSettings()
                            }
                        }
                    }
                }
            }
        }

        BusyIndicator {
            objectName: "busySpinner"
            anchors.centerIn: parent
            visible: screen.busy && !screen.inPip && screen.controller.isEngineReady
            running: visible
        }
    }
}
