import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Accounts

/*
    The QR code of this device's page on the web site, where playlists are added for the device
    without signing in on it. It takes no input: keys and the focus pass over it.
*/
Item {
    id: panel

    /** The device-login address once the device id is known; empty while pending or unknown. */
    property string loginUrl
    property bool pending: true

    implicitHeight: pending ? busy.implicitHeight : (loginUrl.length > 0 ? card.implicitHeight : 0)
    visible: pending || loginUrl.length > 0

    Component.onCompleted: {
        const mounted = d.mounted
        DeviceLink.deviceLoginUrl().then(function(url) {
            if (!mounted.alive)
                return
            // Without a device id the page would belong to no device.
            panel.loginUrl = url.endsWith("device_serial=") ? "" : url
            panel.pending = false
        })
    }
    Component.onDestruction: d.mounted.alive = false

    QtObject {
        id: d
        property var mounted: ({ alive: true })
    }

    BusyIndicator {
        id: busy
        anchors.horizontalCenter: parent.horizontalCenter
        visible: panel.pending
        running: visible
        implicitWidth: 32
        implicitHeight: 32
    }

    Rectangle {
        id: card
        visible: !panel.pending && panel.loginUrl.length > 0
        width: parent.width
        implicitHeight: row.implicitHeight + 2 * Theme.spacing
        radius: Theme.radius
        color: Theme.whiteAt(0.05)
        border.color: Theme.whiteAt(0.1)

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.margins: Theme.spacing
            spacing: 16
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingSmall
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: Bidi.directed("Scan to add a playlist from your phone")
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.pixelSize: Theme.fontSubtitle
                    font.bold: true
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: Bidi.directed("You can now add playlists of all types through the website without needing to login to your account/device, simply scan the QR code and follow the instructions on the website.")
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontCaption
                }
            }
            Rectangle {
                Layout.preferredWidth: 108
                Layout.preferredHeight: 108
                radius: Theme.radiusSmall
                color: Theme.whiteAt(1)
                Image {
                    objectName: "qrCode"
                    anchors.centerIn: parent
                    width: 100
                    height: 100
                    sourceSize: Qt.size(100, 100)
                    cache: false
                    source: panel.loginUrl.length > 0 ? "image://qr/" + encodeURIComponent(panel.loginUrl) : ""
                }
            }
        }
    }
}
