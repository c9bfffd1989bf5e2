import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Player

/*
    The player's bottom sheet of subtitles: the three ways of getting one (search online, a local
    file, the OpenSubtitles credentials), the on/off switch and, once subtitles are on or a file is
    loaded, their size, delay, colour and background. It follows the controller's subtitle state.
*/
Popup {
    id: sheet
    objectName: "subtitleSettingsSheet"

    /** The player controller whose subtitles this changes. */
    property var controller: null
    /** Where the panels opened from here appear once the sheet is gone. */
    property Item host: parent
    readonly property var subtitles: controller ? controller.subtitles : null
    readonly property bool styleShown: subtitles !== null && (subtitles.subtitlesEnabled || subtitles.isSubtitleLoaded)

    function closeThen(action) {
        const host = sheet.host
        const controller = sheet.controller
        sheet.close()
        action(host, controller)
    }

    function update(change) {
        if (subtitles)
            subtitles.updateSubtitleStyle(change)
    }

    // Left and Right step a slider row on the press only; held keys do not repeat it.
    function stepKeys(event, step) {
        if (event.key !== Qt.Key_Left && event.key !== Qt.Key_Right)
            return
        event.accepted = true
        if (!event.isAutoRepeat)
            step(event.key === Qt.Key_Right ? 1 : -1)
    }

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    x: (parent ? parent.width - width : 0) / 2
    y: parent ? parent.height - height : 0
    width: parent ? Math.min(parent.width, 640) : 640
    height: parent ? Math.min(parent.height * 0.85, content.implicitHeight + 2 * padding) : 400
    padding: 0
    onClosed: destroy()

    Overlay.modal: Rectangle { color: Theme.withOpacity(Theme.videoBackground, 0.2) }

    background: Item {
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: Theme.radiusDialog
            color: Theme.withOpacity(Theme.dialogSurface, 0.7)
            border.color: Theme.whiteAt(0.1)
        }
    }

    contentItem: Flickable {
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: parent.width
            spacing: Theme.spacingTiny

            Item { width: 1; height: 8 }
            Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 40; height: 5; radius: 2.5; color: Theme.whiteAt(0.3) }
            Text {
                x: 16
                width: parent.width - 32
                topPadding: Theme.spacingSmall
                bottomPadding: Theme.spacingSmall
                text: Bidi.directed(qsTr("Subtitle Settings"))
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontTitle
            }
            Rectangle { width: parent.width; height: 1; color: Theme.whiteAt(0.12) }

            SheetRow {
                objectName: "searchOnlineRow"
                codePoint: Glyphs.magnify
                text: qsTr("Search Online")
                autofocus: true
                onTapped: sheet.closeThen(PlayerSettingsSheets.showSubtitleSearch)
            }
            SheetRow {
                objectName: "openLocalSubtitleRow"
                codePoint: Glyphs.folderOpen
                text: qsTr("Open Local Subtitle")
                onTapped: sheet.closeThen(PlayerSettingsSheets.pickLocalSubtitle)
            }
            SheetRow {
                objectName: "apiKeySettingsRow"
                codePoint: Glyphs.keyVariant
                text: qsTr("API Key Settings")
                onTapped: sheet.closeThen(function() { AppNavigator.pushPage("SubtitleCredentialsScreen") })
            }
            Rectangle { x: 16; width: parent.width - 32; height: 1; color: Theme.whiteAt(0.08) }

            SheetRow {
                objectName: "subtitlesSwitchRow"
                readonly property bool on: sheet.subtitles ? sheet.subtitles.subtitlesEnabled : false
                codePoint: on ? Glyphs.subtitles : Glyphs.eyeOff
                text: on ? qsTr("Disable Subtitles") : qsTr("Enable Subtitles")
                onTapped: sheet.subtitles.toggleSubtitles()
                trailing: Component {
                    Switch {
                        objectName: "subtitlesSwitch"
                        focusPolicy: Qt.NoFocus
                        checked: sheet.subtitles ? sheet.subtitles.subtitlesEnabled : false
                        // The controller decides; the switch only shows its state.
                        onToggled: {
                            sheet.subtitles.toggleSubtitles()
                            checked = Qt.binding(() => sheet.subtitles ? sheet.subtitles.subtitlesEnabled : false)
                        }
                    }
                }
            }

            Rectangle { visible: sheet.styleShown; x: 16; width: parent.width - 32; height: 1; color: Theme.whiteAt(0.08) }

            SheetRow {
                objectName: "fontSizeRow"
                visible: sheet.styleShown
                codePoint: Glyphs.pencil
                text: qsTr("Font Size") + ": " + Math.trunc(sheet.subtitles ? sheet.subtitles.subtitleFontSize : 38)
                onKeyPressed: (event) => sheet.stepKeys(event, (direction) => sheet.update({
                    fontSize: SubtitleChoices.steppedFontSize(sheet.subtitles.subtitleFontSize, direction) }))
                below: Component {
                    Slider {
                        objectName: "fontSizeSlider"
                        focusPolicy: Qt.NoFocus
                        from: 16; to: 72; stepSize: 2; snapMode: Slider.SnapAlways
                        value: sheet.subtitles ? sheet.subtitles.subtitleFontSize : 38
                        onMoved: sheet.update({ fontSize: value })
                    }
                }
            }
            SheetRow {
                objectName: "syncDelayRow"
                visible: sheet.styleShown
                codePoint: Glyphs.clockOutline
                text: qsTr("Sync Delay") + ": " + SubtitleChoices.delayText(sheet.subtitles ? sheet.subtitles.subtitleDelay : 0)
                onKeyPressed: (event) => sheet.stepKeys(event, (direction) => sheet.update({
                    delay: SubtitleChoices.steppedDelay(sheet.subtitles.subtitleDelay, direction) }))
                below: Component {
                    Slider {
                        objectName: "syncDelaySlider"
                        focusPolicy: Qt.NoFocus
                        from: -5; to: 5; stepSize: 0.5; snapMode: Slider.SnapAlways
                        value: sheet.subtitles ? sheet.subtitles.subtitleDelay : 0
                        onMoved: sheet.update({ delay: value })
                    }
                }
            }
            SheetRow {
                objectName: "textColorRow"
                visible: sheet.styleShown
                codePoint: Glyphs.circle
                text: qsTr("Text Color")
                onTapped: sheet.update({ color: SubtitleChoices.nextTextColor(sheet.subtitles.subtitleColor) })
                trailing: Component {
                    ComboBox {
                        objectName: "textColorChoice"
                        focusPolicy: Qt.NoFocus
                        flat: true
                        implicitWidth: 150
                        textRole: "label"
                        model: SubtitleChoices.textColors().map((c) => ({ label: qsTr(c.label), value: c.value }))
                        currentIndex: SubtitleChoices.textColorIndex(sheet.subtitles ? sheet.subtitles.subtitleColor : 0)
                        onActivated: (index) => sheet.update({ color: model[index].value })
                    }
                }
            }
            SheetRow {
                objectName: "backgroundRow"
                visible: sheet.styleShown
                codePoint: Glyphs.checkboxBlankOutline
                text: qsTr("Background")
                onTapped: sheet.update({ backgroundColor: SubtitleChoices.nextBackground(sheet.subtitles.subtitleBackgroundColor) })
                trailing: Component {
                    ComboBox {
                        objectName: "backgroundChoice"
                        focusPolicy: Qt.NoFocus
                        flat: true
                        implicitWidth: 150
                        textRole: "label"
                        model: SubtitleChoices.backgrounds().map((c) => ({ label: qsTr(c.label), value: c.value }))
                        currentIndex: SubtitleChoices.backgroundIndex(sheet.subtitles ? sheet.subtitles.subtitleBackgroundColor : 0)
                        onActivated: (index) => sheet.update({ backgroundColor: model[index].value })
                    }
                }
            }

            Item { width: 1; height: 20 }
        }
    }
}
