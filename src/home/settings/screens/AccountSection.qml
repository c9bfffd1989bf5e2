import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// Who is signed in on which device, the device profile, the metadata switch and the logout.
SettingsSectionFrame {
    id: section

    readonly property bool isTv: DeviceInfoService ? DeviceInfoService.isTv : false
    // The window decides, not the section: the menu beside it takes part of the width.
    readonly property bool compact: !isTv && (section.Window.width < 600 || (DeviceInfoService
                                    && (DeviceInfoService.osName === "Android" || DeviceInfoService.osName === "iOS")))

    title: qsTr("Account Information")
    subtitle: qsTr("Your subscription details")

    component InfoRow: Item {
        id: row
        property string label
        property string value
        property bool highlighted: false
        property bool copyable: false
        width: parent ? parent.width : 0
        height: Math.max(rowLabel.implicitHeight, rowValue.implicitHeight, copyable ? 36 : 0)

        Label {
            id: rowLabel
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.4
            text: Bidi.directed(qsTr(row.label))
            textFormat: Text.PlainText
            color: Theme.whiteAt(0.6)
            elide: Text.ElideRight
        }
        Label {
            id: rowValue
            anchors.right: copyButton.visible ? copyButton.left : parent.right
            anchors.rightMargin: copyButton.visible ? Theme.spacingSmall : 0
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.6 - (copyButton.visible ? 44 : 0))
            text: Bidi.directed(row.value)
            textFormat: Text.PlainText
            color: row.highlighted ? Theme.selection : Theme.text
            font.bold: row.highlighted
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        ToolButton {
            id: copyButton
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.copyable
            focusPolicy: Qt.NoFocus
            width: 36
            height: 36
            contentItem: Icon { codePoint: Glyphs.contentCopy; size: 20; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            onClicked: SettingsModel.copyDeviceId()
        }
    }

    GlassCard {
        id: accountCard
        objectName: "accountCard"
        width: parent.width
        tappable: true
        autofocus: true
        onActivated: SettingsModel.copyDeviceId()

        Column {
            width: parent.width
            spacing: Theme.spacing

            InfoRow { label: "User Name"; value: SettingsModel.userName }
            InfoRow { label: "Device ID"; value: SettingsModel.deviceId; copyable: SettingsModel.deviceIdKnown }
            Column {
                width: parent.width
                visible: SettingsModel.deviceIdKnown && !section.compact
                spacing: Theme.spacingSmall
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 146
                    height: 146
                    color: Theme.qrSurface
                    radius: Theme.radiusSmall
                    Image {
                        objectName: "accountQr"
                        anchors.centerIn: parent
                        width: 130
                        height: 130
                        sourceSize: Qt.size(130, 130)
                        smooth: false
                        source: SettingsModel.deviceIdKnown ? "image://qr/" + encodeURIComponent(SettingsModel.deviceId) : ""
                    }
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Bidi.directed(qsTr("scan_qr_to_copy_device_id"))
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.6)
                    wrapMode: Text.Wrap
                }
                Label {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: Bidi.directed(SettingsModel.deviceId)
                    textFormat: Text.PlainText
                    font.family: "monospace"
                    color: Theme.text
                    elide: Text.ElideMiddle
                }
            }
            InfoRow {
                objectName: "expiryRow"
                label: "Expiry Date"
                value: isNaN(SettingsModel.accountExpiry.getTime()) ? qsTr("Unlimited")
                                                                    : Qt.formatDate(SettingsModel.accountExpiry, "d/M/yyyy")
            }
            InfoRow { label: "Remaining Days"; value: SettingsModel.remainingDays + " " + qsTr("Days"); highlighted: true }
        }
    }

    GlassCard {
        width: parent.width

        Column {
            width: parent.width
            spacing: Theme.spacing
            visible: DeviceInfoService !== null
            InfoRow { label: "OS"; value: DeviceInfoService ? DeviceInfoService.osName + " " + DeviceInfoService.osVersion : "" }
            InfoRow { label: "Cores"; value: DeviceInfoService ? String(DeviceInfoService.cpuCores) : "" }
            InfoRow { label: "RAM"; value: DeviceInfoService ? DeviceInfoService.ramGb + " GB" : "" }
            InfoRow { label: "Low Memory Mode"; value: qsTr("Disabled") }
        }
    }

    SettingsToggleTile {
        objectName: "tmdbToggle"
        width: parent.width
        title: qsTr("TMDB API")
        subtitle: qsTr("Fetch posters and metadata")
        checked: SettingsModel.tmdbEnabled
        attribution: true
        onToggled: (value) => SettingsModel.setTmdbEnabled(value)
    }

    SettingsActionTile {
        objectName: "logoutTile"
        width: parent.width
        title: qsTr("Logout")
        subtitle: qsTr("Clear session and return to login")
        glyph: Glyphs.logout
        tint: Theme.danger
        onActivated: SettingsModel.logout()
    }
}
