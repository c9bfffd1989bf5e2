import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Zelto.Core
import Zelto.Home

// The feedback form: a name, an e-mail address, the message and one screenshot, sent to the
// backend service. Back closes the page.
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})
    property bool isSending: false
    /** The picked image's bytes; null without a screenshot. */
    property var screenshot: null
    property int screenshotBytes: 0
    property string messageError

    background: Rectangle { color: Theme.dashboardBackground }

    function pickScreenshot() { Pickers.openFile(filePicker) }

    function takeScreenshot(file) {
        const picked = FeedbackSender.readScreenshot(file)
        if (picked.tooLarge) {
            SnackbarService.show("", "feedback_image_too_large", SnackbarService.Kind.error)
            return
        }
        if (picked.error !== undefined) {
            SnackbarService.show("", "feedback_image_unreadable", SnackbarService.Kind.error)
            return
        }
        screenshot = picked.bytes
        screenshotBytes = picked.bytes.byteLength
        thumbnail.source = file
    }

    function removeScreenshot() {
        screenshot = null
        screenshotBytes = 0
        thumbnail.source = ""
    }

    function sendFeedback() {
        messageError = FeedbackSender.validate(messageField.text)
        if (messageError.length > 0)
            return
        isSending = true
        const mounted = d.mounted
        FeedbackSender.sendFeedback(nameField.text, emailField.text, messageField.text,
                                    screenshot !== null ? screenshot : new ArrayBuffer(0), screenshot !== null).then(function(error) {
            if (!mounted.alive)
                return
            if (error.length === 0) {
                SnackbarService.show("", "feedback_sent", SnackbarService.Kind.success)
                nameField.text = ""
                emailField.text = ""
                messageField.text = ""
                removeScreenshot()
            } else {
                SnackbarService.show("", "feedback_send_failed", SnackbarService.Kind.error)
            }
            isSending = false
        })
    }

    QtObject {
        id: d
        property var mounted: ({ alive: true })
    }
    Component.onDestruction: d.mounted.alive = false

    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            AppNavigator.pop()
            event.accepted = true
        }
    }

    FileDialog {
        id: filePicker
        title: qsTr("attach_image")
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"]
        onAccepted: screen.takeScreenshot(selectedFile)
    }

    header: Item {
        height: 56
        Label {
            anchors.centerIn: parent
            text: Bidi.directed(qsTr("Feedback"))
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontHeading
            font.bold: true
            color: Theme.text
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: card.height + 48
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Rectangle {
            id: card
            x: (scroller.width - width) / 2
            y: 24
            width: Math.min(600, scroller.width - 48)
            height: form.implicitHeight + 48
            radius: 16
            color: Theme.whiteAt(0.05)
            border.width: 1
            border.color: Theme.whiteAt(0.1)

            Column {
                id: form
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 16

                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Bidi.directed(qsTr("feedback_heading"))
                    textFormat: Text.PlainText
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    color: Theme.text
                    bottomPadding: Theme.spacingSmall
                }

                FeedbackField {
                    id: nameField
                    objectName: "feedbackName"
                    width: parent.width
                    label: qsTr("feedback_name_label")
                    focus: true
                    KeyNavigation.down: emailField
                    onAccepted: emailField.forceActiveFocus()
                }

                FeedbackField {
                    id: emailField
                    objectName: "feedbackEmail"
                    width: parent.width
                    label: qsTr("feedback_email_label")
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                    KeyNavigation.up: nameField
                    KeyNavigation.down: messageField
                    onAccepted: messageField.forceActiveFocus()
                }

                FeedbackField {
                    id: messageField
                    objectName: "feedbackMessage"
                    width: parent.width
                    label: qsTr("feedback_message_label")
                    lines: 5
                    navigationScope: screen
                    error: qsTr(screen.messageError)
                    KeyNavigation.up: emailField
                }

                // The screenshot area.
                Rectangle {
                    width: parent.width
                    height: shotArea.implicitHeight + 24
                    radius: 8
                    color: Theme.blackAt(0.2)

                    Item {
                        id: shotArea
                        x: 12
                        y: 12
                        width: parent.width - 24
                        implicitHeight: screen.screenshot !== null ? 60 : attach.height

                        TVFocusable {
                            id: attach
                            objectName: "attachImage"
                            visible: screen.screenshot === null
                            width: attachRow.implicitWidth + 32
                            height: 40
                            onTapped: screen.pickScreenshot()
                            Rectangle {
                                anchors.fill: parent
                                radius: 8
                                color: attach.hasFocus ? Theme.text : Theme.whiteAt(0.1)
                            }
                            Row {
                                id: attachRow
                                anchors.centerIn: parent
                                spacing: Theme.spacingSmall
                                Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.imagePlus; size: 20; color: attach.hasFocus ? Theme.textOnLight : Theme.text }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Bidi.directed(qsTr("attach_image"))
                                    textFormat: Text.PlainText
                                    color: attach.hasFocus ? Theme.textOnLight : Theme.text
                                }
                            }
                        }

                        Row {
                            visible: screen.screenshot !== null
                            spacing: 16

                            TVFocusable {
                                id: preview
                                width: 60
                                height: 60
                                onTapped: previewDialog.open()
                                Image {
                                    id: thumbnail
                                    anchors.fill: parent
                                    fillMode: Image.PreserveAspectCrop
                                    sourceSize.width: 120
                                    asynchronous: true
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: 8
                                    color: "transparent"
                                    border.width: preview.hasFocus ? 2 : 1
                                    border.color: preview.hasFocus ? Theme.focus : Theme.whiteAt(0.3)
                                }
                            }

                            Label {
                                objectName: "screenshotSize"
                                anchors.verticalCenter: parent.verticalCenter
                                text: Bidi.directed(qsTr("feedback_image_size") + "\n" + FeedbackSender.sizeText(screen.screenshotBytes))
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontCaption
                                color: Theme.whiteAt(0.7)
                            }

                            TVFocusable {
                                id: removeShot
                                objectName: "removeScreenshot"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40
                                height: 40
                                onTapped: screen.removeScreenshot()
                                ToolTip.visible: hasFocus
                                ToolTip.text: Bidi.directed(qsTr("feedback_remove_image"))
                                Icon {
                                    anchors.centerIn: parent
                                    codePoint: Glyphs.trashCan
                                    size: 22
                                    color: removeShot.hasFocus ? Theme.text : Theme.danger
                                }
                            }
                        }
                    }
                }

                Item { width: 1; height: 8 }

                Item {
                    width: parent.width
                    height: 52

                    TVFocusable {
                        id: send
                        objectName: "sendFeedback"
                        visible: !screen.isSending
                        anchors.fill: parent
                        onTapped: screen.sendFeedback()
                        Rectangle {
                            anchors.fill: parent
                            radius: 30
                            color: send.hasFocus ? Theme.text : Theme.selection
                        }
                        Row {
                            anchors.centerIn: parent
                            spacing: Theme.spacingSmall
                            Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.send; size: 20; color: send.hasFocus ? Theme.textOnLight : Theme.text }
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Bidi.directed(qsTr("send_feedback"))
                                textFormat: Text.PlainText
                                font.pixelSize: Theme.fontTitle
                                font.bold: true
                                color: send.hasFocus ? Theme.textOnLight : Theme.text
                            }
                        }
                    }

                    BusyIndicator {
                        objectName: "feedbackSending"
                        anchors.centerIn: parent
                        visible: screen.isSending
                        running: visible
                    }
                }
            }
        }
    }

    Dialog {
        id: previewDialog
        anchors.centerIn: Overlay.overlay
        modal: true
        background: null
        contentItem: Image {
            source: thumbnail.source
            fillMode: Image.PreserveAspectFit
            sourceSize.width: Math.min(screen.width - 80, 1600)
        }
        Button {
            anchors.top: parent.top
            anchors.right: parent.right
            flat: true
            text: String.fromCodePoint(Glyphs.close)
            font.family: Theme.iconFontFamily
            font.pixelSize: 30
            onClicked: previewDialog.close()
        }
    }
}
