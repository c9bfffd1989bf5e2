import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Recordings

// The downloads of this run, running or paused, each with its progress, pause or resume, and cancel.
Page {
    id: screen
    objectName: "downloadsScreen"

    property string routeName
    property var routeArguments: ({})

    background: Rectangle { color: Theme.accountsBackground }

    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace) {
            AppNavigator.pop()
            event.accepted = true
        }
    }

    function focusRow(index) {
        const row = list.itemAtIndex(Math.max(0, Math.min(index, list.count - 1)))
        if (row)
            row.pauseButton.forceActiveFocus()
        else
            header.backButton.forceActiveFocus()
    }

    Component.onCompleted: Qt.callLater(() => screen.focusRow(0))

    header: ScreenHeaderBar {
        id: header
        title: qsTr("Downloads")
        banded: false
        Keys.onDownPressed: screen.focusRow(0)
    }

    Text {
        objectName: "noDownloadsText"
        anchors.centerIn: parent
        visible: list.count === 0
        text: Bidi.directed(qsTr("No active downloads"))
        textFormat: Text.PlainText
        color: Theme.textMuted
        font.pixelSize: Theme.fontSubtitle
    }

    ListView {
        id: list
        objectName: "downloadsList"
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.spacing
        clip: true
        model: DownloadManager.urls
        // A removed card leaves the focus on its neighbour.
        onCountChanged: if (count > 0 && !list.activeFocus) Qt.callLater(() => screen.focusRow(0))

        delegate: Rectangle {
            id: card
            objectName: "downloadCard_" + index

            required property string modelData
            required property int index
            property alias pauseButton: pauseButton
            readonly property var info: {
                const downloads = DownloadManager.downloads
                for (let i = 0; i < downloads.length; ++i) {
                    if (downloads[i].url === modelData)
                        return downloads[i]
                }
                return null
            }
            readonly property bool paused: info !== null && info.paused

            width: ListView.view.width
            height: column.implicitHeight + 2 * Theme.spacing
            radius: Theme.radius
            color: Theme.cardSurface

            Column {
                id: column
                anchors.fill: parent
                anchors.margins: Theme.spacing
                spacing: Theme.spacingSmall

                Row {
                    width: parent.width
                    spacing: Theme.spacing
                    Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.download; size: 24; color: Theme.text }
                    Text {
                        objectName: "downloadName"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 24 - pauseButton.width - cancelButton.width - 3 * parent.spacing
                        text: Bidi.directed(card.info && card.info.fileName.length > 0 ? card.info.fileName : "Downloading...")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: Theme.text
                        font.bold: true
                        font.pixelSize: Theme.fontSubtitle
                    }
                    RoundIconButton {
                        id: pauseButton
                        objectName: "downloadPauseResume"
                        codePoint: card.paused ? Glyphs.play : Glyphs.pause
                        iconColor: card.paused ? Theme.warning : Theme.focus
                        tooltip: card.paused ? qsTr("Resume Download") : qsTr("Pause Download")
                        onTapped: card.paused ? DownloadManager.resume(card.modelData) : DownloadManager.pause(card.modelData)
                        KeyNavigation.right: cancelButton
                        Keys.onUpPressed: card.index > 0 ? screen.focusRow(card.index - 1) : header.backButton.forceActiveFocus()
                        Keys.onDownPressed: screen.focusRow(card.index + 1)
                    }
                    RoundIconButton {
                        id: cancelButton
                        objectName: "downloadCancel"
                        codePoint: Glyphs.close
                        iconColor: Theme.danger
                        tooltip: qsTr("Cancel Download")
                        onTapped: DownloadManager.cancel(card.modelData)
                        KeyNavigation.left: pauseButton
                        Keys.onUpPressed: card.index > 0 ? screen.focusRow(card.index - 1) : header.backButton.forceActiveFocus()
                        Keys.onDownPressed: screen.focusRow(card.index + 1)
                    }
                }

                DownloadProgressBar {
                    width: parent.width
                    progress: card.info ? card.info.progress : 0
                    paused: card.paused
                }
            }
        }
    }
}
