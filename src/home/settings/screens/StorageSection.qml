import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Home

// Empties the cached catalogue data and the watch history; the watch lists only once confirmed.
SettingsSectionFrame {
    id: section
    title: qsTr("Storage & Cache")
    subtitle: qsTr("Manage application storage")

    SettingsActionTile {
        objectName: "clearLiveCache"
        width: parent.width
        title: qsTr("Clear Live TV Cache")
        subtitle: qsTr("Optimize live channels speed")
        glyph: Glyphs.televisionClassic
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearLiveCache()
    }
    SettingsActionTile {
        objectName: "clearMoviesCache"
        width: parent.width
        title: qsTr("Clear Movies Cache")
        subtitle: qsTr("Optimize VOD speed")
        glyph: Glyphs.movieOpen
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearMoviesCache()
    }
    SettingsActionTile {
        objectName: "clearSeriesCache"
        width: parent.width
        title: qsTr("Clear Series Cache")
        subtitle: qsTr("Optimize series speed")
        glyph: Glyphs.filmstripBoxMultiple
        tint: Theme.infoBlue
        onActivated: SettingsModel.clearSeriesCache()
    }
    SettingsActionTile {
        id: clearWatchListsTile
        objectName: "clearWatchLists"
        width: parent.width
        title: qsTr("Clear Watch Lists")
        subtitle: qsTr("Reset history")
        glyph: Glyphs.trashCan
        tint: Theme.warning
        onActivated: {
            clearWatchListsDialog.open()
            clearWatchListsCancel.forceActiveFocus()
        }
    }

    Dialog {
        id: clearWatchListsDialog
        objectName: "clearWatchListsDialog"
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, section.width)
        onClosed: clearWatchListsTile.node.requestFocus()
        title: Bidi.directed(qsTr("Clear Watch Lists"))
        Label {
            width: parent.width
            wrapMode: Text.Wrap
            text: Bidi.directed(qsTr("Reset history"))
            textFormat: Text.PlainText
            color: Theme.text
        }
        footer: RowLayout {
            spacing: Theme.spacing
            Item { Layout.fillWidth: true }
            // Clearing is never the default.
            DialogButton {
                id: clearWatchListsCancel
                objectName: "clearWatchListsCancel"
                text: Bidi.directed(qsTr("cancel"))
                tint: Theme.textMuted
                onTapped: clearWatchListsDialog.close()
                KeyNavigation.right: clearWatchListsConfirm
            }
            DialogButton {
                id: clearWatchListsConfirm
                objectName: "clearWatchListsConfirm"
                text: Bidi.directed(qsTr("Clear"))
                tint: Theme.danger
                KeyNavigation.left: clearWatchListsCancel
                onTapped: {
                    clearWatchListsDialog.close()
                    SettingsModel.clearWatchLists()
                }
            }
        }
    }

    component DialogButton: TVFocusable {
        id: dialogButton
        property alias text: dialogLabel.text
        property color tint
        implicitWidth: dialogLabel.implicitWidth + 2 * Theme.spacingLarge
        implicitHeight: 44
        Layout.bottomMargin: Theme.spacing
        Layout.rightMargin: Theme.spacing
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusSmall
            color: FocusStyle.focusFillColor(dialogButton.hasFocus)
            border.color: dialogButton.hasFocus ? Theme.focus : "transparent"
        }
        Label {
            id: dialogLabel
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: dialogButton.tint
            font.bold: true
        }
    }
}
