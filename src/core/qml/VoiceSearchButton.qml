import QtQuick
import QtQuick.Controls
import Zelto.Core

/*
    The microphone of a search field and the badge of its recognition language. Shown only while a
    voice input is registered; the words recognised for fieldId arrive through wordsRecognized.
*/
Row {
    id: root

    /** "category", "channel", "vod_search" or "ai_chat". */
    required property string fieldId
    readonly property VoiceInput service: VoiceInputHost.service
    readonly property bool listening: service !== null && service.isListening && service.activeFieldId === fieldId
    property alias microphoneNode: microphone.focusNode
    property alias languageNode: badge.focusNode

    signal wordsRecognized(string words)

    visible: service !== null
    spacing: Theme.spacingTiny
    layoutDirection: Qt.application.layoutDirection

    Connections {
        target: root.service
        function onWordsRecognized(fieldId, words, isFinal) {
            if (fieldId === root.fieldId)
                root.wordsRecognized(words)
        }
    }

    TVFocusable {
        id: microphone
        width: 40
        height: 40
        debugLabel: "VoiceSearch_" + root.fieldId
        onTapped: root.service.toggleVoiceSearch(root.fieldId)

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: root.listening ? Theme.danger : (microphone.hasFocus ? Theme.withOpacity(Theme.focus, 0.3) : "transparent")
            border.color: microphone.hasFocus ? Theme.focus : "transparent"
            border.width: 2
        }
        Icon {
            anchors.centerIn: parent
            codePoint: Glyphs.microphone
            size: 22
        }
    }

    TVFocusable {
        id: badge
        objectName: "voiceLanguageBadge"
        width: 36
        height: 40
        debugLabel: "VoiceLanguage_" + root.fieldId
        onTapped: picker.open()
        Accessible.name: qsTr("Change Voice Language")

        Rectangle {
            anchors.centerIn: parent
            width: 32
            height: 22
            radius: Theme.radiusSmall / 2
            color: badge.hasFocus ? Theme.focus : Theme.whiteAt(0.15)
            Label {
                anchors.centerIn: parent
                // Re-read when the locale changes.
                text: root.service ? Bidi.directed((root.service.localeId, root.service.voiceLanguageCode())) : ""
                color: badge.hasFocus ? Theme.textOnLight : Theme.text
                font.pixelSize: Theme.fontCaption
                font.bold: true
            }
        }
    }

    VoiceLanguagePicker { id: picker }
}
