import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The account footer: the provider account's expiry and the days left.
Rectangle {
    id: footer

    implicitHeight: lines.implicitHeight + 32
    color: Theme.whiteAt(0.03)

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.whiteAt(0.08)
    }

    Column {
        id: lines
        anchors.right: parent.right
        anchors.rightMargin: Theme.margin
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Label {
            objectName: "dashboardExpiry"
            anchors.right: parent.right
            text: Bidi.directed(qsTr("expiry_label") + " " + Qt.formatDate(DashboardScreenState.expiryDate, "yyyy-MM-dd"))
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.whiteAt(0.5)
        }

        Label {
            objectName: "dashboardRemainingDays"
            anchors.right: parent.right
            text: Bidi.directed(qsTr("remaining_days_label") + " " + DashboardScreenState.remainingDays)
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Theme.selection
        }
    }
}
