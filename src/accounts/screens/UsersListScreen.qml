import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Accounts

/*
    Every saved account as a card: choosing one makes it active and opens the dashboard; the
    cards' buttons edit or delete it. With no account left the register screen opens.
*/
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})

    readonly property int userCount: userGrid.count

    function activate(userId) {
        activationSpinner.open()
        const mounted = d.mounted
        AccountSwitcher.activate(userId).then(function(error) {
            if (!mounted.alive)
                return
            if (error.length === 0) {
                AppNavigator.replaceAllNamed(Routes.dashboard)
                return
            }
            activationSpinner.close()
            SnackbarService.show("error", qsTr("activate_user_failed") + " " + error, SnackbarService.Kind.error)
        })
    }

    function confirmDelete(userId, name) {
        deleteDialog.userId = userId
        deleteDialog.userName = name
        deleteDialog.open()
    }

    function openZeltoConnect() {
        const mounted = d.mounted
        AccountSwitcher.appPin().then(function(pin) {
            if (!mounted.alive)
                return
            pinDialog.expectedPin = pin
            pinDialog.open()
        })
    }

    /** With no account the register screen opens, once, unless it is already on top. */
    function openRegisterWhenEmpty() {
        if (d.registerOpened || UsersController.isLoading || userGrid.count > 0)
            return
        if (AppNavigator.currentRouteName === Routes.registerUser)
            return
        d.registerOpened = true
        AppNavigator.pushNamed(Routes.registerUser)
    }

    /**
     * When the focus is lost while the list is on top (the focused card was deleted), gives it to
     * the card now in that place, else the last card, else the add button.
     */
    function recoverFocus() {
        if (!visible || (StackView.view && StackView.status !== StackView.Active))
            return
        if (deleteDialog.visible || pinDialog.visible || activationSpinner.visible)
            return
        const focused = Window.activeFocusItem
        if (focused && focused.visible && SpatialNavigation.isInsideTVFocusable(focused))
            return
        const cell = userGrid.count > 0 ? userGrid.itemAtIndex(Math.min(d.lastCardIndex, userGrid.count - 1)) : null
        if (cell) {
            userGrid.positionViewAtIndex(cell.cellIndex, GridView.Contain)
            cell.card.focusMain()
        } else {
            addUserButton.node.requestFocus()
        }
    }

    QtObject {
        id: d
        property var mounted: ({ alive: true })
        property bool registerOpened: false
        /** The place of the card that had the focus last. */
        property int lastCardIndex: 0
    }

    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged() {
            for (let at = screen.Window.activeFocusItem; at; at = at.parent) {
                if (at.cellIndex !== undefined && at.parent === userGrid.contentItem) {
                    d.lastCardIndex = at.cellIndex
                    break
                }
            }
            // Once the list has settled: a deleted card's item goes after the focus has left it.
            Qt.callLater(screen.recoverFocus)
        }
    }

    Component.onDestruction: d.mounted.alive = false
    Component.onCompleted: UsersController.loadUsersAction()

    Connections {
        target: UsersController
        function onIsLoadingChanged() { Qt.callLater(screen.openRegisterWhenEmpty) }
    }
    onUserCountChanged: Qt.callLater(openRegisterWhenEmpty)
    StackView.onActivated: Qt.callLater(openRegisterWhenEmpty)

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
                text: Bidi.directed(qsTr("users_list"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
            }
            HeaderButton {
                objectName: "zeltoConnectButton"
                glyph: Glyphs.sync
                tint: Theme.warning
                tip: "Zelto Connect"
                onTapped: screen.openZeltoConnect()
            }
            HeaderButton {
                id: addUserButton
                objectName: "addUserButton"
                glyph: Glyphs.accountPlus
                tip: qsTr("add_new_user")
                onTapped: AppNavigator.pushNamed(Routes.registerUser)
            }
        }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: UsersController.isLoading || userGrid.count === 0
        running: visible
    }

    UserGrid {
        id: userGrid
        objectName: "userGrid"
        anchors.fill: parent
        visible: !UsersController.isLoading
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
            readonly property int cellIndex: index
            readonly property Item card: userCard
            width: userGrid.cellWidth
            height: userGrid.cellHeight
            UserCard {
                id: userCard
                anchors.fill: parent
                anchors.margins: userGrid.gap / 2
                userId: cell.userId
                name: cell.name
                url: cell.url
                sourceType: cell.sourceType
                isProtected: cell.isProtected
                m3uFilePath: cell.m3uFilePath
                canEdit: !cell.isProtected
                canDelete: true
                autofocus: cell.index === 0
                onTapped: screen.activate(cell.userId)
                onEditRequested: AppNavigator.pushNamed(Routes.registerUser, { userId: cell.userId })
                onDeleteRequested: screen.confirmDelete(cell.userId, cell.name)
            }
        }
    }

    component HeaderButton: TVFocusable {
        id: button
        property int glyph
        property color tint: Theme.text
        property string tip
        implicitWidth: 44
        implicitHeight: 44
        debugLabel: tip
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: FocusStyle.focusFillColor(button.hasFocus)
            border.color: button.hasFocus ? Theme.focus : "transparent"
            border.width: 2
        }
        Icon { anchors.centerIn: parent; codePoint: button.glyph; color: button.tint }
        ToolTip.visible: buttonHover.hovered
        ToolTip.text: tip
        HoverHandler { id: buttonHover }
    }

    Popup {
        id: activationSpinner
        objectName: "activationSpinner"
        modal: true
        closePolicy: Popup.NoAutoClose
        anchors.centerIn: Overlay.overlay
        background: Item {}
        contentItem: BusyIndicator { running: activationSpinner.visible }
    }

    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        property var userId
        property string userName
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(420, screen.width - 2 * Theme.margin)
        title: Bidi.directed(qsTr("confirm_delete"))
        Label {
            objectName: "deleteDialogText"
            width: parent.width
            wrapMode: Text.Wrap
            text: Bidi.directed(AppLanguage.translateWithParams("delete_user_confirmation", { name: deleteDialog.userName }))
            textFormat: Text.PlainText
            color: Theme.text
        }
        footer: RowLayout {
            spacing: Theme.spacing
            Item { Layout.fillWidth: true }
            DialogButton {
                objectName: "deleteCancelButton"
                text: Bidi.directed(qsTr("cancel"))
                tint: Theme.textMuted
                // Deleting is never the default.
                autofocus: deleteDialog.opened
                onTapped: deleteDialog.close()
            }
            DialogButton {
                objectName: "deleteConfirmButton"
                text: Bidi.directed(qsTr("delete"))
                tint: Theme.danger
                onTapped: {
                    deleteDialog.close()
                    UsersController.deleteUserAction(deleteDialog.userId)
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

    PinPadDialog {
        id: pinDialog
        objectName: "zeltoConnectPin"
        title: qsTr("enter_pin_for_zelto_connect")
        onSubmitted: AppNavigator.pushNamed(Routes.zeltoConnect, { pinVerified: true })
    }
}
