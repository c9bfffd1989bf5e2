import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Ai

// The family-safety rating of one title; a report is cached per kind and id by the service.
Dialog {
    id: dialog

    required property string titleId
    required property string mediaTitle
    property string description
    property bool isMovie: true

    property var analysis: null
    readonly property bool running: analysis === null
    readonly property bool isReport: analysis !== null && analysis.error === undefined
    readonly property int score: isReport && typeof analysis.safety_score === "number" ? analysis.safety_score : 0
    readonly property color scoreColor: score > 70 ? Theme.selection : score > 40 ? Theme.focus : Theme.danger
    readonly property var breakdown: {
        if (!isReport)
            return {}
        const b = analysis.content_breakdown
        if (typeof b === "string")
            return { violence: b }
        return b !== null && typeof b === "object" ? b : {}
    }
    readonly property int requestId: Math.floor(Math.random() * 2147483647)

    modal: true
    anchors.centerIn: parent
    width: Math.min(500, parent ? parent.width - 2 * Theme.margin : 500)
    padding: Theme.margin
    background: Rectangle { color: Theme.splashBackground; radius: Theme.radiusDialog }

    onOpened: {
        analysis = null
        AIAssistant.analyzeSafety(requestId, isMovie, titleId, mediaTitle, description)
    }

    Connections {
        target: AIAssistant
        function onSafetyAnalyzed(id, report) {
            if (id === dialog.requestId)
                dialog.analysis = report
        }
    }

    contentItem: ColumnLayout {
        spacing: Theme.spacing

        BusyIndicator {
            visible: dialog.running
            running: visible
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 200
        }

        Label {
            objectName: "safetyError"
            visible: !dialog.running && !dialog.isReport
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: Theme.danger
            text: dialog.analysis && dialog.analysis.error ? dialog.analysis.error : qsTr("ai_connection_error")
        }

        RowLayout {
            visible: dialog.isReport
            Label {
                Layout.fillWidth: true
                text: qsTr("ai_family_check")
                color: Theme.text
                font.pixelSize: Theme.fontTitle
            }
            Label {
                objectName: "safetyScore"
                text: dialog.score + "%"
                color: dialog.scoreColor
                padding: Theme.spacingTiny
                background: Rectangle { color: dialog.scoreColor; opacity: 0.15; radius: Theme.radiusSmall }
            }
        }
        Label {
            objectName: "safetyVerdict"
            visible: dialog.isReport
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: dialog.isReport ? String(dialog.analysis.family_safety_verdict || "") : ""
            color: dialog.scoreColor
            font.bold: true
            font.pixelSize: Theme.fontHeading
        }
        Label {
            visible: dialog.isReport
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: dialog.isReport ? String(dialog.analysis.family_summary || "") : ""
            color: Theme.text
        }
        MenuSeparator { visible: dialog.isReport; Layout.fillWidth: true }
        Repeater {
            model: [["violence", qsTr("Violence & Gore: ")], ["nudity", qsTr("Nudity & Sexual Content: ")],
                    ["language", qsTr("Profanity & Language: ")]]
            Label {
                required property var modelData
                objectName: "breakdown_" + modelData[0]
                readonly property string detail: dialog.breakdown[modelData[0]] ? String(dialog.breakdown[modelData[0]]) : ""
                visible: dialog.isReport && detail !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                color: Theme.textMuted
                text: modelData[1] + detail
            }
        }
        Button {
            objectName: "closeSafetyButton"
            visible: dialog.isReport
            Layout.alignment: Qt.AlignRight
            text: qsTr("Close")
            onClicked: dialog.close()
        }
    }
}
