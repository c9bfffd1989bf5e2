import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// Keywords that hide matching channels and media; applied when the settings page closes.
SettingsSectionFrame {
    title: qsTr("Content Filtering")
    subtitle: qsTr("Filter channels and media by keywords")

    GlassCard {
        width: parent.width

        Column {
            width: parent.width
            spacing: Theme.spacing

            Label {
                width: parent.width
                text: Bidi.directed(qsTr("enter_keywords_comma_separated"))
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.7)
                wrapMode: Text.Wrap
            }
            TextField {
                id: field
                objectName: "contentFilterField"
                /** The settings page's key navigation reaches it and leaves its keys to it. */
                readonly property bool settingsFocusTarget: true
                readonly property bool settingsTextField: true
                width: parent.width
                text: SettingsModel.contentFilter
                placeholderText: qsTr("filter_keywords_hint")
                color: Theme.text
                onTextEdited: SettingsModel.setContentFilter(text)
                // Back leaves the field; the next Back goes on to the menu.
                Keys.onEscapePressed: (event) => {
                    event.accepted = true
                    field.focus = false
                }
            }
        }
    }
}
