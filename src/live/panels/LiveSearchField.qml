import QtQuick
import QtQuick.Controls
import Zelto.Core

// The search field of the sidebar and the channel list: a search icon (or the host's prefix), the
// text, and a clear button while there is text. The host handles its keys through keyPressed.
TextField {
    id: field

    /** Replaces the search icon (the compact layout's menu button). */
    property Component prefix: null
    property real iconSize: 20
    /** The voice input's name for this field ("category", "channel"); empty leaves the microphone out. */
    property string voiceFieldId

    signal keyPressed(var event)

    leftPadding: prefixHolder.width + 16
    rightPadding: (clear.visible ? clear.width + 12 : 12) + (voice.visible ? voice.width + 4 : 0)
    color: Theme.text
    placeholderTextColor: Theme.whiteAt(0.4)
    selectByMouse: true
    inputMethodHints: Qt.ImhNoPredictiveText
    Keys.onPressed: (event) => {
        event.accepted = false
        field.keyPressed(event)
    }
    background: Rectangle {
        radius: Theme.radius
        color: Theme.whiteAt(0.08)
        border.width: field.activeFocus ? 1.5 : 0
        border.color: Theme.focus
    }

    Item {
        id: prefixHolder
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: prefixLoader.item ? prefixLoader.item.width : field.iconSize
        height: parent.height
        Icon {
            anchors.centerIn: parent
            visible: field.prefix === null
            codePoint: Glyphs.magnify
            size: field.iconSize
            color: Theme.whiteAt(0.5)
        }
        Loader {
            id: prefixLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: field.prefix
        }
    }

    Icon {
        id: clear
        objectName: field.objectName + "Clear"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: field.text.length > 0
        codePoint: Glyphs.closeCircle
        size: 22
        color: Theme.whiteAt(0.7)
        TapHandler { onTapped: UiUtilities.clearTextField(field) }
    }

    VoiceSearchButton {
        id: voice
        fieldId: field.voiceFieldId
        visible: field.voiceFieldId !== "" && service !== null
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        onWordsRecognized: (words) => field.text = words
    }
}
