import QtQuick
import QtQuick.Controls
import Zelto.Core

/*
    Four-digit PIN entry by remote (arrows and OK on the keypad), mouse, or the keyboard's digits,
    Backspace, Enter and Escape. While requiresPin, only expectedPin is accepted; a wrong one clears
    the entry, shows "Incorrect PIN" and keeps the dialog open. submitted(pin) comes after the
    dialog has closed; a cancelled dialog emits nothing.
*/
Popup {
    id: root

    /** Already translated by the caller. */
    property string title
    /** False accepts any four digits (choosing a new PIN); true, the default, only expectedPin. */
    property bool requiresPin: true
    /** The PIN to match while requiresPin; empty means it could not be read, and every entry is refused. */
    property string expectedPin
    /** The digits entered so far; never shown, never longer than four. */
    readonly property string pin: d.pin

    signal submitted(string pin)

    function appendDigit(digit: string) {
        if (d.pin.length < 4)
            d.pin += digit
    }

    function deleteDigit() {
        d.pin = d.pin.slice(0, -1)
    }

    function clearDigits() {
        d.pin = ""
    }

    function submit() {
        if (d.pin.length !== 4 || d.submitted)
            return
        if (!requiresPin || (expectedPin !== "" && d.pin === expectedPin)) {
            d.submitted = true
            const entered = d.pin
            close()
            submitted(entered)
            return
        }
        d.pin = ""
        SnackbarService.show("Error", "Incorrect PIN", SnackbarService.Kind.error)
    }

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: Overlay.overlay
    width: 300
    padding: Theme.margin
    background: Rectangle {
        color: Theme.keypadSurface
        radius: Theme.radiusDialog
    }

    onAboutToShow: {
        d.pin = ""
        d.submitted = false
    }
    // The remote's OK works the focused key, so one is focused and lit from the start.
    onOpened: key1.forceActiveFocus()
    Overlay.modal: Rectangle { color: Theme.scrim }

    QtObject {
        id: d

        property string pin
        property bool submitted: false
        readonly property string backspaceIcon: String.fromCodePoint(Glyphs.backspace)

        // Keys the focused keypad key left alone: typed digits, Backspace, Enter, Escape, Back and arrows.
        function onKey(event: KeyEvent) {
            const key = event.key
            event.accepted = true
            if (key >= Qt.Key_0 && key <= Qt.Key_9) {
                root.appendDigit(String.fromCharCode(key))
                leaveKeypad()
            } else if (key === Qt.Key_Backspace) {
                root.deleteDigit()
            } else if (key === Qt.Key_Return || key === Qt.Key_Enter || key === Qt.Key_Select) {
                root.submit()
            } else if (key === Qt.Key_Escape || key === Qt.Key_Back) {
                root.close()
            } else if (!moveFocus(key)) {
                event.accepted = false
            }
        }

        // Keypad keys are 0 to 11 row by row, then Cancel (12) and OK (13).
        function focusables(): var {
            return [key1, key2, key3, key4, key5, key6, key7, key8, key9, keyClear, key0, keyBackspace, cancelAction, okAction]
        }

        // Typing leaves the keypad, so that Enter submits instead of pressing the focused key.
        function leaveKeypad() {
            const keys = focusables().slice(0, 12)
            if (!keys.some((padKey) => padKey.activeFocus))
                return
            for (const padKey of keys)
                padKey.focus = false
            content.forceActiveFocus()
        }

        function moveFocus(key: int): bool {
            const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
            const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
            if (key !== forward && key !== backward && key !== Qt.Key_Up && key !== Qt.Key_Down)
                return false
            const items = focusables()
            let current = -1
            for (let i = 0; i < items.length; ++i) {
                if (items[i].activeFocus)
                    current = i
            }
            let next = current
            if (current < 0) {
                next = 0
            } else if (current < 12) {
                const row = Math.floor(current / 3), column = current % 3
                if (key === forward && column < 2)
                    next = current + 1
                else if (key === backward && column > 0)
                    next = current - 1
                else if (key === Qt.Key_Up && row > 0)
                    next = current - 3
                else if (key === Qt.Key_Down)
                    next = row < 3 ? current + 3 : (column === 2 ? 13 : 12)
            } else if (key === Qt.Key_Up) {
                next = current === 13 ? 11 : 10
            } else {
                next = key === forward ? 13 : 12
            }
            if (next === 13 && !okAction.canRequestFocus)
                next = 12
            items[next].forceActiveFocus()
            return true
        }
    }

    component Dot: Item {
        property bool filled
        width: 36
        height: 20
        Rectangle {
            anchors.centerIn: parent
            width: 20
            height: 20
            radius: 10
            color: parent.filled ? Theme.selection : Theme.whiteAt(0.1)
        }
    }

    component PadKey: TVFocusable {
        id: padKey
        property string label
        property font labelFont: Qt.font({ pixelSize: 24, bold: true })
        property bool mirrored: false
        objectName: "pinKey_" + label
        debugLabel: objectName
        width: 68
        height: 56

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: padKey.hasFocus ? Theme.selection : Theme.whiteAt(0.1)
            border.width: 2
            border.color: padKey.hasFocus ? Theme.text : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.focusAnimationMs } }
            Behavior on border.color { ColorAnimation { duration: Theme.focusAnimationMs } }
        }
        Text {
            id: keyText
            anchors.centerIn: parent
            text: Bidi.directed(padKey.label)
            color: Theme.text
            font: padKey.labelFont
            transform: Scale {
                origin.x: keyText.width / 2
                xScale: padKey.mirrored ? -1 : 1
            }
        }
    }

    component ActionButton: TVFocusable {
        id: action
        property alias text: actionText.text
        property color textColor: Theme.text
        property color fill: FocusStyle.focusFillColor(action.hasFocus)
        width: actionText.implicitWidth + 24
        height: 40

        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusSmall
            color: action.fill
            border.width: FocusStyle.focusBorder(action.hasFocus).width
            border.color: FocusStyle.focusBorder(action.hasFocus).color
        }
        Text {
            id: actionText
            anchors.centerIn: parent
            color: action.textColor
            font.pixelSize: Theme.fontSubtitle
        }
    }

    FocusScope {
        id: content
        implicitWidth: column.implicitWidth
        implicitHeight: column.implicitHeight
        Keys.onPressed: (event) => d.onKey(event)
        // A popup lies outside the mirrored root, so it mirrors itself.
        LayoutMirroring.enabled: Bidi.rightToLeft
        LayoutMirroring.childrenInherit: true

        Column {
            id: column
            width: parent.width
            spacing: Theme.spacingLarge

            Text {
                width: parent.width
                text: Bidi.directed(root.title)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                Dot { objectName: "pinDot0"; filled: d.pin.length > 0 }
                Dot { objectName: "pinDot1"; filled: d.pin.length > 1 }
                Dot { objectName: "pinDot2"; filled: d.pin.length > 2 }
                Dot { objectName: "pinDot3"; filled: d.pin.length > 3 }
            }

            Grid {
                anchors.horizontalCenter: parent.horizontalCenter
                columns: 3
                spacing: Theme.spacing

                PadKey { id: key1; label: "1"; onTapped: root.appendDigit(label) }
                PadKey { id: key2; label: "2"; onTapped: root.appendDigit(label) }
                PadKey { id: key3; label: "3"; onTapped: root.appendDigit(label) }
                PadKey { id: key4; label: "4"; onTapped: root.appendDigit(label) }
                PadKey { id: key5; label: "5"; onTapped: root.appendDigit(label) }
                PadKey { id: key6; label: "6"; onTapped: root.appendDigit(label) }
                PadKey { id: key7; label: "7"; onTapped: root.appendDigit(label) }
                PadKey { id: key8; label: "8"; onTapped: root.appendDigit(label) }
                PadKey { id: key9; label: "9"; onTapped: root.appendDigit(label) }
                PadKey { id: keyClear; label: "C"; onTapped: root.clearDigits() }
                PadKey { id: key0; label: "0"; onTapped: root.appendDigit(label) }
                PadKey {
                    id: keyBackspace
                    label: d.backspaceIcon
                    objectName: "pinKey_backspace"
                    labelFont: Qt.font({ family: Theme.iconFontFamily, pixelSize: 28 })
                    mirrored: Bidi.rightToLeft
                    onTapped: root.deleteDigit()
                }
            }

            Row {
                anchors.right: parent.right
                spacing: Theme.spacingSmall

                ActionButton {
                    id: cancelAction
                    objectName: "pinCancel"
                    debugLabel: objectName
                    text: Bidi.directed(qsTr("Cancel"))
                    textColor: Theme.whiteAt(0.7)
                    onTapped: root.close()
                }
                ActionButton {
                    id: okAction
                    objectName: "pinOk"
                    debugLabel: objectName
                    text: Bidi.directed(qsTr("OK"))
                    canRequestFocus: root.pin.length === 4
                    fill: canRequestFocus ? Theme.selection : Theme.disabled
                    textColor: canRequestFocus ? Theme.text : Theme.whiteAt(0.5)
                    onTapped: root.submit()
                }
            }
        }
    }
}
