import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Window
import Zelto.Core
import Zelto.Player

/*
    The picture of a player controller's engine with the controls a host lays over it. The inner
    element (picture, subtitles, controls) is made once and kept: a fit or style change and the
    view's own fullscreen move it, never rebuild it.
*/
Item {
    id: view

    /** The PlayerController (or another controller with engine, subtitles, isPlaying, pausePlayback, resumePlayback). */
    property var controller: null
    /** "fill", "contain" or "cover". */
    property string fit: "fill"
    /** Whether, and how, subtitles are drawn; null takes the default look. */
    property var subtitleStyle: null
    /** Laid over the picture; it finds this view as its videoView property. */
    property Component controls: null
    /** False while the host page is removed: nothing is drawn from the engine then. */
    property bool pageActive: true
    /** Where there is no picture: the loading state while the stream opens or recovers, and why it failed. False leaves a plain box. */
    property bool showsStreamState: true
    /** Off while the host covers a recovery with a veil of its own. */
    property bool showsLoading: true

    readonly property var engine: controller ? controller.engine : null
    readonly property bool hasPicture: engine !== null && engine.videoWidth > 0 && engine.videoHeight > 0
    readonly property string failureMessage: controller && controller.failureMessage ? controller.failureMessage : ""
    readonly property bool loading: engine !== null && !hasPicture && failureMessage.length === 0
                                    && (engine.opening || engine.buffering || controller.isRecovering === true)
    /** The view's own fullscreen: the picture over the whole window with the same controls. */
    readonly property bool ownFullscreen: d.ownFullscreen
    readonly property Item controlsItem: controlsLoader.item

    function enterFullscreen() { d.ownFullscreen = true }
    function exitFullscreen() { d.ownFullscreen = false }
    function toggleFullscreen() { d.ownFullscreen = !d.ownFullscreen }

    readonly property var defaultSubtitleStyle: ({
        visible: true, color: Theme.text, backgroundColor: Theme.withOpacity(Theme.videoBackground, 0.67), fontSize: 32, bold: false, lineHeight: 1.4
    })
    readonly property var effectiveSubtitleStyle: subtitleStyle ? subtitleStyle : defaultSubtitleStyle

    onFitChanged: PlaybackSteps.applyFit(engine, fit)
    onEngineChanged: PlaybackSteps.applyFit(engine, fit)

    QtObject {
        id: d
        property bool ownFullscreen: false
        // Set only when this view paused a playing title for a hidden window.
        property bool pausedByView: false
    }

    // Minimised or hidden: pause; shown again: resume only what this view paused.
    Connections {
        target: view.Window.window
        function onVisibilityChanged(visibility) {
            if (!view.controller)
                return
            const away = visibility === Window.Minimized || visibility === Window.Hidden
            if (away && view.controller.isPlaying) {
                d.pausedByView = true
                view.controller.pausePlayback()
            } else if (!away && d.pausedByView) {
                d.pausedByView = false
                view.controller.resumePlayback()
            }
        }
    }

    Rectangle {
        id: inner
        objectName: "videoInner"
        parent: d.ownFullscreen && view.Window.window ? view.Window.window.contentItem : view
        anchors.fill: parent
        z: d.ownFullscreen ? 1000 : 0
        color: Theme.videoBackground
        visible: view.pageActive

        MpvVideoItem {
            id: picture
            objectName: "videoPicture"
            anchors.fill: parent
            engine: view.pageActive ? view.engine : null
            smooth: false
        }

        // No picture: nothing of an earlier one shows through.
        Rectangle {
            anchors.fill: parent
            color: Theme.videoBackground
            visible: view.showsStreamState && !view.hasPicture
        }

        BusyIndicator {
            objectName: "videoLoading"
            anchors.centerIn: parent
            visible: view.showsStreamState && view.showsLoading && view.loading
            running: visible
            Material.accent: Theme.text
        }

        Text {
            objectName: "videoFailure"
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.margin
            visible: view.showsStreamState && !view.hasPicture && view.failureMessage.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Bidi.directed(view.failureMessage)
            textFormat: Text.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontBody
        }

        Rectangle {
            id: subtitleBand
            objectName: "subtitleBand"
            readonly property var style: view.effectiveSubtitleStyle
            readonly property string line: view.controller && view.controller.subtitles ? view.controller.subtitles.subtitleText : ""
            visible: style.visible && line.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: Theme.margin
            width: Math.min(subtitleText.implicitWidth + 16, parent.width - 32)
            height: subtitleText.implicitHeight + 8
            color: style.backgroundColor
            radius: 4
            Text {
                id: subtitleText
                objectName: "subtitleText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 48)
                text: Bidi.directed(subtitleBand.line)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: subtitleBand.style.color
                font.pixelSize: subtitleBand.style.fontSize
                font.bold: subtitleBand.style.bold
                lineHeight: subtitleBand.style.lineHeight
                font.family: "Arial"
                style: subtitleBand.style.bold ? Text.Outline : Text.Normal
                styleColor: Theme.videoBackground
            }
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            hoverEnabled: true
            onDoubleClicked: view.toggleFullscreen()
            onPositionChanged: if (controlsLoader.item && controlsLoader.item.wakeControls) controlsLoader.item.wakeControls()
            onWheel: (wheel) => {
                if (!view.engine)
                    return
                const step = wheel.angleDelta.y > 0 ? 5 : -5
                PlaybackSteps.setVolume(view.engine, Math.max(0, Math.min(100, view.engine.volume + step)))
            }
        }

        Loader {
            id: controlsLoader
            objectName: "controlsLoader"
            anchors.fill: parent
            sourceComponent: view.controls
            onLoaded: item.videoView = view
        }
    }
}
