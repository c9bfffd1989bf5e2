import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The player's bottom sheet of the playback speed and the audio and video tracks. It works on the
    controller's engine directly; both track lists open collapsed each time the sheet opens.
*/
Popup {
    id: sheet
    objectName: "videoSettingsSheet"

    /** The active player controller; its engine is the one changed. */
    property var controller: null
    /** The window's content, where the URL dialog and the file dialog open once the sheet is gone. */
    property Item host: parent
    readonly property var engine: controller ? controller.engine : null
    /** The External Video page's controller, which also opens files and network streams. */
    readonly property bool external: controller !== null && controller.playNetworkVideoFromQml !== undefined
    readonly property var audioRows: VideoSettingsChoices.trackRows(engine ? engine.tracks : [], "audio")
    readonly property var videoRows: VideoSettingsChoices.trackRows(engine ? engine.tracks : [], "video")
    property bool audioTracksExpanded: false
    property bool videoTracksExpanded: false

    function nextSpeed() {
        VideoSettingsChoices.setSpeed(engine, VideoSettingsChoices.nextSpeed(engine ? engine.speed : 1))
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height : 0
    width: parent ? Math.min(parent.width, 640) : 640
    height: parent ? Math.min(parent.height * 0.8, content.implicitHeight + 2 * padding) : 400
    padding: 0
    onClosed: destroy()

    Overlay.modal: Rectangle { color: Theme.withOpacity(Theme.videoBackground, 0.2) }

    // Rounded at the top only: the lower corners reach below the window's edge.
    background: Item {
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.radiusDialog
            color: Theme.withOpacity(Theme.dialogSurface, 0.7)
            border.color: Theme.whiteAt(0.1)
        }
    }

    contentItem: Flickable {
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: Theme.spacingTiny

            Item { width: 1; height: 8 }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 5; radius: 2.5; color: Theme.whiteAt(0.3) }
            Text {
                x: 16
                width: parent.width - 32
                topPadding: Theme.spacingSmall
                bottomPadding: Theme.spacingSmall
                text: Bidi.directed(qsTr("Video Settings"))
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontTitle
            }
            Rectangle { width: parent.width; height: 1; color: Theme.whiteAt(0.12) }

            SheetRow {
                objectName: "openLocalFileRow"
                visible: sheet.external
                codePoint: Glyphs.folderOpen
                text: qsTr("Open Local File")
                autofocus: sheet.external
                onTapped: {
                    const host = sheet.host
                    const controller = sheet.controller
                    sheet.close()
                    PlayerSettingsSheets.pickLocalVideo(host, controller)
                }
            }
            SheetRow {
                objectName: "openNetworkStreamRow"
                visible: sheet.external
                codePoint: Glyphs.ipNetwork
                text: qsTr("Open Network Stream")
                onTapped: {
                    const host = sheet.host
                    const controller = sheet.controller
                    sheet.close()
                    PlayerSettingsSheets.openNetworkStream(host, controller)
                }
            }
            Rectangle { visible: sheet.external; x: 16; width: parent.width - 32; height: 1; color: Theme.whiteAt(0.08) }

            SheetRow {
                objectName: "playbackSpeedRow"
                codePoint: Glyphs.playSpeed
                text: qsTr("Playback Speed")
                autofocus: !sheet.external
                onTapped: sheet.nextSpeed()
                trailing: Component {
                    ComboBox {
                        objectName: "speedChoice"
                        focusPolicy: Qt.NoFocus
                        flat: true
                        implicitWidth: 110
                        model: VideoSettingsChoices.speedTexts()
                        currentIndex: VideoSettingsChoices.speedIndex(sheet.engine ? sheet.engine.speed : 1)
                        displayText: currentIndex < 0 ? VideoSettingsChoices.speedText(sheet.engine ? sheet.engine.speed : 1) : currentText
                        onActivated: (index) => VideoSettingsChoices.setSpeed(sheet.engine, VideoSettingsChoices.speeds[index])
                    }
                }
            }

            SheetRow {
                objectName: "audioTracksRow"
                visible: sheet.audioRows.length > 1
                codePoint: Glyphs.musicNote
                text: qsTr("Audio Tracks")
                onTapped: sheet.audioTracksExpanded = !sheet.audioTracksExpanded
                trailingGlyph: sheet.audioTracksExpanded ? Glyphs.chevronUp : Glyphs.chevronDown
            }
            Repeater {
                model: sheet.audioTracksExpanded ? sheet.audioRows : []
                SheetRow {
                    required property var modelData
                    objectName: "audioTrack_" + modelData.id
                    codePoint: Glyphs.musicNote
                    text: modelData.text
                    selected: modelData.selected
                    onTapped: VideoSettingsChoices.selectTrack(sheet.engine, "audio", modelData.id)
                    trailingGlyph: modelData.selected ? Glyphs.check : 0
                }
            }

            SheetRow {
                objectName: "videoTracksRow"
                visible: sheet.videoRows.length > 1
                codePoint: Glyphs.video
                text: qsTr("Video Tracks")
                onTapped: sheet.videoTracksExpanded = !sheet.videoTracksExpanded
                trailingGlyph: sheet.videoTracksExpanded ? Glyphs.chevronUp : Glyphs.chevronDown
            }
            Repeater {
                model: sheet.videoTracksExpanded ? sheet.videoRows : []
                SheetRow {
                    required property var modelData
                    objectName: "videoTrack_" + modelData.id
                    codePoint: Glyphs.video
                    text: modelData.text
                    selected: modelData.selected
                    onTapped: VideoSettingsChoices.selectTrack(sheet.engine, "video", modelData.id)
                    trailingGlyph: modelData.selected ? Glyphs.check : 0
                }
            }

            Item { width: 1; height: 20 }
        }
    }
}
