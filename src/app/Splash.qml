import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.App

// The first page: shows the product while the splash flow decides where to go.
Page {
    id: page

    property string routeName: "/"
    property var routeArguments: ({})

    background: Rectangle { color: Theme.splashBackground }

    Connections {
        target: SplashState
        function onDisclaimerShownChanged() { if (SplashState.disclaimerShown) disclaimer.open(); else disclaimer.close() }
    }

    Column {
        anchors.centerIn: parent
        spacing: 18

        Item {
            objectName: "splashIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 204
            height: 127
            SplashLogo { id: splashLogo; anchors.fill: parent; visible: valid }
            // Made only when the logo cannot be drawn: laying out a glyph of the icon font costs the first frame.
            Loader {
                anchors.centerIn: parent
                active: !splashLogo.valid
                sourceComponent: Icon {
                    codePoint: Glyphs.playCircle
                    size: 127
                    color: Theme.selection
                }
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Bidi.directed("Zelto Player")
            font.pixelSize: Theme.fontDisplay
            font.bold: true
            color: Theme.text
        }
        BusyIndicator {
            objectName: "splashBusy"
            anchors.horizontalCenter: parent.horizontalCenter
            running: true
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Bidi.directed(qsTr("loading"))
            color: Theme.whiteAt(0.7)
        }
    }

    Label {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        anchors.horizontalCenter: parent.horizontalCenter
        objectName: "splashDisclaimerBottom"
        width: parent.width - 2 * Theme.margin
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: Bidi.directed(qsTr("splash_disclaimer_bottom"))
        color: Theme.whiteAt(0.45)
        font.pixelSize: Theme.fontCaption
    }

    Popup {
        id: disclaimer
        objectName: "legalDisclaimer"
        anchors.centerIn: parent
        width: Math.min(page.width - 2 * Theme.margin, 620)
        height: Math.min(page.height - 2 * Theme.margin, 520)
        modal: true
        focus: true
        closePolicy: Popup.NoAutoClose
        padding: Theme.spacingLarge
        onOpened: agree.forceActiveFocus()
        Overlay.modal: Rectangle { color: Theme.scrim }
        background: Rectangle { color: Theme.raisedSurface; radius: Theme.radiusLarge }

        contentItem: FocusScope {
            // A popup lies outside the mirrored root, so it mirrors itself.
            LayoutMirroring.enabled: AppLanguage.rightToLeft
            LayoutMirroring.childrenInherit: true
            // Neither Back nor Escape leaves the disclaimer.
            Keys.onPressed: (event) => { if (KeyClassifier.isBackKey(event.key)) event.accepted = true }

            Label {
                id: title
                anchors.top: parent.top
                width: parent.width
                text: Bidi.directed(qsTr("legal_disclaimer_title"))
                font.pixelSize: Theme.fontHeadline
                font.bold: true
                color: Theme.text
            }
            ScrollView {
                anchors.top: title.bottom
                anchors.topMargin: Theme.spacing
                anchors.bottom: agree.top
                anchors.bottomMargin: 16
                width: parent.width
                clip: true
                Label {
                    objectName: "legalDisclaimerContent"
                    width: disclaimer.availableWidth
                    wrapMode: Text.Wrap
                    text: Bidi.directed(qsTr("legal_disclaimer_content"))
                    color: Theme.whiteAt(0.85)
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
                    color: agree.hasFocus ? Theme.text : Theme.selection
                    Label {
                        anchors.centerIn: parent
                        text: Bidi.directed(qsTr("i_agree"))
                        font.bold: true
                        color: agree.hasFocus ? Theme.textOnLight : Theme.text
                    }
                }
            }
        }
    }
}
