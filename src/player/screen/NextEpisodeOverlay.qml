import QtQuick
import Zelto.Core
import Zelto.Player

/*
    Offers the next episode with a ten-second countdown. It answers once through finished:
    true at the end of the count or with Next, false with Cancel or Escape.
*/
FocusScope {
    id: prompt
    objectName: "nextEpisodeOverlay"

    /** The next episode's label; empty shows the generic text. */
    property string label
    property int secondsLeft: 10
    /** Set once the answer is given. */
    property bool closed: false
    /** The Next button has the focus. */
    property bool playFocused: true
    /** One countdown step. */
    property int tickMs: 1000

    signal finished(bool playNext)

    function onTick() {
        if (closed)
            return
        secondsLeft -= 1
        if (secondsLeft < 1)
            finish(true)
    }

    function finish(playNext) {
        if (closed)
            return
        closed = true
        ticker.stop()
        countdown.stop()
        finished(playNext)
    }

    readonly property bool lastSeconds: secondsLeft <= 3

    component PromptButton: TVFocusable {
        id: promptButton
        property int codePoint
        property string text
        implicitWidth: content.implicitWidth + 28
        implicitHeight: 44
        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: promptButton.hasFocus ? FocusStyle.focusFillColor(true) : Theme.whiteAt(0.1)
            border.width: FocusStyle.borderWidth
            border.color: FocusStyle.focusBorder(promptButton.hasFocus).color
        }
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Icon { codePoint: promptButton.codePoint; size: 20; anchors.verticalCenter: parent.verticalCenter }
            Text {
                text: Bidi.directed(promptButton.text)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontBody
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    Component.onDestruction: {
        closed = true
        ticker.stop()
    }

    Timer {
        id: ticker
        interval: prompt.tickMs
        repeat: true
        running: true
        onTriggered: prompt.onTick()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 1; color: Theme.withOpacity(Theme.videoBackground, 0.87) }
        }
    }

    Rectangle {
        id: card
        objectName: "nextEpisodeCard"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.margin
        width: Math.min(parent.width - 2 * Theme.margin, 640)
        height: 96
        radius: Theme.radius
        color: Theme.withOpacity(Theme.raisedSurface, 0.95)

        Row {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 16

            Item {
                width: 64; height: 64
                anchors.verticalCenter: parent.verticalCenter
                CountdownRing {
                    id: ring
                    objectName: "countdownRing"
                    anchors.fill: parent
                    color: prompt.lastSeconds ? Theme.playerRed : Theme.playerBlue
                    NumberAnimation on progress {
                        id: countdown
                        from: 1; to: 0
                        duration: 10 * prompt.tickMs
                    }
                }
                Text {
                    objectName: "countdownDigits"
                    anchors.centerIn: parent
                    text: prompt.secondsLeft
                    textFormat: Text.PlainText
                    font.bold: true
                    font.pixelSize: 24
                    color: prompt.lastSeconds ? Theme.playerRed : Theme.text
                }
            }

            Column {
                width: parent.width - 64 - cancelButton.width - nextButton.width - 3 * parent.spacing
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingTiny
                Text {
                    objectName: "nextEpisodeTitle"
                    width: parent.width
                    text: Bidi.directed(prompt.label.length > 0 ? qsTr("Next: %1").arg(prompt.label) : qsTr("auto_play_next"))
                    textFormat: Text.PlainText
                    color: Theme.text
                    font.bold: true
                    font.pixelSize: Theme.fontSubtitle
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "nextEpisodeStatus"
                    width: parent.width
                    text: Bidi.directed(prompt.secondsLeft >= 1 ? qsTr("next_episode_in_seconds").replace("@seconds", prompt.secondsLeft)
                                                                 : qsTr("next_episode_starting"))
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSmall
                    elide: Text.ElideRight
                }
            }

            PromptButton {
                id: cancelButton
                objectName: "nextEpisodeCancel"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.close
                text: qsTr("cancel")
                onTapped: prompt.finish(false)
                onActiveFocusChanged: if (activeFocus) prompt.playFocused = false
                onKeyPressed: (event) => {
                    if (event.key === Qt.Key_Right) {
                        nextButton.forceActiveFocus()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                        prompt.finish(false)
                        event.accepted = true
                    }
                }
            }

            PromptButton {
                id: nextButton
                objectName: "nextEpisodeNext"
                anchors.verticalCenter: parent.verticalCenter
                codePoint: Glyphs.skipNext
                text: qsTr("next")
                autofocus: true
                onTapped: prompt.finish(true)
                onActiveFocusChanged: if (activeFocus) prompt.playFocused = true
                onKeyPressed: (event) => {
                    if (event.key === Qt.Key_Left) {
                        cancelButton.forceActiveFocus()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) {
                        prompt.finish(false)
                        event.accepted = true
                    }
                }
            }
        }
    }
}
