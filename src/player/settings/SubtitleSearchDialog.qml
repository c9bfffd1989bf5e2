import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The "Search Subtitles" dialog: the query (kept by the controller between openings), the
    language, Cancel and Search. Search and Enter close it and run the search.
*/
Popup {
    id: dialog
    objectName: "subtitleSearchDialog"

    property var controller: null
    /** Where the results open. */
    property Item host: parent
    readonly property var subtitles: controller ? controller.subtitles : null
    /** A search (or a download) still runs: Search waits for it. */
    readonly property bool busy: PlayerSettingsSheets.subtitlesBusy(subtitles)

    function search() {
        if (busy)
            return
        const host = dialog.host
        const controller = dialog.controller
        const query = queryField.text
        const language = subtitles ? subtitles.subtitleSearchLanguage : "ar"
        dialog.close()
        PlayerSettingsSheets.runSubtitleSearch(host, controller, query, language)
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(parent.width - 32, 420) : 420
    padding: Theme.spacingLarge
    onClosed: destroy()

    Overlay.modal: Rectangle { color: Theme.scrim }
    background: Rectangle { radius: Theme.radiusDialog; color: Theme.dialogSurface }

    contentItem: Column {
        spacing: 16

        Text {
            text: Bidi.directed(qsTr("Search Subtitles"))
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontTitle
        }

        TextField {
            id: queryField
            objectName: "subtitleQueryField"
            width: parent.width
            focus: true
            color: Theme.text
            placeholderText: Bidi.directed(qsTr("Movie or Episode name..."))
            leftPadding: 36
            text: dialog.subtitles ? dialog.subtitles.subtitleSearchQuery : ""
            onTextEdited: if (dialog.subtitles) dialog.subtitles.subtitleSearchQuery = text
            onAccepted: dialog.search()
            Keys.onDownPressed: languageRow.forceActiveFocus()
            Icon { anchors.left: parent.left; anchors.leftMargin: 8; anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.magnify; size: 20; color: Theme.whiteAt(0.7) }
        }

        SheetRow {
            id: languageRow
            objectName: "subtitleLanguageRow"
            x: 0
            width: parent.width
            codePoint: Glyphs.translate
            text: qsTr("Language")
            onTapped: dialog.subtitles.subtitleSearchLanguage = SubtitleChoices.nextLanguage(dialog.subtitles.subtitleSearchLanguage)
            onKeyPressed: (event) => {
                if (event.key === Qt.Key_Up) {
                    queryField.forceActiveFocus()
                    event.accepted = true
                } else if (event.key === Qt.Key_Down) {
                    searchButton.forceActiveFocus()
                    event.accepted = true
                }
            }
            trailing: Component {
                ComboBox {
                    objectName: "subtitleLanguageChoice"
                    focusPolicy: Qt.NoFocus
                    flat: true
                    implicitWidth: 100
                    model: SubtitleChoices.languages().map((code) => code.toUpperCase())
                    currentIndex: SubtitleChoices.languages().indexOf(dialog.subtitles ? dialog.subtitles.subtitleSearchLanguage : "ar")
                    onActivated: (index) => dialog.subtitles.subtitleSearchLanguage = SubtitleChoices.languages()[index]
                }
            }
        }

        Row {
            anchors.right: parent.right
            spacing: Theme.spacingSmall

            component DialogButton: TVFocusable {
                id: button
                property string label
                property bool primary: false
                property bool busy: false
                width: buttonText.implicitWidth + 32
                height: 40
                onKeyPressed: (event) => {
                    if (event.key === Qt.Key_Up) {
                        languageRow.forceActiveFocus()
                        event.accepted = true
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: button.primary ? (button.hasFocus ? Theme.playerBlue : Theme.withOpacity(Theme.focusFill, 0.3))
                                          : (button.hasFocus ? Theme.withOpacity(Theme.badge, 0.25) : "transparent")
                    border.width: button.hasFocus ? 1.5 : 0
                    border.color: button.primary ? Theme.text : Theme.playerRed
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    height: parent.height - 8
                    width: height
                    visible: button.busy
                    running: visible
                }
                Text {
                    id: buttonText
                    anchors.centerIn: parent
                    opacity: button.busy ? 0 : 1
                    text: Bidi.directed(button.label)
                    textFormat: Text.PlainText
                    font.bold: button.primary
                    color: button.primary ? Theme.text : (button.hasFocus ? Theme.playerRed : Theme.whiteAt(0.7))
                    font.pixelSize: Theme.fontBody
                }
            }

            DialogButton {
                objectName: "subtitleSearchCancel"
                label: qsTr("Cancel")
                onTapped: dialog.close()
            }
            DialogButton {
                id: searchButton
                objectName: "subtitleSearchButton"
                label: qsTr("Search")
                primary: true
                busy: dialog.busy
                onTapped: dialog.search()
            }
        }
    }
}
