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
    readonly property var engine: controller ? controller.engine : null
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

    component SheetRow: TVFocusable {
        id: row
        property int codePoint
        property string text
        property bool selected: false
        property Component trailing: null
        /** A glyph at the end of the row instead of a trailing element; 0 for none. */
        property int trailingGlyph: 0
        width: parent ? parent.width - 32 : 0
        x: 16
        height: 48
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusSmall
            color: row.hasFocus ? Theme.withOpacity(Theme.focusFill, 0.25) : (row.selected ? Theme.whiteAt(0.05) : "transparent")
            border.width: row.hasFocus ? 1.5 : 0
            border.color: Theme.playerBlue
        }
        Icon {
            id: rowIcon
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            codePoint: row.codePoint
            size: 22
            color: row.hasFocus || row.selected ? Theme.playerBlue : Theme.whiteAt(0.7)
        }
        Text {
            anchors.left: rowIcon.right
            anchors.leftMargin: 12
            anchors.right: trailingLoader.left
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(row.text)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.selected ? Theme.playerBlue : (row.hasFocus ? Theme.text : Theme.whiteAt(0.7))
            font.pixelSize: Theme.fontBody
        }
        Loader {
            id: trailingLoader
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: row.trailing
        }
        Icon {
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: row.trailingGlyph !== 0
            codePoint: row.trailingGlyph
            size: 22
            color: row.selected ? Theme.playerBlue : Theme.whiteAt(0.7)
        }
    }

    contentItem: Flickable {
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: 4

            Item { width: 1; height: 8 }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 5; radius: 2.5; color: Theme.whiteAt(0.3) }
            Text {
                x: 16
                width: parent.width - 32
                topPadding: 8
                bottomPadding: 8
                text: Bidi.directed(qsTr("Video Settings"))
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: 18
            }
            Rectangle { width: parent.width; height: 1; color: Theme.whiteAt(0.12) }

            SheetRow {
                objectName: "playbackSpeedRow"
                codePoint: Glyphs.playSpeed
                text: qsTr("Playback Speed")
                autofocus: true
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
