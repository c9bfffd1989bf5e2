import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    "Subtitle Credentials": the user's OpenSubtitles API key, user name and password, kept in the
    secure storage. The API key is never shown; the password only while the eye is open.
*/
Page {
    id: screen
    objectName: "subtitleCredentialsScreen"

    property string routeName
    property var routeArguments: ({})
    property bool isBusy: false
    property bool obscurePassword: true
    property bool validated: false

    background: Rectangle { color: Theme.dashboardBackground }

    function close() {
        if (d.alive)
            AppNavigator.pop()
    }

    function loadCredentials() {
        d.loadTicket = SubtitleCredentialsForm.loadCredentials()
    }

    function save() {
        if (isBusy)
            return
        validated = true
        if (apiKeyField.text.length === 0 || usernameField.text.length === 0 || passwordField.text.length === 0)
            return
        isBusy = true
        d.saveTicket = SubtitleCredentialsForm.save(apiKeyField.text, usernameField.text, passwordField.text)
    }

    function clearAll() {
        if (isBusy)
            return
        isBusy = true
        d.clearTicket = SubtitleCredentialsForm.clearAll()
    }

    Connections {
        target: SubtitleCredentialsForm
        function onLoaded(ticket, values) {
            if (ticket !== d.loadTicket)
                return
            if (values.apiKey)
                apiKeyField.text = values.apiKey
            if (values.username)
                usernameField.text = values.username
            if (values.password)
                passwordField.text = values.password
        }
        function onSaved(ticket, error) {
            if (ticket !== d.saveTicket)
                return
            screen.isBusy = false
            if (error.length === 0) {
                SnackbarService.show("✅ Success", "Credentials saved successfully", SnackbarService.Kind.success)
                screen.close()
            } else {
                SnackbarService.show("❌ Error", "Failed to save credentials: " + error, SnackbarService.Kind.error)
            }
        }
        function onCleared(ticket, error) {
            if (ticket !== d.clearTicket)
                return
            screen.isBusy = false
            if (error.length === 0) {
                UiUtilities.clearTextField(apiKeyField.field)
                UiUtilities.clearTextField(usernameField.field)
                UiUtilities.clearTextField(passwordField.field)
                SnackbarService.show("✅ Success", "All credentials cleared", SnackbarService.Kind.success)
            } else {
                SnackbarService.show("❌ Error", "Failed to clear credentials", SnackbarService.Kind.error)
            }
        }
    }

    function openProviderPage() {
        if (!UiUtilities.openExternalUrl(SubtitleCredentialsForm.providerPage()))
            SnackbarService.show("Error", "Could not open website", SnackbarService.Kind.error)
    }

    QtObject {
        id: d
        property bool alive: true
        property int loadTicket: -1
        property int saveTicket: -1
        property int clearTicket: -1
    }
    Component.onCompleted: loadCredentials()
    Component.onDestruction: d.alive = false

    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            screen.close()
            event.accepted = true
        }
    }

    component CredentialField: Column {
        id: fieldColumn
        property alias text: input.text
        property alias field: input
        property string label
        property string hint
        property int codePoint
        property string requiredMessage
        property bool hidden: false
        property Component trailing: null
        readonly property bool invalid: screen.validated && input.text.length === 0
        width: parent ? parent.width : 0
        spacing: Theme.spacingTiny
        Text { text: Bidi.directed(fieldColumn.label); textFormat: Text.PlainText; color: Theme.whiteAt(0.8); font.pixelSize: Theme.fontSmall }
        TextField {
            id: input
            width: parent.width
            color: Theme.text
            placeholderText: Bidi.directed(fieldColumn.hint)
            echoMode: fieldColumn.hidden ? TextInput.Password : TextInput.Normal
            leftPadding: 40
            rightPadding: fieldColumn.trailing ? 44 : 12
            background: Rectangle {
                radius: Theme.radiusSmall
                color: Theme.whiteAt(0.05)
                border.width: input.activeFocus ? 2 : 1
                border.color: input.activeFocus ? Theme.playerBlue : Theme.disabled
            }
            Icon { anchors.left: parent.left; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; codePoint: fieldColumn.codePoint; size: 20; color: Theme.whiteAt(0.7) }
            Loader { anchors.right: parent.right; anchors.rightMargin: 4; anchors.verticalCenter: parent.verticalCenter; sourceComponent: fieldColumn.trailing }
        }
        Text {
            objectName: "requiredMessage"
            visible: fieldColumn.invalid
            text: Bidi.directed(qsTr(fieldColumn.requiredMessage))
            textFormat: Text.PlainText
            color: Theme.danger
            font.pixelSize: Theme.fontSmall
        }
    }

    header: Item {
        height: 56
        TVFocusable {
            id: backButton
            objectName: "credentialsBackButton"
            anchors.left: parent.left
            anchors.leftMargin: Theme.spacingSmall
            anchors.verticalCenter: parent.verticalCenter
            width: 44; height: 44
            onTapped: screen.close()
            Rectangle { anchors.fill: parent; radius: width / 2; color: FocusStyle.focusFillColor(backButton.hasFocus) }
            Icon { anchors.centerIn: parent; codePoint: Glyphs.arrowLeft; size: 26; color: Theme.text }
        }
        Label {
            anchors.left: backButton.right
            anchors.leftMargin: Theme.spacing
            anchors.verticalCenter: parent.verticalCenter
            text: Bidi.directed(qsTr("Subtitle Credentials"))
            textFormat: Text.PlainText
            font.pixelSize: Theme.fontHeading
            font.bold: true
            color: Theme.text
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: form.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: 16
            y: 16
            width: parent.width - 32

            Rectangle {
                width: parent.width
                height: info.implicitHeight + 24
                radius: 12
                color: Theme.whiteAt(0.06)
                Column {
                    id: info
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 6
                    Row {
                        spacing: Theme.spacingSmall
                        Icon { codePoint: Glyphs.alertCircleOutline; size: 20; color: Theme.playerBlue }
                        Text { text: Bidi.directed("Why need all three?"); textFormat: Text.PlainText; color: Theme.text; font.bold: true; font.pixelSize: Theme.fontBody }
                    }
                    Text { width: parent.width; wrapMode: Text.Wrap; text: Bidi.directed("• API Key: Identifies your app"); textFormat: Text.PlainText; color: Theme.textMuted; font.pixelSize: 13 }
                    Text { width: parent.width; wrapMode: Text.Wrap; text: Bidi.directed("• Username & Password: Required for downloading subtitles"); textFormat: Text.PlainText; color: Theme.textMuted; font.pixelSize: 13 }
                    TVFocusable {
                        id: providerLink
                        objectName: "providerLink"
                        width: linkText.implicitWidth + 8
                        height: linkText.implicitHeight + 8
                        onTapped: screen.openProviderPage()
                        Rectangle { anchors.fill: parent; radius: 4; color: "transparent"; border.width: providerLink.hasFocus ? 2 : 0; border.color: Theme.text }
                        Text {
                            id: linkText
                            anchors.centerIn: parent
                            text: Bidi.directed("Get your credentials at opensubtitles.com")
                            textFormat: Text.PlainText
                            color: Theme.playerBlue
                            font.underline: true
                            font.pixelSize: Theme.fontSmall
                        }
                    }
                }
            }

            Item { width: 1; height: 24 }
            CredentialField {
                id: apiKeyField
                objectName: "apiKeyField"
                label: "API Key *"
                hint: "Enter your API Key"
                codePoint: Glyphs.keyVariant
                hidden: true
                requiredMessage: "API Key is required"
            }
            Item { width: 1; height: 16 }
            CredentialField {
                id: usernameField
                objectName: "usernameField"
                label: "Username *"
                hint: "Your OpenSubtitles username"
                codePoint: Glyphs.account
                requiredMessage: "Username is required"
            }
            Item { width: 1; height: 16 }
            CredentialField {
                id: passwordField
                objectName: "passwordField"
                label: "Password *"
                hint: "Your OpenSubtitles password"
                codePoint: Glyphs.lock
                hidden: screen.obscurePassword
                requiredMessage: "Password is required"
                trailing: Component {
                    ToolButton {
                        objectName: "passwordEye"
                        focusPolicy: Qt.NoFocus
                        contentItem: Icon { codePoint: screen.obscurePassword ? Glyphs.eye : Glyphs.eyeOff; size: 22; color: Theme.whiteAt(0.7) }
                        onClicked: screen.obscurePassword = !screen.obscurePassword
                    }
                }
            }

            Item { width: 1; height: 30 }
            TVFocusable {
                id: saveButton
                objectName: "saveCredentialsButton"
                width: parent.width
                height: 48
                onTapped: screen.save()
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: Theme.playerBlue
                    border.width: saveButton.hasFocus ? 2.5 : 0
                    border.color: Theme.text
                }
                BusyIndicator { anchors.centerIn: parent; height: 32; width: 32; running: screen.isBusy; visible: screen.isBusy; }
                Text {
                    anchors.centerIn: parent
                    visible: !screen.isBusy
                    text: Bidi.directed(qsTr("Save Credentials"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.bold: true
                    font.pixelSize: Theme.fontBody
                }
            }
            Item { width: 1; height: 14 }
            TVFocusable {
                id: clearButton
                objectName: "clearCredentialsButton"
                width: parent.width
                height: 48
                onTapped: screen.clearAll()
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: clearButton.hasFocus ? 2.5 : 1
                    border.color: clearButton.hasFocus ? Theme.text : Theme.danger
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacingSmall
                    Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.trashCan; size: 20; color: Theme.danger }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Bidi.directed(qsTr("Clear All Credentials"))
                        textFormat: Text.PlainText
                        color: Theme.danger
                        font.pixelSize: Theme.fontBody
                    }
                }
            }
        }
    }
}
