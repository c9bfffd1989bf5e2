import QtQuick
import QtQuick.Controls
import Zelto.Core

/*
    The choice of the recognition language: the seven languages in a list, the current one bold
    with a check mark. Choosing one keeps it for the next listening and closes the dialog.
    Languages this machine has no model for say so.
*/
Popup {
    id: root

    property VoiceInput service: VoiceInputHost.service

    modal: true
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: Theme.margin
    background: Rectangle { color: Theme.dialogSurface; radius: Theme.radiusDialog }

    onOpened: list.forceActiveFocus()

    contentItem: Column {
        spacing: Theme.spacing

        Label {
            text: qsTr("Select Voice Language")
            color: Theme.text
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
        Label {
            objectName: "voiceLanguagesSpoken"
            readonly property var spoken: root.service ? root.service.languages.filter(l => l.hasModel).map(l => l.name) : []
            width: 300
            visible: spoken.length > 0
            wrapMode: Text.Wrap
            text: Bidi.directed(qsTr("voice_languages_spoken").replace("@languages", spoken.join(", ")))
            textFormat: Text.PlainText
            color: Theme.textMuted
        }

        ListView {
            id: list
            width: 300
            height: 400
            clip: true
            focus: true
            model: root.service ? root.service.languages : []
            currentIndex: 0
            keyNavigationEnabled: true

            delegate: TVFocusable {
                id: row
                required property var modelData
                required property int index
                readonly property bool isCurrent: root.service && modelData.id === root.service.localeId

                width: ListView.view.width
                height: 48
                focus: ListView.isCurrentItem
                objectName: "VoiceLanguage_" + modelData.id
                debugLabel: objectName
                onTapped: {
                    root.service.saveVoiceLanguage(modelData.id)
                    root.close()
                }

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: row.hasFocus ? Theme.withOpacity(Theme.focus, 0.2) : "transparent"
                    border.color: row.hasFocus ? Theme.focus : "transparent"
                    border.width: 2
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacing
                    spacing: Theme.spacingSmall
                    Label {
                        text: row.modelData.name + (row.modelData.hasModel ? "" : " (" + qsTr("not available") + ")")
                        textFormat: Text.PlainText
                        color: row.modelData.hasModel ? Theme.text : Theme.textMuted
                        font.bold: row.isCurrent
                    }
                    Icon {
                        visible: row.isCurrent
                        codePoint: Glyphs.check
                        size: 20
                        color: Theme.focus
                    }
                }
            }
        }
    }
}
