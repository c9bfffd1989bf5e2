import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Accounts

/*
    The sign-in form after a logout: a provider code, or an Xtream Codes server with user name
    and password. A successful sign-in opens the dashboard (AuthController asks for it).
*/
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})

    property string deviceId
    property bool obscureXtreamPassword: true
    property bool obscureProviderPassword: true
    readonly property bool xtreamBusy: AuthController.isLoading
    readonly property bool providerBusy: AuthController.isResolvingCode || AuthController.isLoading

    function loginWithXtream() {
        if (xtreamBusy)
            return
        AuthController.submitXtreamLogin(xtreamUrl.text, xtreamUser.text, xtreamPass.text, xtreamName.text)
    }

    function loginWithProvider() {
        if (providerBusy)
            return
        AuthController.submitProviderCodeLogin(providerName.text, providerCode.text, providerUser.text, providerPass.text)
    }

    Component.onCompleted: {
        const mounted = d.mounted
        DeviceLink.deviceId().then(function(id) { if (mounted.alive) screen.deviceId = id })
    }
    Component.onDestruction: d.mounted.alive = false

    QtObject {
        id: d
        property var mounted: ({ alive: true })
    }

    background: Rectangle { color: Theme.accountsBackground }

    component LoginField: TextField {
        id: field
        property int glyph
        property bool secret: false
        property bool obscured: true
        signal visibilityToggled()
        Layout.fillWidth: true
        color: Theme.text
        placeholderTextColor: Theme.textMuted
        selectByMouse: true
        leftPadding: 44
        rightPadding: secret ? 44 : Theme.spacing
        echoMode: secret && obscured ? TextInput.Password : TextInput.Normal
        passwordCharacter: "•"
        // A remote moves along the form with Up and Down.
        Keys.onUpPressed: field.nextItemInFocusChain(false).forceActiveFocus()
        Keys.onDownPressed: field.nextItemInFocusChain(true).forceActiveFocus()
        background: Rectangle {
            implicitHeight: 50
            radius: Theme.radius
            color: Theme.whiteAt(0.1)
            border.color: field.activeFocus ? Theme.focus : "transparent"
            border.width: 2
        }
        Icon {
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            codePoint: field.glyph
            size: 20
            color: Theme.textMuted
        }
        ToolButton {
            objectName: "visibilityToggle"
            visible: field.secret
            focusPolicy: Qt.NoFocus
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            contentItem: Icon { codePoint: field.obscured ? Glyphs.eye : Glyphs.eyeOff; size: 20; color: Theme.textMuted; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
            onClicked: field.visibilityToggled()
        }
    }

    component LoginButton: TVFocusable {
        id: button
        property bool busy: false
        Layout.fillWidth: true
        implicitHeight: 50
        canRequestFocus: true
        // Up goes back into the form, to the item before the button.
        onKeyPressed: (event) => {
            if (KeyClassifier.isArrowUpKey(event.key)) {
                button.nextItemInFocusChain(false).forceActiveFocus()
                event.accepted = true
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: button.busy ? Theme.disabled : Theme.infoBlue
            border.color: button.hasFocus ? Theme.focus : "transparent"
            border.width: 3
        }
        Label {
            anchors.centerIn: parent
            visible: !button.busy
            text: Bidi.directed("LOGIN")
            textFormat: Text.PlainText
            color: Theme.text
            font.pixelSize: Theme.fontTitle
            font.bold: true
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: button.busy
            running: visible
            implicitWidth: 32
            implicitHeight: 32
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 80
        clip: true

        ColumnLayout {
            id: column
            x: 40
            y: 40
            width: parent.width - 80
            spacing: Theme.spacing

            Icon { Layout.alignment: Qt.AlignHCenter; codePoint: Glyphs.televisionPlay; size: 80; color: Theme.infoBlue }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: Bidi.directed("ZELTO PLAYER")
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontDisplay
                font.bold: true
            }
            Rectangle {
                objectName: "loginDeviceIdPanel"
                visible: screen.deviceId.length > 0
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Math.min(deviceLabel.implicitWidth + 24, column.width)
                implicitHeight: deviceLabel.implicitHeight + 24
                radius: Theme.radiusSmall
                color: Theme.withOpacity(Theme.infoBlue, 0.1)
                border.color: Theme.withOpacity(Theme.infoBlue, 0.5)
                Label {
                    id: deviceLabel
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, column.width - 24)
                    elide: Text.ElideRight
                    text: Bidi.directed("Device ID: " + screen.deviceId)
                    textFormat: Text.PlainText
                    color: Theme.text
                }
            }
            TabBar {
                id: tabs
                objectName: "loginTabs"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(500, column.width)
                TabButton { objectName: "providerTab"; text: Bidi.directed("Provider Code"); FocusFrame {} }
                TabButton { objectName: "xtreamTab"; text: Bidi.directed("Xtream Codes"); FocusFrame {} }
            }
            StackLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(500, column.width)
                Layout.preferredHeight: 450
                currentIndex: tabs.currentIndex

                ColumnLayout {
                    spacing: Theme.spacing
                    LoginField { id: providerName; objectName: "providerNameField"; placeholderText: Bidi.directed("Playlist Name"); glyph: Glyphs.playlistPlay }
                    LoginField { id: providerCode; objectName: "providerCodeField"; placeholderText: Bidi.directed("Provider Code"); glyph: Glyphs.fingerprint }
                    LoginField { id: providerUser; objectName: "providerUserField"; placeholderText: Bidi.directed("Username"); glyph: Glyphs.account }
                    LoginField {
                        id: providerPass
                        objectName: "providerPasswordField"
                        placeholderText: Bidi.directed("Password")
                        glyph: Glyphs.fingerprint
                        secret: true
                        obscured: screen.obscureProviderPassword
                        onVisibilityToggled: screen.obscureProviderPassword = !screen.obscureProviderPassword
                    }
                    LoginButton {
                        objectName: "providerLoginButton"
                        busy: screen.providerBusy
                        onTapped: screen.loginWithProvider()
                    }
                    Item { Layout.fillHeight: true }
                }

                ColumnLayout {
                    spacing: Theme.spacing
                    LoginField { id: xtreamName; objectName: "xtreamNameField"; placeholderText: Bidi.directed("Playlist Name"); glyph: Glyphs.playlistPlay }
                    LoginField { id: xtreamUrl; objectName: "xtreamUrlField"; placeholderText: Bidi.directed("Server URL"); glyph: Glyphs.cellphoneLink; inputMethodHints: Qt.ImhUrlCharactersOnly }
                    LoginField { id: xtreamUser; objectName: "xtreamUserField"; placeholderText: Bidi.directed("Username"); glyph: Glyphs.account }
                    LoginField {
                        id: xtreamPass
                        objectName: "xtreamPasswordField"
                        placeholderText: Bidi.directed("Password")
                        glyph: Glyphs.fingerprint
                        secret: true
                        obscured: screen.obscureXtreamPassword
                        onVisibilityToggled: screen.obscureXtreamPassword = !screen.obscureXtreamPassword
                    }
                    LoginButton {
                        objectName: "xtreamLoginButton"
                        busy: screen.xtreamBusy
                        onTapped: screen.loginWithXtream()
                    }
                    Item { Layout.fillHeight: true }
                }
            }
        }
    }
}
