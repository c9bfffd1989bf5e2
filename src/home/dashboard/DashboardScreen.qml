import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The home page: the account's name and expiry and the ways into the content.
Page {
    id: page

    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: Theme.windowBackground }

    Component.onCompleted: DashboardScreenState.start()

    TopNavigationLayout {
        id: frame
        anchors.fill: parent
        tab: TopNavigationBarController.TopBarTab.home
        // Outside a route stack (a test) the page counts as the one on top.
        active: page.StackView.view ? page.StackView.status === StackView.Active : true
        focus: true

        Column {
            anchors.centerIn: parent
            spacing: Theme.spacingLarge

            Label {
                objectName: "dashboardUserName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Bidi.directed(DashboardScreenState.userName)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
            }

            Label {
                objectName: "dashboardExpiry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Bidi.directed(qsTr("expiry_label") + " " + (DashboardScreenState.hasExpiry
                      ? Qt.formatDate(DashboardScreenState.expiryDate, "d/M/yyyy") + " (" + DashboardScreenState.remainingDays
                        + " " + qsTr("Days") + ")"
                      : qsTr("Unlimited")))
                textFormat: Text.PlainText
                color: Theme.textMuted
            }

            // Wraps in narrow windows.
            Flow {
                id: cards
                spacing: Theme.spacingLarge
                width: Math.min(cardRepeater.count * 220 + (cardRepeater.count - 1) * spacing, frame.width - 2 * Theme.spacingLarge)

                Repeater {
                    id: cardRepeater
                    model: [
                        { label: qsTr("live_tv"), route: "/live", glyph: Glyphs.televisionClassic, name: "MainCard_Live" },
                        { label: qsTr("Movies"), route: "/vod_movies", glyph: Glyphs.movieOpen, name: "MainCard_Movies" },
                        { label: qsTr("Series"), route: "/vod_series", glyph: Glyphs.filmstripBoxMultiple, name: "MainCard_Series" },
                        // Until the dashboard's menu is built, its radio and assistant entries stand here.
                        { label: qsTr("radio"), route: "/radio_home", glyph: Glyphs.radio, name: "MainCard_Radio" },
                        { label: qsTr("ai_assistant"), route: "/AIChatScreen", glyph: Glyphs.robot, name: "MainCard_Assistant" }
                    ]
                    delegate: TVFocusable {
                        id: card
                        required property var modelData
                        required property int index
                        objectName: modelData.name
                        debugLabel: modelData.name
                        autofocus: index === 0
                        width: 220
                        height: 160
                        onTapped: DashboardScreenState.safeNavigate(modelData.route)
                        onKeyPressed: (event) => {
                            const right = KeyClassifier.isArrowRightKey(event.key)
                            if (!right && !KeyClassifier.isArrowLeftKey(event.key))
                                return
                            const next = cardRepeater.itemAt(index + (right !== cards.LayoutMirroring.enabled ? 1 : -1))
                            if (next)
                                next.node.requestFocus()
                            event.accepted = true
                        }

                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusLarge
                            color: Theme.raisedSurface
                            border.width: card.hasFocus ? 2 : 1
                            border.color: card.hasFocus ? Theme.focus : Theme.whiteAt(0.1)

                            Column {
                                anchors.centerIn: parent
                                spacing: Theme.spacingSmall
                                Icon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    codePoint: card.modelData.glyph
                                    size: 48
                                    color: card.hasFocus ? Theme.focus : Theme.text
                                }
                                Label {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: Bidi.directed(card.modelData.label)
                                    textFormat: Text.PlainText
                                    color: Theme.text
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
