import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The app PIN and the locked categories; shown only once the current PIN has been entered.
SettingsSectionFrame {
    id: section

    title: qsTr("Parental Control")
    subtitle: qsTr("Configure PIN and lock categories")

    Connections {
        target: SettingsModel
        function onCurrentPinAccepted() { newPinDialog.open() }
        // The unlock card goes away: the focus moves on to what it opened.
        function onParentalUnlockedChanged() {
            if (SettingsModel.parentalUnlocked)
                Qt.callLater(() => zeltoConnectCard.node.requestFocus())
        }
    }

    GlassCard {
        id: unlockCard
        objectName: "parentalUnlock"
        width: parent.width
        visible: !SettingsModel.parentalUnlocked
        tappable: true
        onActivated: unlockDialog.open()

        Row {
            width: parent.width
            spacing: 16
            Icon { codePoint: Glyphs.lock; size: 28; color: Theme.selection; anchors.verticalCenter: parent.verticalCenter }
            Label {
                width: parent.width - 44
                anchors.verticalCenter: parent.verticalCenter
                text: Bidi.directed(qsTr("enter_pin"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
                wrapMode: Text.Wrap
            }
        }
    }

    GlassCard {
        id: zeltoConnectCard
        objectName: "zeltoConnectCard"
        width: parent.width
        visible: SettingsModel.parentalUnlocked
        tappable: true
        onActivated: AppNavigator.pushNamed(Routes.zeltoConnect)

        Row {
            width: parent.width
            spacing: 16
            Icon { codePoint: Glyphs.sync; size: 28; color: Theme.selection; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 44 - 40
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingTiny
                Label {
                    width: parent.width
                    text: Bidi.directed("Zelto Connect")
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    elide: Text.ElideRight
                }
                Label {
                    width: parent.width
                    text: Bidi.directed(qsTr("cross_device_sync"))
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.5)
                    wrapMode: Text.Wrap
                }
            }
            Icon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.chevronRight
                rotation: section.LayoutMirroring.enabled ? 180 : 0
                color: Theme.whiteAt(0.5)
            }
        }
    }

    GlassCard {
        width: parent.width
        visible: SettingsModel.parentalUnlocked

        Row {
            width: parent.width
            spacing: 16
            Icon { codePoint: Glyphs.lock; size: 28; color: Theme.selection; anchors.verticalCenter: parent.verticalCenter }
            Column {
                width: parent.width - 44 - changePin.width - 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingTiny
                Label {
                    width: parent.width
                    text: Bidi.directed(qsTr("PIN Protection"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "currentPinLine"
                    width: parent.width
                    text: Bidi.directed(qsTr("Current PIN") + ": " + (SettingsModel.hasAppPin ? "****" : qsTr("Not set")))
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.6)
                    wrapMode: Text.Wrap
                }
            }
            TVFocusable {
                id: changePin
                objectName: "changePinButton"
                anchors.verticalCenter: parent.verticalCenter
                width: changeLabel.implicitWidth + 32
                height: 44
                onTapped: currentPinDialog.open()
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: Theme.selection
                    border.width: FocusStyle.borderWidth
                    border.color: changePin.hasFocus ? Theme.focus : "transparent"
                }
                Label {
                    id: changeLabel
                    anchors.centerIn: parent
                    text: Bidi.directed(qsTr("Change PIN"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.bold: true
                }
            }
        }
    }

    CategoryListPanel {
        width: parent.width
        visible: SettingsModel.parentalUnlocked
        locking: true
        header: qsTr("Locked Categories")
    }

    PinPadDialog {
        id: unlockDialog
        objectName: "parentalPinDialog"
        title: qsTr("enter_pin")
        requiresPin: false
        onSubmitted: (pin) => SettingsModel.unlockParental(pin)
        // Once it has faded out: a focus given while it still fades would be taken back by the
        // dialog's own hand-back at its end.
        onClosed: (SettingsModel.parentalUnlocked ? zeltoConnectCard : unlockCard).node.requestFocus()
    }
    PinPadDialog {
        id: currentPinDialog
        objectName: "currentPinDialog"
        title: qsTr("current_pin")
        requiresPin: false
        onSubmitted: (pin) => SettingsModel.verifyCurrentPin(pin)
        onClosed: changePin.node.requestFocus()
    }
    PinPadDialog {
        id: newPinDialog
        objectName: "newPinDialog"
        title: qsTr("Enter New PIN")
        requiresPin: false
        onSubmitted: (pin) => SettingsModel.changeAppPin(pin)
        onClosed: changePin.node.requestFocus()
    }
}
