import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelto.Core
import Zelto.Recordings

// Picks a live category, one of its channels and a start and end time, and schedules the recording.
Dialog {
    id: dialog
    objectName: "addScheduleDialog"

    /** The live categories: objects with categoryId and name, read when the dialog opens. */
    property var categories: []
    /** The channel the channel box shows: what is shown is what is chosen. */
    readonly property var selectedChannel: channelBox.currentIndex >= 0 && channelBox.currentIndex < channels.length
                                           ? channels[channelBox.currentIndex] : null
    property var startTime: null
    property var endTime: null
    property var channels: []
    property bool loadingChannels: false

    // From the list itself: the box's currentValue lags behind a currentIndex set in the same handler.
    readonly property string selectedCategoryId: categoryBox.currentIndex >= 0 && categoryBox.currentIndex < categories.length
                                                 ? String(categories[categoryBox.currentIndex].categoryId) : ""

    function loadChannels() {
        channelBox.currentIndex = -1
        if (selectedCategoryId.length === 0)
            return
        loadingChannels = true
        ScheduledRecordingsController.loadChannelsOfCategory(selectedCategoryId)
    }

    function timeText(value) {
        return value ? Qt.formatDateTime(value, "yyyy/MM/dd HH:mm") : qsTr("Pick Time")
    }

    function pickStart() {
        picker.target = "start"
        picker.openAt(startTime ? startTime : new Date())
    }

    function pickEnd() {
        picker.target = "end"
        picker.openAt(endTime ? endTime : (startTime ? startTime : new Date()))
    }

    function save() {
        ScheduledRecordingsController.saveSchedule(selectedChannel ? selectedChannel : ({}), startTime, endTime)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 2 * Theme.margin : 500)
    modal: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: Bidi.directed(qsTr("Add Scheduled Recording"))

    onAboutToShow: {
        startTime = null
        endTime = null
        channels = []
        loadingChannels = false
        categories = ScheduledRecordingsController.liveCategories()
        categoryBox.currentIndex = categories.length > 0 ? 0 : -1
        loadChannels()
    }
    onOpened: categoryBox.forceActiveFocus()

    Connections {
        target: ScheduledRecordingsController
        function onChannelsLoaded(categoryId, list) {
            // A list known at once (a playlist account has none to fetch) comes before the dialog shows.
            if (categoryId !== dialog.selectedCategoryId)
                return
            dialog.channels = list
            // The first channel is chosen as the first category is; the box shows what is chosen.
            channelBox.currentIndex = list.length > 0 ? 0 : -1
            dialog.loadingChannels = false
        }
        function onScheduleSaved() { dialog.close() }
    }

    ColumnLayout {
        width: parent.width
        spacing: Theme.spacingSmall

        Label { text: Bidi.directed(qsTr("Select Category")); textFormat: Text.PlainText; color: Theme.textMuted }
        ComboBox {
            id: categoryBox
            objectName: "categoryBox"
            Layout.fillWidth: true
            model: dialog.categories
            textRole: "name"
            valueRole: "categoryId"
            displayText: Bidi.directed(currentIndex < 0 ? qsTr("Select...") : (currentText.length > 0 ? currentText : "Unknown"))
            onActivated: dialog.loadChannels()
            // Up and Down move between the fields; a closed box would step through its entries.
            Keys.onDownPressed: channelBox.visible ? channelBox.forceActiveFocus() : startButton.forceActiveFocus()
            Keys.onReturnPressed: (event) => { event.accepted = !popup.visible; if (event.accepted) popup.open() }
            FocusFrame {}
        }

        Label { text: Bidi.directed(qsTr("Select Channel")); textFormat: Text.PlainText; color: Theme.textMuted }
        BusyIndicator {
            objectName: "channelsLoading"
            visible: dialog.loadingChannels
            running: visible
            Layout.alignment: Qt.AlignHCenter
        }
        ComboBox {
            id: channelBox
            objectName: "channelBox"
            visible: !dialog.loadingChannels
            Layout.fillWidth: true
            model: dialog.channels
            textRole: "name"
            currentIndex: -1
            displayText: Bidi.directed(currentIndex < 0 ? qsTr("Select...") : currentText)
            Keys.onUpPressed: categoryBox.forceActiveFocus()
            Keys.onDownPressed: startButton.forceActiveFocus()
            Keys.onReturnPressed: (event) => { event.accepted = !popup.visible; if (event.accepted) popup.open() }
            FocusFrame {}
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacing
            ColumnLayout {
                Layout.fillWidth: true
                Label { text: Bidi.directed(qsTr("Start Time")); textFormat: Text.PlainText; color: Theme.textMuted }
                DialogActionButton {
                    id: startButton
                    objectName: "startTimeButton"
                    Layout.fillWidth: true
                    flat: false
                    text: Bidi.directed(dialog.timeText(dialog.startTime))
                    onClicked: dialog.pickStart()
                    KeyNavigation.right: endButton
                    KeyNavigation.up: channelBox.visible ? channelBox : categoryBox
                    KeyNavigation.down: saveButton
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Label { text: Bidi.directed(qsTr("End Time")); textFormat: Text.PlainText; color: Theme.textMuted }
                DialogActionButton {
                    id: endButton
                    objectName: "endTimeButton"
                    Layout.fillWidth: true
                    flat: false
                    text: Bidi.directed(dialog.timeText(dialog.endTime))
                    onClicked: dialog.pickEnd()
                    KeyNavigation.left: startButton
                    KeyNavigation.up: channelBox.visible ? channelBox : categoryBox
                    KeyNavigation.down: saveButton
                }
            }
        }
    }

    footer: DialogButtonBox {
        DialogActionButton {
            id: cancelButton
            objectName: "addScheduleCancel"
            text: Bidi.directed(qsTr("cancel"))
            onClicked: dialog.close()
            KeyNavigation.right: saveButton
        }
        DialogActionButton {
            id: saveButton
            objectName: "addScheduleSave"
            text: Bidi.directed("Save")
            Material.foreground: activeFocus ? Theme.text : Theme.selection
            onClicked: dialog.save()
            KeyNavigation.left: cancelButton
            KeyNavigation.up: endButton
        }
    }

    DateTimePickerDialog {
        id: picker
        property string target
        onPicked: (value) => {
            if (target === "start")
                dialog.startTime = value
            else
                dialog.endTime = value
        }
    }
}
