import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

// The TV overlay's volume button; its slider shows while the button or the slider has the focus.
FocusScope {
    id: control

    property var engine: null
    property var showControls: null

    readonly property bool buttonFocused: volumeButton.hasFocus
    readonly property bool sliderFocused: slider.activeFocus

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    function wake() {
        if (showControls)
            showControls()
    }

    Row {
        id: row
        spacing: Theme.spacingSmall

        OverlayIconButton {
            id: volumeButton
            objectName: "tvVolumeButton"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: control.engine && control.engine.volume <= 0 ? Glyphs.volumeOff : Glyphs.volumeHigh
            showControls: control.showControls
            onActivated: {
                PlaybackSteps.toggleMute(control.engine)
                control.wake()
            }
        }

        Slider {
            id: slider
            objectName: "tvVolumeSlider"
            anchors.verticalCenter: parent.verticalCenter
            // The focus moves between the button and the slider inside this scope, so it stays shown meanwhile.
            visible: control.activeFocus
            width: 120
            from: 0
            to: 100
            value: control.engine ? control.engine.volume : 100
            onMoved: {
                PlaybackSteps.setVolume(control.engine, value)
                control.wake()
            }
            onActiveFocusChanged: if (activeFocus) control.wake()
            background: Rectangle {
                implicitHeight: 32
                radius: 8
                color: "transparent"
                border.width: 3
                border.color: slider.activeFocus ? Theme.focus : "transparent"
                Rectangle {
                    x: slider.leftPadding
                    y: (parent.height - height) / 2
                    width: slider.availableWidth
                    height: 4
                    radius: 2
                    color: Theme.whiteAt(0.3)
                    Rectangle { width: slider.visualPosition * parent.width; height: parent.height; radius: 2; color: Theme.playerBlue }
                }
            }
        }
    }
}
