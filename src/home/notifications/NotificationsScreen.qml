import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The backend's notifications in the interface language: a tap marks one read (and an update
// notice starts the update check), "Mark all as read" marks them all.
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})
    /** The ids read, as last loaded from the device. */
    property var readIds: []
    readonly property bool arabic: AppLanguage.language === "ar"

    background: Rectangle { color: Theme.dashboardBackground }

    function loadReadIds() { readIds = NotificationsController.readNotificationIds() }
    function isRead(id) { return readIds.indexOf(id) >= 0 }

    Component.onCompleted: loadReadIds()

    Connections {
        target: NotificationsController
        function onReadIdsChanged() { screen.loadReadIds() }
    }

    header: Rectangle {
        height: 56
        color: Theme.whiteAt(0.05)

        Label {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(qsTr("Notifications"))
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontHeading
            color: Theme.text
        }

        TVFocusable {
            id: markAll
            objectName: "markAllAsRead"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: markAllRow.implicitWidth + 20
            height: 36
            onTapped: NotificationsController.markAllAsRead()
            onKeyPressed: (event) => {
                if (KeyClassifier.isArrowDownKey(event.key) && list.count > 0) {
                    list.itemAtIndex(0).forceActiveFocus()
                    event.accepted = true
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 8
                color: markAll.hasFocus ? Theme.withOpacity(Theme.selection, 0.2) : "transparent"
                border.width: markAll.hasFocus ? 1 : 0
                border.color: Theme.selection
                Behavior on color { ColorAnimation { duration: 200 } }
            }

            Row {
                id: markAllRow
                anchors.centerIn: parent
                spacing: 6
                Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.checkAll; size: 18; color: Theme.selection }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Bidi.directed(qsTr("Mark all as read"))
                    textFormat: Text.PlainText
                    color: Theme.selection
                }
            }
        }
    }

    Label {
        objectName: "noNotifications"
        visible: list.count === 0
        anchors.centerIn: parent
        text: Bidi.directed(qsTr("No notifications"))
        textFormat: Text.PlainText
        font.pixelSize: Theme.fontTitle
        color: Theme.whiteAt(0.5)
    }

    ListView {
        id: list
        objectName: "notificationsList"
        anchors.fill: parent
        anchors.margins: 16
        spacing: Theme.spacing
        clip: true
        focus: true
        keyNavigationEnabled: false
        model: NotificationsController.notifications

        delegate: TVFocusable {
            id: item
            required property var modelData
            required property int index
            readonly property bool read: screen.isRead(modelData.id)
            readonly property string title: screen.arabic ? modelData.title_ar : modelData.title_en
            objectName: "notification" + index
            width: ListView.view.width
            height: content.implicitHeight + 24
            onTapped: NotificationsController.openNotification(index)
            onHasFocusChanged: if (hasFocus) list.positionViewAtIndex(index, ListView.Contain)
            onKeyPressed: (event) => {
                const step = KeyClassifier.isArrowDownKey(event.key) ? 1 : KeyClassifier.isArrowUpKey(event.key) ? -1 : 0
                if (step === 0)
                    return
                event.accepted = true
                if (index + step < 0) {
                    markAll.forceActiveFocus()
                } else if (index + step < list.count) {
                    list.positionViewAtIndex(index + step, ListView.Contain)
                    list.itemAtIndex(index + step).forceActiveFocus()
                }
            }

            Rectangle {
                anchors.fill: parent
                radius: 12
                color: item.hasFocus ? Theme.withOpacity(Theme.focus, 0.15) : Theme.whiteAt(item.read ? 0.02 : 0.08)
                border.width: item.hasFocus ? 2 : 1
                border.color: item.hasFocus ? Theme.focus : Theme.whiteAt(0.05)
                Behavior on color { ColorAnimation { duration: 200 } }
            }

            Row {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: Theme.spacing
                spacing: Theme.spacing

                Rectangle {
                    readonly property color tint: item.modelData.type === "update" ? Theme.selection : Theme.infoBlue
                    width: 40
                    height: 40
                    radius: 20
                    color: Theme.withOpacity(tint, 0.2)
                    Icon {
                        anchors.centerIn: parent
                        codePoint: item.modelData.type === "update" ? Glyphs.update : Glyphs.bell
                        size: 22
                        color: parent.tint
                    }
                }

                Column {
                    width: parent.width - 40 - 12 - (unreadDot.visible ? 22 : 0)
                    spacing: Theme.spacingTiny
                    Label {
                        width: parent.width
                        text: Bidi.directed(item.title.length > 0 ? item.title : qsTr("Notification"))
                        // Texts from the server are shown as they are, never as markup.
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.bold: !item.read
                        color: Theme.text
                    }
                    Label {
                        width: parent.width
                        text: Bidi.directed(screen.arabic ? item.modelData.message_ar : item.modelData.message_en)
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pixelSize: Theme.fontSmall
                        color: Theme.whiteAt(0.7)
                    }
                    Label {
                        width: parent.width
                        text: Bidi.directed(item.modelData.date)
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        color: Theme.whiteAt(0.4)
                    }
                }

                Rectangle {
                    id: unreadDot
                    objectName: "unreadDot"
                    visible: !item.read
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: Theme.danger
                }
            }
        }
    }
}
