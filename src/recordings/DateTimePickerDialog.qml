import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Recordings

// Picks a local date and time from five value lists; a day past the month's end carries into the next month.
Dialog {
    id: picker
    objectName: "dateTimePicker"

    /** Emitted by "ok" with the chosen time at second 0. */
    signal picked(date value)

    /** Opens on @p initial (a Date). */
    function openAt(initial) {
        const firstYear = new Date().getFullYear()
        day.currentIndex = initial.getDate() - 1
        month.currentIndex = initial.getMonth()
        year.currentIndex = Math.max(0, Math.min(4, initial.getFullYear() - firstYear))
        hour.currentIndex = initial.getHours()
        minute.currentIndex = initial.getMinutes()
        open()
    }

    function range(from, count) {
        const values = []
        for (let i = 0; i < count; ++i)
            values.push(from + i)
        return values
    }

    function twoDigits(value) { return value < 10 ? "0" + value : String(value) }

    /** The five columns as a Date; the Date constructor carries an overflowing day into the next month. */
    function chosen() {
        return new Date(year.model[year.currentIndex], month.currentIndex, day.currentIndex + 1,
                        hour.currentIndex, minute.currentIndex, 0)
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    modal: true
    title: Bidi.directed(qsTr("Pick Time"))
    onOpened: day.forceActiveFocus()

    component Column_ : ColumnLayout {
        property string label
        property alias box: combo
        property var values: []
        property bool fullYear: false
        spacing: Theme.spacingTiny
        Label { text: Bidi.directed(qsTr(parent.label)); textFormat: Text.PlainText; color: Theme.textMuted }
        ComboBox {
            id: combo
            model: parent.values
            implicitWidth: parent.fullYear ? 96 : 76
            displayText: Bidi.directed(parent.fullYear ? String(currentValue) : picker.twoDigits(currentValue))
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: ListView.view ? ListView.view.width : 80
                highlighted: combo.highlightedIndex === index
                text: Bidi.directed(combo.parent.fullYear ? String(modelData) : picker.twoDigits(modelData))
            }
            // Up and Down step the value; Left and Right move to the neighbouring column (or the actions).
            Keys.onRightPressed: combo.nextItemInFocusChain(true).forceActiveFocus()
            Keys.onLeftPressed: combo.nextItemInFocusChain(false).forceActiveFocus()
            Keys.onReturnPressed: (event) => { event.accepted = !popup.visible; if (event.accepted) popup.open() }
            Keys.onEnterPressed: (event) => { event.accepted = !popup.visible; if (event.accepted) popup.open() }
            FocusFrame {}
        }
    }

    RowLayout {
        spacing: Theme.spacing
        Column_ { id: dayColumn; label: "Day"; values: picker.range(1, 31) }
        Column_ { id: monthColumn; label: "Month"; values: picker.range(1, 12) }
        Column_ { id: yearColumn; label: "Year"; values: picker.range(new Date().getFullYear(), 5); fullYear: true }
        Column_ { id: hourColumn; label: "Hour"; values: picker.range(0, 24) }
        Column_ { id: minuteColumn; label: "Minute"; values: picker.range(0, 60) }
    }

    readonly property ComboBox day: dayColumn.box
    readonly property ComboBox month: monthColumn.box
    readonly property ComboBox year: yearColumn.box
    readonly property ComboBox hour: hourColumn.box
    readonly property ComboBox minute: minuteColumn.box

    footer: DialogButtonBox {
        DialogActionButton {
            objectName: "pickerCancel"
            text: Bidi.directed(qsTr("cancel"))
            onClicked: picker.close()
        }
        DialogActionButton {
            objectName: "pickerOk"
            text: Bidi.directed(qsTr("ok"))
            onClicked: {
                const value = picker.chosen()
                picker.close()
                picker.picked(value)
            }
        }
    }
}
