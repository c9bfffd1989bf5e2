import QtQuick
import QtQuick.Controls
import Zelto.Core

/*
    "Enter Video URL": finished(url) with the trimmed text on OK or Enter, the empty text on
    Cancel; Back or a tap outside closes it with no answer. It removes itself afterwards.
*/
Popup {
    id: dialog
    objectName: "videoUrlDialog"

    signal finished(string url)

    /** The text typed so far. */
    property string typed: ""

    function answer(url) {
        finished(url)
        close()
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 480) : 480
    padding: Theme.spacingLarge
    onClosed: destroy()

    Overlay.modal: Rectangle { color: Theme.scrim }
    background: Rectangle { radius: Theme.radiusDialog; color: Theme.dialogSurface }

    contentItem: Column {
        spacing: 16
        Text {
            text: Bidi.directed(qsTr("Enter Video URL"))
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontTitle
        }
        TextField {
            id: urlField
            objectName: "videoUrlField"
            width: parent.width
            focus: true
            color: Theme.text
            inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
            placeholderText: "https://example.com/video.m3u8"
            placeholderTextColor: Theme.textMuted
            onTextChanged: dialog.typed = text
            onAccepted: dialog.answer(dialog.typed.trim())
            Keys.onDownPressed: okButton.forceActiveFocus()
        }
        Row {
            anchors.right: parent.right
            spacing: Theme.spacingSmall

            TVFocusable {
                id: cancelButton
                objectName: "videoUrlCancel"
                width: cancelText.implicitWidth + 32
                height: 40
                onTapped: dialog.answer("")
                KeyNavigation.right: okButton
                Keys.onUpPressed: urlField.forceActiveFocus()
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: cancelButton.hasFocus ? 1.5 : 0
                    border.color: Theme.playerRed
                }
                Text {
                    id: cancelText
                    anchors.centerIn: parent
                    text: Bidi.directed(qsTr("Cancel"))
                    textFormat: Text.PlainText
                    color: cancelButton.hasFocus ? Theme.playerRed : Theme.whiteAt(0.7)
                    font.pixelSize: Theme.fontBody
                }
            }
            TVFocusable {
                id: okButton
                objectName: "videoUrlOk"
                width: okText.implicitWidth + 32
                height: 40
                onTapped: dialog.answer(dialog.typed.trim())
                KeyNavigation.left: cancelButton
                Keys.onUpPressed: urlField.forceActiveFocus()
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: okButton.hasFocus ? 1.5 : 0
                    border.color: Theme.text
                }
                Text {
                    id: okText
                    anchors.centerIn: parent
                    text: Bidi.directed(qsTr("OK"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontBody
                }
            }
        }
    }
}
