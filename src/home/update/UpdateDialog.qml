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
    width: Math.min(parent ? parent.width - 2 * Theme.margin : 420, 460)
    modal: true
    focus: true
    padding: Theme.spacingLarge
    closePolicy: forced ? Popup.NoAutoClose : (Popup.CloseOnEscape | Popup.CloseOnPressOutside)
    onOpened: updateNow.forceActiveFocus()
    Overlay.modal: Rectangle { color: Theme.scrim }

    background: Rectangle {
        color: Theme.dialogSurface
        radius: Theme.radiusLarge
        border.width: 1
        border.color: Theme.whiteAt(0.1)
    }

    contentItem: FocusScope {
        implicitHeight: column.implicitHeight
        // A popup lies outside the mirrored root, so it mirrors itself.
        LayoutMirroring.enabled: AppLanguage.rightToLeft
        LayoutMirroring.childrenInherit: true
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
            spacing: Theme.spacing

            Row {
                anchors.left: parent.left
                spacing: 10
                Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.update; color: Theme.selection; size: 20 }
                Label { text: Bidi.directed(qsTr("update_available")); color: Theme.text; font.pixelSize: Theme.fontTitle; font.bold: true }
            }

            Label {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.9)
                font.bold: true
                text: Bidi.directed(qsTr("update_new_version") + "\n" + qsTr("update_latest_version") + " " + dialog.latestVersion)
            }

            Column {
                objectName: "releaseNotes"
                visible: dialog.releaseNotes.length > 0
                width: parent.width
                spacing: Theme.spacingTiny
                Label { width: parent.width; text: Bidi.directed(qsTr("update_release_notes")); color: Theme.whiteAt(0.7); font.pixelSize: Theme.fontCaption }
                Label {
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.8)
                    text: Bidi.directed(dialog.releaseNotes)
                }
            }

            Row {
                anchors.right: parent.right
                spacing: Theme.spacing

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
                        radius: Theme.radiusSmall
                        color: later.hasFocus ? Theme.whiteAt(0.15) : "transparent"
                        border.width: later.hasFocus ? 1.5 : 0
                        border.color: Theme.text
                        Label {
                            anchors.centerIn: parent
                            text: Bidi.directed(qsTr("update_later"))
                            font.weight: Font.Medium
                            color: Theme.whiteAt(later.hasFocus ? 1.0 : 0.6)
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
                        radius: Theme.radiusSmall
                        color: Theme.selection
                        border.width: updateNow.hasFocus ? 2 : 0
                        border.color: Theme.text
                        Label { anchors.centerIn: parent; text: Bidi.directed(qsTr("update_now")); color: Theme.text; font.bold: true }
                    }
                    KeyNavigation.left: later
                }
            }
        }
    }
}
