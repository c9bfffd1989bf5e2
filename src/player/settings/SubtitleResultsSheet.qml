import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The "Search Results" sheet: download tips and the results of a subtitle search. Choosing one
    downloads and applies it, then the sheet closes, whether the download worked or not.
*/
Popup {
    id: sheet
    objectName: "subtitleResultsSheet"

    property var controller: null
    /** Maps of SubtitleSearchResult: id, fileId, fileName, language, downloadCount, rating, downloadUrl. */
    property var results: []

    /** A download is running: the sheet, even closed, stays until it ends. */
    property bool downloading: false
    /** The entry being downloaded; -1 when none. */
    property int downloadingIndex: -1

    function download(result, index) {
        const subtitles = controller ? controller.subtitles : null
        if (!subtitles || downloading)
            return
        downloading = true
        downloadingIndex = index
        subtitles.downloadOnlineSubtitle(result.fileId, result.fileName, result.downloadUrl).then(() => {
            sheet.downloading = false
            sheet.downloadingIndex = -1
            if (sheet.opened)
                sheet.close()
            else
                sheet.destroy()
        })
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height : 0
    width: parent ? Math.min(parent.width, 720) : 720
    height: parent ? parent.height * 0.7 : 500
    padding: 0
    onClosed: if (!downloading) destroy()

    Overlay.modal: Rectangle { color: Theme.withOpacity(Theme.videoBackground, 0.2) }

    background: Item {
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.radiusDialog
            color: Theme.withOpacity(Theme.dialogSurface, 0.75)
        }
    }

    contentItem: Column {
        spacing: Theme.spacingSmall
        topPadding: 16

        Text {
            x: 16
            text: Bidi.directed(qsTr("Search Results"))
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontTitle
        }

        Rectangle {
            x: 16
            width: parent.width - 32
            height: tips.implicitHeight + 20
            radius: Theme.radiusSmall
            color: Theme.withOpacity(Theme.focusFill, 0.15)
            border.color: Theme.withOpacity(Theme.playerBlue, 0.5)
            Column {
                id: tips
                x: 10
                y: 10
                width: parent.width - 20
                spacing: Theme.spacingTiny
                Row {
                    spacing: 6
                    Icon { codePoint: Glyphs.helpCircleOutline; size: 18; color: Theme.playerBlue }
                    Text { text: Bidi.directed(qsTr("Download Tips")); textFormat: Text.PlainText; color: Theme.text; font.bold: true; font.pixelSize: Theme.fontSmall }
                }
                Text {
                    objectName: "downloadTips"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    color: Theme.whiteAt(0.8)
                    font.pixelSize: Theme.fontSmall
                    text: Bidi.directed(["Choose subtitles with high download count", "If 404 error occurs, try another subtitle",
                           "Some files may be temporarily unavailable", "Add API key in settings for better results"]
                          .map((tip) => "• " + qsTr(tip)).join("\n"))
                }
            }
        }

        ListView {
            id: list
            objectName: "subtitleResultsList"
            width: parent.width
            height: sheet.height - y - 16
            clip: true
            model: sheet.results
            focus: true
            keyNavigationEnabled: true
            delegate: TVFocusable {
                id: entry
                required property var modelData
                required property int index
                objectName: "subtitleResult_" + index
                width: ListView.view.width
                height: 64
                focus: index === 0
                autofocus: index === 0
                onTapped: sheet.download(modelData, index)
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: Theme.spacingSmall
                    anchors.rightMargin: Theme.spacingSmall
                    radius: Theme.radiusSmall
                    color: entry.hasFocus ? Theme.withOpacity(Theme.focusFill, 0.25) : "transparent"
                    border.width: entry.hasFocus ? 1.5 : 0
                    border.color: Theme.playerBlue
                }
                Column {
                    anchors.left: parent.left
                    anchors.leftMargin: Theme.spacingLarge
                    anchors.right: downloadButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        width: parent.width
                        text: Bidi.directed(entry.modelData.fileName)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: entry.hasFocus ? Theme.playerBlue : Theme.text
                        font.bold: entry.hasFocus
                        font.pixelSize: Theme.fontBody
                    }
                    Text {
                        objectName: "resultDetails"
                        width: parent.width
                        text: Bidi.directed(entry.modelData.language + " - ⭐ " + SubtitleChoices.ratingText(entry.modelData.rating)
                              + " - " + entry.modelData.downloadCount + " downloads")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        color: Theme.textMuted
                        font.pixelSize: Theme.fontSmall
                    }
                }
                TVFocusable {
                    id: downloadButton
                    anchors.right: parent.right
                    anchors.rightMargin: Theme.spacingLarge
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    canRequestFocus: false
                    onTapped: sheet.download(entry.modelData, entry.index)
                    readonly property bool running: sheet.downloadingIndex === entry.index
                    Icon { anchors.centerIn: parent; visible: !downloadButton.running; codePoint: Glyphs.download; size: 24; color: entry.hasFocus ? Theme.playerBlue : Theme.text }
                    BusyIndicator { objectName: "subtitleDownloadBusy"; anchors.fill: parent; visible: downloadButton.running; running: visible }
                }
                Rectangle { anchors.bottom: parent.bottom; x: 16; width: parent.width - 32; height: 1; color: Theme.whiteAt(0.06) }
            }
        }
    }
}
