import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The video area of the live screen: the player's picture with the live controls, a
    "Reconnecting..." veil while the player recovers a stalled stream, and the keys that zap, go
    full screen and move the focus. The screen owns every state; the panel only shows it.
*/
Item {
    id: panel
    objectName: "livePlayerPanel"

    property var controller: null
    property var player: null
    property bool isFullscreen: false
    property var fullscreenAction: null
    property FocusNode viewNode: null
    property FocusNode playButtonNode: null
    property bool isFillMode: false
    property var displayModeAction: null
    property var desktopFullscreenAction: null
    property bool isDesktopFullscreen: false
    /** Back outside full screen, from the controls: the screen's own Back. */
    property var backAction: null
    /** Left (Right in right-to-left text) on the embedded panel: focus back to the channel list. */
    property var backwardAction: null
    /** False while the page is being removed. */
    property bool pageActive: true

    readonly property bool holdsFocus: Window.activeFocusItem === panel
    readonly property Item controls: videoView.controlsItem ? videoView.controlsItem.overlay : null

    /** The panel's key table; true when the key was taken. */
    function onKey(event) {
        const key = event.key
        const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
        const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
        if (isFullscreen && KeyClassifier.isBackKey(key)) {
            leaveFullscreenStep()
            return true
        }
        if (!isFullscreen && KeyClassifier.isSelectKey(key) && holdsFocus) {
            run(fullscreenAction)
            return true
        }
        if (KeyClassifier.isArrowUpKey(key)) {
            controller.previousChannel()
            return true
        }
        if (KeyClassifier.isArrowDownKey(key)) {
            controller.nextChannel()
            return true
        }
        if (!holdsFocus)
            return false
        if (!isFullscreen && key === backward) {
            run(backwardAction)
            return true
        }
        if ((!isFullscreen && key === forward) || (isFullscreen && (key === Qt.Key_Left || key === Qt.Key_Right))) {
            showControls()
            return true
        }
        return false
    }

    /** Back in full screen: the window's full-screen mode first, then the panel's. */
    function leaveFullscreenStep() {
        run(isDesktopFullscreen ? desktopFullscreenAction : fullscreenAction)
    }

    function showControls() {
        if (controls)
            controls.wakeControls()
        if (!(playButtonNode && playButtonNode.requestFocus()) && controls)
            controls.moveControlFocus(true)
    }

    function run(action) {
        if (action)
            action()
    }

    Binding { target: panel.viewNode; property: "item"; value: panel; when: panel.viewNode !== null }

    Keys.onPressed: (event) => event.accepted = panel.onKey(event)

    Rectangle {
        anchors.fill: parent
        color: Theme.videoBackground
    }

    PlayerVideoView {
        id: videoView
        objectName: "liveVideoView"
        anchors.fill: parent
        controller: panel.player
        pageActive: panel.pageActive
        // The veil tells of a recovery.
        showsLoading: !(panel.player && panel.player.isRecovering)
        // Fill stretches the picture only in full screen; embedded, the whole picture shows.
        fit: panel.isFullscreen && panel.isFillMode ? "fill" : "contain"
        controls: controlsComponent
    }

    Component {
        id: controlsComponent
        Item {
            id: wrap
            property var videoView: null
            readonly property alias overlay: overlay

            function wakeControls() { overlay.wakeControls() }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onPositionChanged: overlay.wakeControls()
                onClicked: if (!panel.isFullscreen) panel.run(panel.fullscreenAction)
                onDoubleClicked: if (panel.isFullscreen) panel.run(panel.fullscreenAction)
            }

            PlayerControlsOverlay {
                id: overlay
                anchors.fill: parent
                videoView: wrap.videoView
                live: true
                showRecord: true
                syncAction: function() { PlaybackSteps.reload(panel.player) }
                fullscreenAction: function() { panel.run(panel.isFullscreen ? panel.desktopFullscreenAction : panel.fullscreenAction) }
                fullscreenState: panel.isFullscreen ? true : panel.isDesktopFullscreen
                header: panel.isFullscreen ? headerComponent : null
                playPauseNode: panel.playButtonNode ? panel.playButtonNode : ownPlayNode
                zapAction: function(forward) { forward ? panel.controller.nextChannel() : panel.controller.previousChannel() }
                backAction: function() {
                    if (panel.isFullscreen)
                        panel.leaveFullscreenStep()
                    else
                        panel.run(panel.backAction)
                }
                FocusNode { id: ownPlayNode }
            }
        }
    }

    Component {
        id: headerComponent
        Row {
            id: header
            objectName: "liveFullscreenHeader"
            spacing: 12
            width: parent ? parent.width : 0
            height: 44
            leftPadding: 8
            rightPadding: 8
            LiveIconButton {
                objectName: "liveHeaderBack"
                width: 44; height: 44
                radius: 10
                restFill: Theme.withOpacity(Theme.videoBackground, 0.4)
                codePoint: Glyphs.arrowLeft
                iconSize: 22
                iconColor: Theme.text
                mirrored: Bidi.rightToLeft
                tooltip: qsTr("Back")
                onTapped: panel.run(panel.fullscreenAction)
            }
            Text {
                objectName: "liveHeaderTitle"
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 44 - 44 - badge.width - 3 * 12 - 8 - 16
                text: Bidi.directed(panel.controller && panel.controller.currentChannel.name !== undefined ? panel.controller.currentChannel.name : "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            LiveIconButton {
                objectName: "liveDisplayModeButton"
                width: 44; height: 44
                radius: 10
                restFill: Theme.withOpacity(Theme.videoBackground, 0.4)
                codePoint: panel.isFillMode ? Glyphs.fullscreenExit : Glyphs.aspectRatio
                iconSize: 22
                iconColor: Theme.text
                tooltip: panel.isFillMode ? qsTr("16:9 Natural") : qsTr("Fill Screen")
                onTapped: panel.run(panel.displayModeAction)
            }
            Rectangle {
                id: badge
                anchors.verticalCenter: parent.verticalCenter
                radius: 4
                color: Theme.playerRed
                width: badgeText.implicitWidth + 20
                height: badgeText.implicitHeight + 10
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: Bidi.directed(qsTr("live"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontCaption
                    font.bold: true
                }
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: !panel.isFullscreen
        height: 60
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.withOpacity(Theme.videoBackground, 0.7) }
        }
    }

    Rectangle {
        objectName: "reconnectingVeil"
        anchors.fill: parent
        visible: panel.player !== null && panel.player.isRecovering
        color: Theme.withOpacity(Theme.videoBackground, 0.4)
        // Only a look: the controls under it still answer, Sync Live and full screen among them.
        Text {
            anchors.centerIn: parent
            text: Bidi.directed(qsTr("Reconnecting..."))
            textFormat: Text.PlainText
            color: Theme.whiteAt(0.7)
            font.pixelSize: Theme.fontBody
        }
    }

    // The embedded panel itself holds the focus (OK then goes full screen): framed over the picture.
    Rectangle {
        objectName: "panelFocusFrame"
        anchors.fill: parent
        z: 1
        color: "transparent"
        border.width: FocusStyle.borderWidth
        border.color: Theme.focus
        visible: panel.holdsFocus && !panel.isFullscreen
    }
}
