import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelto.Core
import Zelto.Home

// The folder that live TV recordings are written to.
SettingsSectionFrame {
    id: section

    title: qsTr("Recordings")
    subtitle: qsTr("Select storage path for Live TV recordings")

    GlassCard {
        id: card
        width: parent.width
        padding: 16

        GridLayout {
            width: parent.width
            columns: card.width >= 420 ? 3 : 1
            columnSpacing: 16
            rowSpacing: 16

            Icon {
                codePoint: Glyphs.folder
                size: card.width >= 420 ? 32 : 28
                color: Theme.selection
            }
            Column {
                Layout.fillWidth: true
                spacing: Theme.spacingTiny
                Label {
                    width: parent.width
                    text: Bidi.directed(qsTr("Recording Path"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.bold: true
                }
                Label {
                    objectName: "recordingPathText"
                    width: parent.width
                    text: Bidi.directed(SettingsModel.recordingPath.length > 0 ? SettingsModel.recordingPath : qsTr("Not selected"))
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.5)
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            TVFocusable {
                id: selectFolder
                objectName: "selectFolderButton"
                Layout.fillWidth: card.width < 420
                implicitWidth: buttonRow.implicitWidth + 32
                implicitHeight: 44
                onTapped: Pickers.openFolder(folderDialog)

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: Theme.selection
                    border.width: FocusStyle.borderWidth
                    border.color: selectFolder.hasFocus ? Theme.focus : "transparent"
                }
                Row {
                    id: buttonRow
                    anchors.centerIn: parent
                    spacing: Theme.spacingSmall
                    Icon { codePoint: Glyphs.folderOpen; size: 18; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Bidi.directed(qsTr("Select Folder"))
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.bold: true
                    }
                }
            }
        }
    }

    Rectangle {
        width: parent.width
        height: warning.implicitHeight + 24
        radius: Theme.radiusSmall
        color: Theme.withOpacity(Theme.warning, 0.1)
        border.color: Theme.withOpacity(Theme.warning, 0.5)

        Row {
            id: warning
            x: 12
            y: 12
            width: parent.width - 24
            spacing: Theme.spacing
            Icon { codePoint: Glyphs.alert; size: 22; color: Theme.warning }
            Label {
                width: parent.width - 34
                text: Bidi.directed(qsTr("recording_space_warning"))
                textFormat: Text.PlainText
                color: Theme.warning
                wrapMode: Text.Wrap
            }
        }
    }

    FolderDialog {
        id: folderDialog
        objectName: "recordingFolderDialog"
        currentFolder: SettingsModel.recordingPath.length > 0 ? "file://" + SettingsModel.recordingPath : ""
        onAccepted: SettingsModel.chooseRecordingFolder(selectedFolder)
    }
}
