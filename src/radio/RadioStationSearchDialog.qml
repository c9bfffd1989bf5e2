import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Radio

// "Add Station": asks for a name, searches the directory and adds the tapped result to My Stations.
Item {
    id: flow

    /** Runs when a result was added, so the page can show My Stations. */
    signal stationAdded()

    property string searchedText

    function open() {
        field.text = ""
        searchDialog.open()
    }

    function search(text) {
        searchDialog.close()
        searchedText = text
        searchingPopup.open()
        RadioController.searchDirectory(text)
    }

    function showResults() {
        resultsDialog.open()
    }

    Connections {
        target: RadioController
        function onDirectorySearchFinished(text, count) {
            if (!searchingPopup.opened && !searchingPopup.visible)
                return
            searchingPopup.close()
            if (count > 0)
                flow.showResults()
            else
                SnackbarService.show("Empty", "No stations found")
        }
        function onDirectorySearchFailed(text, error) {
            if (!searchingPopup.opened && !searchingPopup.visible)
                return
            searchingPopup.close()
            SnackbarService.show("Error", "Failed to search: " + error, SnackbarService.Kind.error)
        }
    }

    Dialog {
        id: searchDialog
        objectName: "radioSearchDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(460, parent ? parent.width - 2 * Theme.margin : 460)
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: Bidi.directed("Search Radio Station")
        onOpened: field.forceActiveFocus()

        TextField {
            id: field
            objectName: "radioSearchDialogField"
            width: parent.width
            placeholderText: Bidi.directed("Enter station name...")
            leftPadding: 40
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: Theme.spacingSmall
                codePoint: RadioGlyphs.magnify
                size: 20
                color: Theme.textMuted
            }
            onAccepted: if (text.length > 0) flow.search(text)
        }

        footer: DialogButtonBox {
            Button {
                objectName: "radioSearchCancel"
                text: Bidi.directed(qsTr("cancel"))
                onClicked: searchDialog.close()
            }
            Button {
                objectName: "radioSearchGo"
                text: Bidi.directed(qsTr("Search"))
                onClicked: if (field.text.length > 0) flow.search(field.text)
            }
        }
    }

    Popup {
        id: searchingPopup
        objectName: "radioSearchingPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        padding: Theme.margin

        Row {
            spacing: Theme.spacing
            BusyIndicator { width: 40; height: 40; running: searchingPopup.visible }
            Text {
                height: 40
                verticalAlignment: Text.AlignVCenter
                text: Bidi.directed("Searching...")
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontBody
            }
        }
    }

    Dialog {
        id: resultsDialog
        objectName: "radioResultsDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(520, parent ? parent.width - 2 * Theme.margin : 520)
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: Bidi.directed(qsTr("Search Results") + " \"" + flow.searchedText + "\"")
        onOpened: {
            results.currentIndex = 0
            results.forceActiveFocus()
        }

        ListView {
            id: results
            objectName: "radioResultsList"
            width: parent.width
            height: 300
            clip: true
            model: RadioController.directoryResults
            keyNavigationEnabled: true

            delegate: TVFocusable {
                id: resultRow
                required property var station
                required property int index
                width: ListView.view.width
                height: 56
                focus: ListView.isCurrentItem
                onTapped: {
                    RadioController.addStationFromSearch(station)
                    RadioController.loadStationsBySection("my stations")
                    resultsDialog.close()
                    SnackbarService.show("Success", "Station added to My Stations", SnackbarService.Kind.success)
                    flow.stationAdded()
                }

                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: resultRow.hasFocus ? Theme.whiteAt(0.08) : "transparent"
                    border.width: resultRow.hasFocus ? 2 : 0
                    border.color: Theme.accent
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.margins: Theme.spacingSmall
                    Text {
                        width: parent.width
                        text: Bidi.directed(resultRow.station.name)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.pixelSize: Theme.fontBody
                    }
                    Text {
                        width: parent.width
                        text: Bidi.directed((resultRow.station.country.length > 0 ? resultRow.station.country : "Unknown")
                                            + " - " + (resultRow.station.language.length > 0 ? resultRow.station.language : "Unknown"))
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.textMuted
                        font.pixelSize: Theme.fontSmall
                    }
                }
            }
        }

        footer: DialogButtonBox {
            Button {
                objectName: "radioResultsClose"
                text: Bidi.directed("Close")
                onClicked: resultsDialog.close()
            }
        }
    }
}
