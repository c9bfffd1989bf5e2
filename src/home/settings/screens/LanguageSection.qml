import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The interface language: choosing a chip switches every screen at once.
SettingsSectionFrame {
    title: qsTr("Language Settings")
    subtitle: qsTr("Choose your preferred language")

    GlassCard {
        width: parent.width

        Flow {
            width: parent.width
            spacing: Theme.spacing

            Repeater {
                model: AppLanguage.choices
                delegate: TVFocusable {
                    id: chip
                    required property var modelData
                    readonly property bool selected: modelData.code === SettingsModel.language
                    objectName: "languageChip_" + modelData.code
                    width: chipLabel.implicitWidth + 40
                    height: 44
                    onTapped: SettingsModel.chooseLanguage(modelData.code)

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: chip.selected ? Theme.selection : Theme.whiteAt(0.06)
                        border.width: FocusStyle.borderWidth
                        border.color: chip.hasFocus ? Theme.focus : "transparent"
                        Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
                    }
                    Label {
                        id: chipLabel
                        anchors.centerIn: parent
                        text: Bidi.directed(chip.modelData.label)
                        textFormat: Text.PlainText
                        font.bold: true
                        color: chip.selected || chip.hasFocus ? Theme.text : Theme.whiteAt(0.6)
                    }
                }
            }
        }
    }
}
