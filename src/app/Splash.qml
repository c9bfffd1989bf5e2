import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.App

// The first page: shows the product while the splash flow decides where to go.
Page {
    id: page

    property string routeName: "/"
    property var routeArguments: ({})

    background: Rectangle { color: "#07080b" }

    Connections {
        target: SplashState
        function onDisclaimerShownChanged() { if (SplashState.disclaimerShown) disclaimer.open(); else disclaimer.close() }
    }

    Column {
        anchors.centerIn: parent
        spacing: 18

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "\u{F0381}" // Material Design Icons "play-circle"
            font.family: "Material Design Icons"
            font.pixelSize: 160
            color: "#10B981"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Zelto Player"
            font.pixelSize: 32
            font.bold: true
            color: "white"
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("loading")
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Label {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: qsTr("splash_disclaimer_bottom")
        color: Qt.rgba(1, 1, 1, 0.45)
        font.pixelSize: 12
    }

    Popup {
        id: disclaimer
        objectName: "legalDisclaimer"
        anchors.centerIn: parent
        width: Math.min(page.width - 48, 620)
        height: Math.min(page.height - 48, 520)
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        padding: 20
        onOpened: agree.forceActiveFocus()
        background: Rectangle { color: "#15171d"; radius: 16 }

        contentItem: FocusScope {
            // Neither Back nor Escape leaves the disclaimer.
            Keys.onPressed: (event) => { if (KeyClassifier.isBackKey(event.key)) event.accepted = true }

            Label {
                id: title
                anchors.top: parent.top
                width: parent.width
                text: qsTr("legal_disclaimer_title")
                font.pixelSize: 22
                font.bold: true
                color: "white"
            }
            ScrollView {
                anchors.top: title.bottom
                anchors.topMargin: 12
                anchors.bottom: agree.top
                anchors.bottomMargin: 16
                width: parent.width
                clip: true
                Label {
                    width: disclaimer.availableWidth
                    wrapMode: Text.Wrap
                    text: qsTr("legal_disclaimer_content")
                    color: Qt.rgba(1, 1, 1, 0.85)
                }
            }
            TVFocusable {
                id: agree
                objectName: "agreeButton"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 48
                debugLabel: "AgreeBtn"
                onTapped: SplashState.acceptTerms()
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: agree.hasFocus ? "white" : "#10B981"
                    Label {
                        anchors.centerIn: parent
                        text: qsTr("i_agree")
                        font.bold: true
                        color: agree.hasFocus ? "black" : "white"
                    }
                }
            }
        }
    }
}
