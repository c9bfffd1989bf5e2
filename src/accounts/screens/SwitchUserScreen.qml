import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Accounts

/*
    Changes the account in use: every saved account as a card, the current one marked, this
    device's id, and a fresh fetch of the playlists the web site holds for the device.
*/
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})

    /** The stored current account's id; -1 before loading, -2 when none is stored. */
    property var currentId: -1
    property bool isLoading: true
    property string deviceId

    function loadUsersForSwitch() {
        isLoading = true
        UsersController.loadUsersAction()
        const mounted = d.mounted
        AccountSwitcher.currentUserId().then(function(id) {
            if (!mounted.alive)
                return
            screen.currentId = id
            screen.isLoading = false
            if (userGrid.count === 0)
                Qt.callLater(function() { if (mounted.alive) syncNode.requestFocus() })
        })
    }

    function switchTo(userId, isProtected) {
        const mounted = d.mounted
        AccountSwitcher.activate(userId).then(function(error) {
            if (error.length === 0) {
                if (mounted.alive)
                    AppNavigator.replaceAllNamed(Routes.dashboard)
                return
            }
            AppLog.warning("Error switching user: " + error)
            SnackbarService.show("invalid_url_title",
                                 "check_server_url",
                                 SnackbarService.Kind.error)
            // A protected account's address is never shown, so it has no form to correct it in.
            if (mounted.alive && !isProtected)
                AppNavigator.pushNamed(Routes.registerUser, { userId: userId })
        })
    }

    function syncPlaylists() {
        if (isLoading)
            return
        isLoading = true
        const mounted = d.mounted
        AccountSwitcher.syncWebPlaylists().then(function(completed) {
            SnackbarService.show("", completed ? "Sync complete!" : "Failed to sync playlists", SnackbarService.Kind.info)
            if (mounted.alive)
                screen.loadUsersForSwitch()
        })
    }

    QtObject {
        id: d
        property var mounted: ({ alive: true })
    }

    FocusNode { id: syncNode }

    Component.onDestruction: d.mounted.alive = false
    Component.onCompleted: {
        loadUsersForSwitch()
        const mounted = d.mounted
        DeviceLink.deviceId().then(function(id) { if (mounted.alive) screen.deviceId = id })
    }

    background: Rectangle { color: Theme.accountsBackground }

    header: Rectangle {
        implicitHeight: 56
        color: Theme.accountsBackground
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.margin
            anchors.rightMargin: Theme.spacing
            Label {
                Layout.fillWidth: true
                text: Bidi.directed(qsTr("switch_user"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
            }
            TVFocusable {
                id: syncButton
                objectName: "syncButton"
                debugLabel: "SyncPlaylists"
                focusNode: syncNode
                enabled: !screen.isLoading
                implicitWidth: 44
                implicitHeight: 44
                onTapped: screen.syncPlaylists()
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: FocusStyle.focusFillColor(syncButton.hasFocus)
                    border.color: syncButton.hasFocus ? Theme.focus : "transparent"
                    border.width: 2
                }
                Icon {
                    anchors.centerIn: parent
                    codePoint: Glyphs.sync
                    color: syncButton.enabled ? Theme.text : Theme.disabled
                }
                ToolTip.visible: syncHover.hovered
                ToolTip.text: "Sync Playlists from Web"
                HoverHandler { id: syncHover }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "deviceIdPanel"
            visible: screen.deviceId.length > 0
            Layout.fillWidth: true
            Layout.margins: 16
            implicitHeight: deviceRow.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: Theme.withOpacity(Theme.infoBlue, 0.1)
            border.color: Theme.withOpacity(Theme.infoBlue, 0.3)
            RowLayout {
                id: deviceRow
                anchors.fill: parent
                anchors.margins: Theme.spacing
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label {
                        Layout.fillWidth: true
                        text: Bidi.directed(qsTr("device_id"))
                        textFormat: Text.PlainText
                        color: Theme.whiteAt(0.7)
                        font.pixelSize: Theme.fontCaption
                    }
                    Label {
                        objectName: "deviceIdText"
                        Layout.fillWidth: true
                        text: Bidi.directed(screen.deviceId)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.infoBlue
                        font.pixelSize: Theme.fontTitle
                        font.bold: true
                    }
                }
                Icon { codePoint: Glyphs.fingerprint; size: 30; color: Theme.infoBlue }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator {
                anchors.centerIn: parent
                visible: screen.isLoading
                running: visible
            }

            UserGrid {
                id: userGrid
                objectName: "userGrid"
                anchors.fill: parent
                visible: !screen.isLoading && count > 0
                model: UsersController.users
                delegate: Item {
                    id: cell
                    required property int index
                    required property var userId
                    required property string name
                    required property string url
                    required property string sourceType
                    required property bool isProtected
                    required property string m3uFilePath
                    width: userGrid.cellWidth
                    height: userGrid.cellHeight
                    UserCard {
                        anchors.fill: parent
                        anchors.margins: userGrid.gap / 2
                        userId: cell.userId
                        name: cell.name
                        url: cell.url
                        sourceType: cell.sourceType
                        isProtected: cell.isProtected
                        m3uFilePath: cell.m3uFilePath
                        isCurrent: cell.userId === screen.currentId
                        autofocus: !screen.isLoading && (cell.userId === screen.currentId || (screen.currentId === -2 && cell.index === 0))
                        onTapped: screen.switchTo(cell.userId, cell.isProtected)
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                visible: !screen.isLoading && userGrid.count === 0
                spacing: Theme.spacing
                Icon { Layout.alignment: Qt.AlignHCenter; codePoint: Glyphs.account; size: 80; color: Theme.textMuted }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: Bidi.directed(qsTr("no_users"))
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontTitle
                }
            }
        }
    }
}
