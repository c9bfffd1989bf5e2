import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The size and background of subtitles, with a preview; a playing subtitle follows at once.
SettingsSectionFrame {
    id: section

    readonly property color backgroundColor: SettingsModel.subtitleBackgroundColor(SettingsModel.subtitleBackground)
    readonly property bool darkText: SettingsModel.subtitleBackground === "White" || SettingsModel.subtitleBackground === "Yellow"

    title: qsTr("Subtitle Settings")
    subtitle: qsTr("Adjust subtitle appearance")

    SettingsSliderTile {
        objectName: "subtitleSizeTile"
        width: parent.width
        title: qsTr("Size") + ": " + Math.round(SettingsModel.subtitleSize) + "px"
        value: SettingsModel.subtitleSize
        from: 16
        to: 72
        stepSize: 2
        onStepped: (direction) => SettingsModel.stepSubtitleSize(direction)
        onMoved: (value) => SettingsModel.setSubtitleSize(value)
    }
    SettingsChoiceTile {
        objectName: "subtitleBackgroundTile"
        width: parent.width
        title: qsTr("Background Color")
        choices: ["Transparent", "Black", "White", "Yellow"]
        currentValue: SettingsModel.subtitleBackground
        onChosen: (value) => SettingsModel.setSubtitleBackground(value)
    }
    Rectangle {
        width: parent.width
        height: Math.max(140, preview.implicitHeight + 48)
        radius: Theme.radius
        color: Theme.videoBackground

        Rectangle {
            anchors.centerIn: parent
            width: Math.min(parent.width - 16, preview.implicitWidth + 16)
            height: preview.implicitHeight + 8
            radius: 4
            color: section.backgroundColor

            Text {
                id: preview
                objectName: "subtitlePreview"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 32)
                text: Bidi.directed(qsTr("This is a subtitle preview"))
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: SettingsModel.subtitleSize
                font.bold: true
                color: section.darkText ? Theme.textOnLight : Theme.text
                // The outline that keeps white text readable on a clear background.
                style: SettingsModel.subtitleBackground === "Transparent" ? Text.Outline : Text.Normal
                styleColor: Theme.videoBackground
            }
        }
    }
}
