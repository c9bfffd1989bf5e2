import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zelto.Core
import Zelto.Recordings

// The scheduled recordings with their times and status; a row deletes its entry, the add button opens the add dialog.
Page {
    id: screen
    objectName: "scheduledRecordingsScreen"

    property string routeName
    property var routeArguments: ({})
    /** How long after opening the add button takes the focus. */
    property int addFocusDelayMs: 300

    background: Rectangle { color: Theme.accountsBackground }

    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            AppNavigator.pop()
            event.accepted = true
        }
    }

    function focusRow(index) {
        if (index < 0) {
            header.backButton.forceActiveFocus()
            return
        }
        if (index >= list.count) {
            addButton.forceActiveFocus()
            return
        }
        list.positionViewAtIndex(index, ListView.Contain)
        const row = list.itemAtIndex(index)
        if (row)
            row.forceActiveFocus()
    }

    function openAddDialog() {
        addDialog.open()
    }

    Timer {
        running: true
        interval: screen.addFocusDelayMs
        onTriggered: addButton.forceActiveFocus()
    }

    // A refreshed list rebuilds its rows: the focus stays at the same place.
    Connections {
        target: ScheduledRecordingsController
        function onSchedulesChanged() {
            const focused = d.focusedIndex
            if (focused >= 0)
                Qt.callLater(() => screen.focusRow(Math.min(focused, list.count - 1)))
        }
    }
    QtObject {
        id: d
        property int focusedIndex: -1
    }

    header: ScreenHeaderBar {
        id: header
        height: 56
        title: qsTr("Scheduled Recordings")
        Keys.onDownPressed: list.count > 0 ? screen.focusRow(0) : addButton.forceActiveFocus()
    }

    Text {
        objectName: "noSchedulesText"
        anchors.centerIn: list
        visible: list.count === 0
        text: Bidi.directed(qsTr("No scheduled recordings."))
        textFormat: Text.PlainText
        color: Theme.textMuted
        font.pixelSize: Theme.fontSubtitle
    }

    ListView {
        id: list
        objectName: "schedulesList"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
        anchors.margins: Theme.margin
        anchors.bottomMargin: addButton.height + 2 * Theme.margin
        spacing: Theme.spacing
        clip: true
        model: ScheduledRecordingsController.schedules

        delegate: ScheduledRecordingRow {
            required property int index
            required property var modelData
            objectName: "scheduleRow_" + index
            width: ListView.view.width
            entry: modelData
            onActiveFocusChanged: if (activeFocus) d.focusedIndex = index
            onDeleteRequested: {
                confirmDialog.scheduleId = modelData.id
                confirmDialog.open()
            }
            Keys.onUpPressed: screen.focusRow(index - 1)
            Keys.onDownPressed: screen.focusRow(index + 1)
        }
    }

    TVFocusable {
        id: addButton
        objectName: "addScheduleButton"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: Theme.margin
        width: addRow.implicitWidth + 2 * Theme.spacingLarge
        height: 52
        onTapped: screen.openAddDialog()
        onActiveFocusChanged: if (activeFocus) d.focusedIndex = -1
        Keys.onUpPressed: list.count > 0 ? screen.focusRow(list.count - 1) : header.backButton.forceActiveFocus()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: addButton.hasFocus ? Theme.focus : Theme.selection
        }
        Row {
            id: addRow
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.plus; size: 22
                color: addButton.hasFocus ? Theme.textOnLight : Theme.text
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Bidi.directed(qsTr("add_schedule"))
                textFormat: Text.PlainText
                color: addButton.hasFocus ? Theme.textOnLight : Theme.text
                font.bold: true
                font.pixelSize: Theme.fontBody
            }
        }
    }

    Dialog {
        id: confirmDialog
        objectName: "deleteScheduleDialog"

        property string scheduleId

        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(420, parent ? parent.width - 2 * Theme.margin : 420)
        modal: true
        title: Bidi.directed(qsTr("Delete Schedule"))
        onOpened: cancelDelete.forceActiveFocus()

        Label {
            width: parent.width
            text: Bidi.directed(qsTr("Are you sure you want to delete this scheduled recording?"))
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }

        footer: DialogButtonBox {
            DialogActionButton {
                id: cancelDelete
                objectName: "cancelDeleteButton"
                text: Bidi.directed(qsTr("Cancel"))
                flat: true
                KeyNavigation.right: confirmDelete
                onClicked: confirmDialog.close()
            }
            DialogActionButton {
                id: confirmDelete
                objectName: "confirmDeleteButton"
                text: Bidi.directed(qsTr("Delete"))
                flat: true
                Material.foreground: Theme.danger
                KeyNavigation.left: cancelDelete
                onClicked: {
                    ScheduledRecordingsController.deleteSchedule(confirmDialog.scheduleId)
                    confirmDialog.close()
                }
            }
        }
    }

    AddScheduledRecordingDialog {
        id: addDialog
        onClosed: addButton.forceActiveFocus()
    }
}
