import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelto.Core
import Zelto.Ai

// The assistant's conversation: every question goes out with the whole stored conversation.
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: Theme.splashBackground }

    Component.onCompleted: {
        AIAssistant.openChat()
        input.forceActiveFocus()
    }
    Component.onDestruction: {
        if (voice.listening)
            voice.service.stopListening()
        AIAssistant.closeChat()
    }

    function appendToInput(text) {
        input.text = input.text.length > 0 ? input.text + " " + text : text
        input.cursorPosition = input.text.length
        input.forceActiveFocus()
    }

    function send() {
        if (AIAssistant.sendMessage(input.text))
            input.text = ""
        input.forceActiveFocus()
    }

    function paste() {
        const hadText = clipboardText.canPaste
        if (hadText) {
            clipboardText.text = ""
            clipboardText.paste()
            appendToInput(clipboardText.text)
        }
        const hadImage = AIAssistant.attachClipboardImage()
        if (!hadText && !hadImage)
            notice.show(qsTr("ai_clipboard_empty"), 4000)
    }

    // Back leaves the page, from the input too (Backspace stays with the text).
    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            event.accepted = true
            AppNavigator.pop()
        }
    }

    header: ToolBar {
        background: Rectangle { color: Theme.raisedSurface }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacingSmall
            ToolButton {
                FocusFrame {}
                objectName: "chatBackButton"
                text: Bidi.rightToLeft ? "→" : "←"
                font.pixelSize: Theme.fontTitle
                Accessible.name: qsTr("Back")
                onClicked: AppNavigator.pop()
            }
            Label {
                text: Bidi.directed(qsTr("ai_assistant"))
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                Layout.fillWidth: true
            }
            ToolButton {
                FocusFrame {}
                objectName: "clearChatButton"
                text: qsTr("ai_clear_chat")
                ToolTip.visible: hovered || activeFocus
                ToolTip.text: qsTr("ai_clear_chat")
                onClicked: clearDialog.open()
            }
        }
    }

    // Reads the system clipboard's text without touching the input field.
    TextEdit { id: clipboardText; visible: false }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ListView {
            id: list
            objectName: "messageList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: Theme.spacing
            topMargin: 16; bottomMargin: 16; leftMargin: 16; rightMargin: 16
            model: AIAssistant.messages
            delegate: Item {
                id: row
                required property var modelData
                readonly property bool fromUser: modelData.role === "user"
                width: ListView.view.width - 32
                height: bubble.height
                LayoutMirroring.enabled: false
                LayoutMirroring.childrenInherit: true

                Rectangle {
                    id: bubble
                    width: Math.min(row.width * 0.8, content.implicitWidth + 2 * Theme.spacing)
                    height: content.implicitHeight + 2 * Theme.spacing
                    anchors.right: row.fromUser ? parent.right : undefined
                    anchors.left: row.fromUser ? undefined : parent.left
                    radius: Theme.radius
                    color: row.fromUser ? Theme.selection : Theme.raisedSurface
                    border.width: row.fromUser ? 0 : 1
                    border.color: Theme.textMuted

                    ColumnLayout {
                        id: content
                        anchors.fill: parent
                        anchors.margins: Theme.spacing
                        spacing: Theme.spacingSmall

                        Image {
                            visible: row.fromUser && (row.modelData.image || "") !== ""
                            source: visible ? "data:image/jpeg;base64," + row.modelData.image : ""
                            Layout.preferredWidth: 200
                            Layout.preferredHeight: 200 * (implicitWidth > 0 ? implicitHeight / implicitWidth : 1)
                            fillMode: Image.PreserveAspectCrop
                        }
                        Label {
                            visible: !row.fromUser && (row.modelData.modelName || "") !== ""
                            text: Bidi.directed(row.modelData.modelName || "")
                            textFormat: Text.PlainText
                            color: Theme.focus
                            font.bold: true
                            font.pixelSize: Theme.fontCaption
                        }
                        TextEdit {
                            objectName: row.fromUser ? "userText" : "modelText"
                            visible: (row.modelData.text || "") !== ""
                            Layout.maximumWidth: row.width * 0.8 - 2 * Theme.spacing
                            Layout.fillWidth: true
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.Wrap
                            color: Theme.text
                            font.pixelSize: Theme.fontBody
                            // Replies are Markdown shown without images; links are shown, never opened on their own.
                            textFormat: row.fromUser ? TextEdit.PlainText : TextEdit.RichText
                            text: row.fromUser ? (row.modelData.text || "") : AIAssistant.replyHtml(row.modelData.text || "")
                        }
                        RowLayout {
                            spacing: Theme.spacingSmall
                            Button {
                                visible: row.fromUser
                                flat: true
                                text: qsTr("Edit")
                                onClicked: { input.text = row.modelData.text || ""; input.forceActiveFocus() }
                            }
                            Button {
                                flat: true
                                text: qsTr("ai_copy")
                                onClicked: {
                                    clipboardText.text = row.modelData.text || ""
                                    clipboardText.selectAll()
                                    clipboardText.copy()
                                    notice.show(qsTr("copied_to_clipboard"), 1000)
                                }
                            }
                        }
                    }
                }
            }
            onCountChanged: positionViewAtEnd()
        }

        BusyIndicator {
            objectName: "chatBusy"
            running: AIAssistant.isLoading
            visible: running
            Layout.alignment: Qt.AlignHCenter
        }

        Item {
            visible: AIAssistant.pendingImage !== ""
            Layout.preferredWidth: 80
            Layout.preferredHeight: 80
            Layout.leftMargin: 16
            Image {
                objectName: "pendingImagePreview"
                anchors.fill: parent
                source: parent.visible ? "data:image/jpeg;base64," + AIAssistant.pendingImage : ""
                fillMode: Image.PreserveAspectCrop
            }
            ToolButton {
                FocusFrame {}
                anchors.top: parent.top
                anchors.right: parent.right
                text: "×"
                onClicked: AIAssistant.clearPendingImage()
            }
        }

        Pane {
            Layout.fillWidth: true
            background: Rectangle { color: Theme.raisedSurface }
            RowLayout {
                anchors.fill: parent
                spacing: Theme.spacingSmall
                // Spoken questions, in the voice language of the search fields; each result
                // replaces the input's text.
                VoiceSearchButton {
                    id: voice
                    objectName: "chatVoiceInput"
                    fieldId: "ai_chat"
                    onWordsRecognized: (words) => {
                        input.text = words
                        input.cursorPosition = input.text.length
                    }
                }
                ToolButton {
                    FocusFrame {}
                    text: qsTr("ai_paste")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("ai_paste_tip")
                    onClicked: screen.paste()
                }
                ToolButton {
                    FocusFrame {}
                    text: qsTr("ai_attach_image")
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("ai_attach_image")
                    onClicked: Pickers.openFile(imagePicker)
                }
                TextArea {
                    id: input
                    objectName: "chatInput"
                    Layout.fillWidth: true
                    Layout.maximumHeight: font.pixelSize * 7
                    placeholderText: qsTr("ai_chat_hint")
                    wrapMode: TextArea.Wrap
                    color: Theme.text
                    background: Rectangle {
                        radius: Theme.radiusSmall
                        color: Theme.windowBackground
                        border.width: 2
                        border.color: input.activeFocus ? Theme.focus : "transparent"
                    }
                    // Enter sends; Shift+Enter starts a new line.
                    Keys.onReturnPressed: event => {
                        if (event.modifiers & Qt.ShiftModifier)
                            event.accepted = false
                        else
                            screen.send()
                    }
                    Keys.onEnterPressed: screen.send()
                    // The arrows at the edges and Tab reach the buttons around the input.
                    Keys.onPressed: (event) => {
                        if (TextEdges.leave(input, screen, event))
                            event.accepted = true
                    }
                }
                ToolButton {
                    FocusFrame {}
                    objectName: "suggestionsButton"
                    text: qsTr("ai_suggested_questions")
                    ToolTip.visible: hovered || activeFocus
                    ToolTip.text: qsTr("ai_suggested_questions")
                    onClicked: suggestions.open()
                }
                RoundButton {
                    FocusFrame {}
                    objectName: "sendButton"
                    text: "➤"
                    onClicked: screen.send()
                }
            }
        }
    }

    FileDialog {
        id: imagePicker
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.bmp *.gif)"]
        onAccepted: AIAssistant.attachImageFile(selectedFile)
    }

    Dialog {
        id: suggestions
        objectName: "suggestionsDialog"
        title: qsTr("ai_suggested_questions")
        anchors.centerIn: parent
        modal: true
        standardButtons: Dialog.Cancel
        ListView {
            implicitWidth: 480
            implicitHeight: contentHeight
            model: [qsTr("ai_suggest_1"), qsTr("ai_suggest_2"), qsTr("ai_suggest_3"), qsTr("ai_suggest_4"),
                    qsTr("ai_suggest_5"), qsTr("ai_suggest_6")]
            delegate: ItemDelegate {
                required property string modelData
                width: ListView.view.width
                text: modelData
                onClicked: { suggestions.close(); screen.appendToInput(modelData) }
            }
        }
    }

    Dialog {
        id: clearDialog
        objectName: "clearChatDialog"
        title: qsTr("ai_confirm_clear")
        anchors.centerIn: parent
        modal: true
        Label { text: qsTr("ai_confirm_clear_question"); color: Theme.text }
        footer: DialogButtonBox {
            Button { text: qsTr("cancel"); DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
            Button {
                objectName: "confirmClearButton"
                text: qsTr("Clear")
                Material.foreground: Theme.danger
                DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
            }
        }
        onAccepted: AIAssistant.clearChat()
    }

    Label {
        id: notice
        function show(message, ms) { text = message; visible = true; hideTimer.interval = ms; hideTimer.restart() }
        visible: false
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 96
        padding: Theme.spacing
        color: Theme.text
        background: Rectangle { color: Theme.snackbarSurface; radius: Theme.radiusSmall }
        Timer { id: hideTimer; onTriggered: notice.visible = false }
    }
}
