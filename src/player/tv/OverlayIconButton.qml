import QtQuick
import Zelto.Core

// The round button of the TV player overlay; its label shows beside the icon only while focused.
TVFocusable {
    id: button

    property int codePoint
    property color iconColor: Theme.text
    property real iconSize: 28
    property string label
    /** The overlay's showControls, run when the focus arrives. */
    property var showControls: null
    /** Runs on a tap or select. */
    signal activated()

    readonly property bool labelShown: hasFocus && label.length > 0

    implicitHeight: iconSize + 24
    implicitWidth: labelShown ? content.implicitWidth + 32 : implicitHeight
    onTapped: activated()
    onHasFocusChanged: if (hasFocus && showControls) showControls()

    FocusGlow {
        anchors.fill: face
        radius: face.radius
        shadows: FocusStyle.focusGlowShadows(button.hasFocus)
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: height / 2
        color: FocusStyle.focusFillColor(button.hasFocus)
        border.width: button.hasFocus ? 3.5 : 2
        border.color: button.hasFocus ? Theme.focus : "transparent"

        Row {
            id: content
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: button.codePoint
                size: button.iconSize
                color: button.iconColor
            }
            Text {
                objectName: "overlayButtonLabel"
                anchors.verticalCenter: parent.verticalCenter
                visible: button.labelShown
                text: Bidi.directed(button.label)
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontSubtitle
            }
        }
    }
}
