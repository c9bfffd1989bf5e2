import QtQuick
import QtQuick.Controls
import Zelto.Core

// Offers a newer build; a forced update cannot be dismissed.
Popup {
    id: dialog

    property string downloadLink
    property bool forced: false
    property string latestVersion
    property string releaseNotes

    function offer(link, isForced, latest, notes) {
        downloadLink = link
        forced = isForced
        latestVersion = latest
        releaseNotes = notes
        open()
    }

    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 420, 460)
    modal: true
    focus: true
    padding: 20
    closePolicy: forced ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    onOpened: updateNow.forceActiveFocus()

    background: Rectangle {
        color: "#1E1E1E"
        radius: 16
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.1)
    }

    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        // Back is refused while forced; otherwise it closes like Escape.
        Keys.onPressed: (event) => {
            if (KeyClassifier.isBackKey(event.key)) {
                if (!dialog.forced)
                    dialog.close()
                event.accepted = true
            }
        }

        Column {
            id: column
            width: parent.width
            spacing: 12

            Row {
                spacing: 10
                Label { text: "\u{F020C}"; font.family: "Material Design Icons"; color: "#10B981"; font.pixelSize: 20 }
                Label { text: qsTr("update_available"); color: "white"; font.pixelSize: 18; font.bold: true }
            }

            Label {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Qt.rgba(1, 1, 1, 0.9)
                font.bold: true
                text: qsTr("update_new_version") + "\n" + qsTr("update_latest_version") + " " + dialog.latestVersion
            }

            Column {
                objectName: "releaseNotes"
                visible: dialog.releaseNotes.length > 0
                width: parent.width
                spacing: 4
                Label { text: qsTr("update_release_notes"); color: Qt.rgba(1, 1, 1, 0.7); font.pixelSize: 12 }
                Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Qt.rgba(1, 1, 1, 0.8)
                    text: dialog.releaseNotes
                }
            }

            Row {
                anchors.right: parent.right
                spacing: 12

                TVFocusable {
                    id: later
                    objectName: "laterButton"
                    visible: !dialog.forced
                    width: 110
                    height: 40
                    debugLabel: "UpdateLater"
                    onTapped: dialog.close()
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: later.hasFocus ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
                        border.width: later.hasFocus ? 1.5 : 0
                        border.color: "white"
                        Label {
                            anchors.centerIn: parent
                            text: qsTr("update_later")
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, later.hasFocus ? 1.0 : 0.6)
                        }
                    }
                    KeyNavigation.right: updateNow
                }

                TVFocusable {
                    id: updateNow
                    objectName: "updateNowButton"
                    width: 140
                    height: 40
                    debugLabel: "UpdateNow"
                    onTapped: UpdatePrompt.openDownloadLink(dialog.downloadLink)
                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: "#10B981"
                        border.width: updateNow.hasFocus ? 2 : 0
                        border.color: "white"
                        Label { anchors.centerIn: parent; text: qsTr("update_now"); color: "white"; font.bold: true }
                    }
                    KeyNavigation.left: later
                }
            }
        }
    }
}
