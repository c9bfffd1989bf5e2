import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zelto.Core
import Zelto.Ai

// The AI provider panel of the settings page: choose, test, save or remove the provider entry.
Page {
    id: panel

    property string routeName
    property var routeArguments: ({})

    property string selectedProvider: "Gemini"
    property bool isCustom: false
    property bool hasSavedSettings: false
    readonly property bool isLocal: selectedProvider === "Ollama (Local)" || selectedProvider === "LM Studio"
    readonly property var currentPreset: AIAssistant.preset(selectedProvider)

    background: Rectangle { color: Theme.windowBackground }

    Component.onCompleted: AIAssistant.loadSettings()

    function applyPreset(provider) {
        const preset = AIAssistant.preset(provider)
        baseUrlField.text = preset.baseUrl || ""
        modelField.text = preset.model || ""
    }

    function selectProvider(provider) {
        if (!provider)
            return
        selectedProvider = provider
        isCustom = provider === "Custom"
        applyPreset(provider)
    }

    function form() {
        return { providerName: selectedProvider, baseUrl: baseUrlField.text, apiKey: keyField.text,
                 selectedModel: modelField.text, isCustom: isCustom }
    }

    function keyMissing() { return keyField.text.trim() === "" && !isLocal }

    function save() {
        if (keyMissing()) {
            notice.show(qsTr("Please enter an API Key"), 4000)
            return
        }
        AIAssistant.saveSettings(form())
    }

    function test() {
        if (keyMissing()) {
            notice.show(qsTr("Please enter an API Key first"), 4000)
            return
        }
        notice.show(qsTr("Testing connection..."), 1000)
        AIAssistant.testConnection(form())
    }

    Connections {
        target: AIAssistant
        function onSettingsLoaded(entry) {
            if (entry.providerName === undefined) {
                panel.hasSavedSettings = false
                panel.applyPreset("Gemini")
                return
            }
            panel.hasSavedSettings = true
            panel.selectedProvider = entry.providerName
            panel.isCustom = entry.isCustom
            keyField.text = entry.apiKey
            modelField.text = entry.selectedModel
            baseUrlField.text = entry.baseUrl
        }
        function onSettingsSaved(ok, error) {
            notice.show(ok ? qsTr("ai_key_saved") : error, 4000)
        }
        function onConnectionTested(ok, text) {
            resultDialog.succeeded = ok
            resultDialog.message = ok ? qsTr("Response from ") + panel.selectedProvider + ":\n\n" + text : text
            resultDialog.open()
        }
        function onSettingsCleared() {
            panel.hasSavedSettings = false
            keyField.text = ""
            panel.selectProvider("Gemini")
            notice.show(qsTr("ai_key_cleared"), 4000)
        }
    }

    ScrollView {
        anchors.fill: parent
        contentWidth: availableWidth

        ColumnLayout {
            width: parent.width
            spacing: Theme.spacing

            Item { Layout.preferredHeight: Theme.margin - Theme.spacing }

            Label {
                text: Bidi.directed(qsTr("ai_settings"))
                color: Theme.text
                font.pixelSize: Theme.fontHeadline
                Layout.leftMargin: Theme.margin
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.margin
                Layout.rightMargin: Theme.margin
                implicitHeight: card.implicitHeight + 2 * Theme.spacing
                radius: Theme.radius
                color: Theme.raisedSurface
                border.color: Theme.focus
                ColumnLayout {
                    id: card
                    anchors.fill: parent
                    anchors.margins: Theme.spacing
                    Label {
                        text: qsTr("ai_why_own_key")
                        color: Theme.focus
                        font.bold: true
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        color: Theme.text
                        text: qsTr("ai_why_own_key_answer")
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.leftMargin: Theme.margin
                Layout.rightMargin: Theme.margin
                spacing: Theme.spacingSmall

                Label { text: qsTr("ai_select_provider"); color: Theme.textMuted }
                ComboBox {
                    id: providerBox
                    objectName: "providerBox"
                    Layout.fillWidth: true
                    model: AIAssistant.providerNames
                    currentIndex: AIAssistant.providerNames.indexOf(panel.selectedProvider)
                    onActivated: index => panel.selectProvider(AIAssistant.providerNames[index])
                }

                Button {
                    objectName: "keyPageButton"
                    visible: !panel.isCustom && panel.currentPreset.keyPage !== undefined
                    flat: true
                    text: qsTr("ai_get_free_key") + " " + panel.selectedProvider
                    onClicked: AIAssistant.openKeyPage(panel.selectedProvider)
                }

                Label { text: qsTr("API Key"); color: Theme.textMuted }
                TextField {
                    id: keyField
                    objectName: "apiKeyField"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                }
                Label { text: qsTr("Selected Model"); color: Theme.textMuted }
                TextField {
                    id: modelField
                    objectName: "modelField"
                    Layout.fillWidth: true
                }
                Label {
                    visible: baseUrlField.visible
                    text: qsTr("Base URL")
                    color: Theme.textMuted
                }
                TextField {
                    id: baseUrlField
                    objectName: "baseUrlField"
                    visible: panel.isCustom || panel.isLocal
                    Layout.fillWidth: true
                }
                Label {
                    objectName: "localNote"
                    visible: panel.isLocal
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                    text: qsTr("ai_local_server_note")
                }

                Flow {
                    Layout.fillWidth: true
                    spacing: 16
                    Button { objectName: "saveButton"; text: qsTr("ai_save_settings"); onClicked: panel.save() }
                    Button {
                        objectName: "testButton"
                        text: qsTr("ai_test_connection")
                        Material.background: Theme.focusFill
                        onClicked: panel.test()
                    }
                    Button {
                        objectName: "clearSettingsButton"
                        visible: panel.hasSavedSettings
                        text: qsTr("ai_clear_settings")
                        Material.background: Theme.danger
                        onClicked: AIAssistant.clearSettings()
                    }
                }

                MenuSeparator { Layout.fillWidth: true }

                Button {
                    objectName: "clearCacheButton"
                    text: qsTr("ai_clear_cache")
                    Material.background: Theme.warning
                    Material.foreground: Theme.textOnAccent
                    onClicked: {
                        AIAssistant.clearCache()
                        notice.show(qsTr("ai_cache_cleared"), 4000)
                    }
                }
            }
        }
    }

    Dialog {
        id: resultDialog
        objectName: "connectionResultDialog"
        property bool succeeded: false
        property string message
        anchors.centerIn: parent
        width: Math.min(panel.width - 2 * Theme.margin, 520)
        modal: true
        title: succeeded ? qsTr("Connection Successful") : qsTr("Connection Failed")
        standardButtons: Dialog.Ok
        Label {
            objectName: "connectionResultText"
            text: resultDialog.message
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            width: resultDialog.availableWidth
            color: resultDialog.succeeded ? Theme.selection : Theme.danger
        }
    }

    Label {
        id: notice
        objectName: "notice"
        function show(message, ms) { text = message; visible = true; hideTimer.interval = ms; hideTimer.restart() }
        visible: false
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: Theme.margin
        padding: Theme.spacing
        color: Theme.text
        textFormat: Text.PlainText
        background: Rectangle { color: Theme.snackbarSurface; radius: Theme.radiusSmall }
        Timer { id: hideTimer; onTriggered: notice.visible = false }
    }
}
