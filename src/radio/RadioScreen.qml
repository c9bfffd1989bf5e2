import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Radio

// The internet radio page: five sections, a search field, the now-playing bar and the station grid.
Page {
    id: screen
    objectName: "radioScreen"

    property string routeName
    property var routeArguments: ({})

    property int selectedSection: 0
    /** Typing pauses this long before the directory is asked; tests shorten it. */
    property int searchDelayMs: 300

    readonly property bool isTv: DeviceInfoService ? DeviceInfoService.isTv : false
    readonly property bool compact: !isTv && (Math.min(Window.width, Window.height) < 600 || width < 750)
    readonly property int columns: width < 600 ? 2 : width < 960 ? 3 : 4

    background: Rectangle { color: Theme.windowBackground }

    function selectSection(index) {
        selectedSection = index
        d.clearing = true
        searchField.text = ""
        d.clearing = false
        searchDebounce.stop()
        switch (index) {
        case 0: RadioController.loadTopStations(); break
        case 1: RadioController.loadArabicStations(); break
        case 2: RadioController.loadCountryStations(); break
        case 3: RadioController.loadStationsBySection("favorites"); break
        case 4: RadioController.loadStationsBySection("my stations"); break
        }
    }

    function onSearchChanged(text) {
        if (selectedSection === 4) {
            RadioController.filterMyStations(text)
        } else if (text.length === 0) {
            searchDebounce.stop()
            RadioController.searchStations(text)
        } else {
            searchDebounce.restart()
        }
    }

    function openDrawer() { drawer.open() }

    function confirmRemove(station) {
        removeDialog.station = station
        removeDialog.open()
    }

    QtObject {
        id: d
        property bool clearing: false
    }

    Timer {
        id: searchDebounce
        interval: screen.searchDelayMs
        onTriggered: RadioController.searchStations(searchField.text)
    }

    Component.onCompleted: {
        RadioController.start()
        selectSection(0)
        firstFocusTimer.start()
    }
    Component.onDestruction: RadioController.stopStation()

    Timer {
        id: firstFocusTimer
        interval: 300
        onTriggered: if (screen.visible) sections.firstSectionFocus.requestFocus()
    }

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape || KeyClassifier.isBackKey(event.key)) {
            event.accepted = true
            AppNavigator.pop()
        }
    }

    Item {
        id: sectionHolder
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: 250
        visible: !screen.compact
    }

    RadioSectionList {
        id: sections
        parent: screen.compact ? drawerContent : sectionHolder
        anchors.fill: parent
        selectedIndex: screen.selectedSection
        nextItem: searchField
        onSectionChosen: (index) => screen.selectSection(index)
        onBackRequested: {
            if (drawer.opened)
                drawer.close()
            else
                AppNavigator.pop()
        }
    }

    Drawer {
        id: drawer
        width: 250
        height: screen.height
        edge: Bidi.rightToLeft ? Qt.RightEdge : Qt.LeftEdge
        interactive: screen.compact
        Item { id: drawerContent; anchors.fill: parent }
    }

    Item {
        id: main
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        anchors.left: screen.compact ? parent.left : sectionHolder.right

        Row {
            id: header
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: Theme.spacing
            height: 48
            spacing: Theme.spacingSmall

            RadioIconButton {
                objectName: "radioMenuButton"
                visible: screen.compact
                anchors.verticalCenter: parent.verticalCenter
                codePoint: RadioGlyphs.menu
                onTapped: screen.openDrawer()
            }

            TextField {
                id: searchField
                objectName: "radioSearchField"
                width: header.width - (screen.compact ? 36 + header.spacing : 0)
                       - (addButton.visible ? addButton.width + header.spacing : 0)
                height: parent.height
                placeholderText: Bidi.directed(qsTr("search_radio_station"))
                leftPadding: 40
                onTextChanged: if (!d.clearing) screen.onSearchChanged(text)
                Keys.onPressed: (event) => {
                    if (KeyClassifier.isArrowDownKey(event.key)) {
                        event.accepted = true
                        // A failure covers the grid: its Retry is what lies below.
                        if (retryButton.visible) {
                            retryButton.forceActiveFocus()
                        } else if (grid.count > 0) {
                            if (grid.currentIndex < 0)
                                grid.currentIndex = 0
                            grid.forceActiveFocus()
                        }
                    } else if (KeyClassifier.isArrowUpKey(event.key)) {
                        event.accepted = true
                        sections.firstSectionFocus.requestFocus()
                    }
                }
                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacingSmall
                    codePoint: RadioGlyphs.magnify
                    size: 20
                    color: Theme.textMuted
                }
            }

            Button {
                id: addButton
                objectName: "radioAddStation"
                visible: screen.selectedSection === 4
                height: parent.height
                text: Bidi.directed("Add Station")
                icon.source: ""
                onClicked: searchFlow.open()
                Keys.onReturnPressed: searchFlow.open()
            }
        }

        RadioNowPlayingBar {
            id: nowPlaying
            objectName: "radioNowPlaying"
            anchors.top: header.bottom
            anchors.topMargin: Theme.spacingSmall
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.leftMargin: Theme.spacing
            anchors.rightMargin: Theme.spacing
        }

        Item {
            id: stationArea
            anchors.top: nowPlaying.bottom
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right

            BusyIndicator {
                objectName: "radioLoading"
                anchors.centerIn: parent
                visible: RadioController.isLoading
                running: visible
            }

            Column {
                objectName: "radioError"
                anchors.centerIn: parent
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacing
                visible: !RadioController.isLoading && RadioController.errorMessage.length > 0
                Icon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    codePoint: RadioGlyphs.alert
                    size: 48
                    color: Theme.danger
                }
                Text {
                    objectName: "radioErrorText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: Bidi.directed(qsTr(RadioController.errorMessage))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontBody
                }
                TVFocusable {
                    id: retryButton
                    objectName: "radioRetry"
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: RadioController.canRetry
                    width: retryLabel.implicitWidth + 48
                    height: 44
                    onTapped: RadioController.retry()
                    onKeyPressed: (event) => {
                        if (KeyClassifier.isArrowUpKey(event.key)) {
                            event.accepted = true
                            searchField.forceActiveFocus()
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: retryButton.hasFocus ? FocusStyle.focusFillColor(true) : Theme.whiteAt(0.1)
                        border.width: FocusStyle.borderWidth
                        border.color: FocusStyle.focusBorder(retryButton.hasFocus).color
                    }
                    Label {
                        id: retryLabel
                        anchors.centerIn: parent
                        text: Bidi.directed(qsTr("retry"))
                        textFormat: Text.PlainText
                        font.bold: true
                        color: Theme.text
                    }
                }
            }

            Text {
                objectName: "radioEmpty"
                anchors.centerIn: parent
                visible: !RadioController.isLoading && RadioController.errorMessage.length === 0 && grid.count === 0
                text: Bidi.directed(qsTr("no_content_available"))
                textFormat: Text.PlainText
                color: Theme.textMuted
                font.pixelSize: Theme.fontSubtitle
            }

            GridView {
                id: grid
                objectName: "radioGrid"
                // Half the 16 between cells here and half around each card: 16 apart and 16 from the edge.
                anchors.fill: parent
                anchors.margins: Theme.spacingSmall
                visible: !RadioController.isLoading && RadioController.errorMessage.length === 0 && count > 0
                clip: true
                model: RadioController.shownStations
                keyNavigationEnabled: true
                cellWidth: Math.floor(width / screen.columns)
                cellHeight: screen.compact ? (cellWidth - 16) / 0.8 + 16 : cellWidth
                Keys.onUpPressed: (event) => {
                    if (currentIndex < screen.columns) searchField.forceActiveFocus()
                    else event.accepted = false
                }

                delegate: Item {
                    id: cell
                    required property var station
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight

                    RadioStationTile {
                        objectName: "stationTile" + cell.index
                        anchors.fill: parent
                        anchors.margins: Theme.spacingSmall
                        station: cell.station
                        focus: cell.GridView.isCurrentItem
                        onRemoveRequested: (station) => screen.confirmRemove(station)
                    }
                }
            }
        }
    }

    RadioStationSearchDialog {
        id: searchFlow
        objectName: "radioSearchFlow"
    }

    Dialog {
        id: removeDialog
        objectName: "radioRemoveDialog"
        property var station: null
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(460, parent ? parent.width - 2 * Theme.margin : 460)
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        title: Bidi.directed("Remove Station")

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Bidi.directed("Are you sure you want to remove \"" + (removeDialog.station ? removeDialog.station.name : "")
                                + "\" from My Stations?")
            textFormat: Text.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontBody
        }

        footer: DialogButtonBox {
            Button {
                objectName: "radioRemoveCancel"
                text: Bidi.directed("Cancel")
                onClicked: removeDialog.close()
            }
            Button {
                objectName: "radioRemoveConfirm"
                text: Bidi.directed("Remove")
                onClicked: {
                    RadioController.removeUserStation(removeDialog.station.stationuuid)
                    RadioController.loadStationsBySection("my stations")
                    removeDialog.close()
                    SnackbarService.show("Removed", "Station removed from My Stations")
                }
            }
        }
    }
}
