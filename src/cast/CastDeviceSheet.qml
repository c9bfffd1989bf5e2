import QtQuick
import QtQuick.Controls
import Zelto.Cast
import Zelto.Core
import Zelto.Player

/*
    The one screen of casting: the renderers found while nothing is cast, the remote control of the
    TV while casting. A dialog on a TV or in a wide window, a sheet at the bottom otherwise. All of
    its state but the tile being connected and the seek bar's drag comes from CastService.
*/
Popup {
    id: sheet
    objectName: "castDeviceSheet"

    /** The stream to cast, its title and where the TV starts (whole seconds). */
    property string url
    property string title
    property int startPosition: 0
    /** Run after a successful cast, without arguments. */
    property var onCastStarted: null
    /** Run with the TV's last position when the user goes back to this device. */
    property var onResumeLocally: null

    /** The id of the device being connected, "" when none. */
    property string connectingDevice
    /** The seek slider's value while it is dragged, else null. */
    property var dragSeconds: null

    readonly property bool asDialog: Theme.tv || (parent ? parent.width > 600 : false)
    readonly property string face: CastService.isCasting ? "controls" : (CastService.devices.length > 0 ? "devices" : "empty")

    function show(startSeconds, castStarted, resumeLocally, streamUrl, streamTitle) {
        startPosition = startSeconds
        onCastStarted = castStarted
        onResumeLocally = resumeLocally
        url = streamUrl
        title = streamTitle
        connectingDevice = ""
        dragSeconds = null
        open()
    }

    function connectAndCast(device) {
        connectingDevice = device.id
        CastService.castMedia(device.id, startPosition, url, title).then(function(cast) {
            if (cast) {
                if (sheet.onCastStarted)
                    sheet.onCastStarted()
            } else {
                SnackbarService.show("Error", "Failed to connect to TV. Check TV status and network.", SnackbarService.Kind.error)
            }
            if (sheet.opened && sheet.connectingDevice === device.id)
                sheet.connectingDevice = ""
        })
    }

    function disconnect() {
        CastService.stopCasting().then(function() { sheet.close() })
    }

    function resumeLocally() {
        const position = CastService.position
        const resume = onResumeLocally
        CastService.stopCasting().then(function() {
            sheet.close()
            if (resume)
                resume(position)
        })
    }

    function stepVolume(delta) {
        CastService.setVolume(Math.max(0, Math.min(1, CastService.volume + delta)))
    }

    /** Moves the focus along the sheet's controls, as the arrows of a remote do. */
    function moveFocus(forward) {
        const focused = sheet.contentItem.Window.activeFocusItem
        const next = focused ? focused.nextItemInFocusChain(forward) : null
        if (next)
            next.forceActiveFocus()
    }

    onOpened: {
        if (!CastService.isCasting)
            CastService.startScan()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    clip: true
    padding: Theme.spacingLarge
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    Overlay.modal: Rectangle { color: Theme.scrim }

    width: asDialog ? Math.min(480, parent.width - 2 * Theme.margin) : parent.width
    height: Math.min(implicitHeight, asDialog ? Math.min(600, parent.height - 2 * Theme.margin) : parent.height * 0.75)
    x: asDialog ? (parent.width - width) / 2 : 0
    y: asDialog ? (parent.height - height) / 2 : parent.height - height

    background: Rectangle {
        color: Theme.dialogSurface
        radius: sheet.asDialog ? Theme.radiusDialog : 24
        // A bottom sheet is rounded at the top only.
        Rectangle {
            visible: !sheet.asDialog
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: parent.radius
            color: parent.color
        }
    }

    contentItem: FocusScope {
        id: content
        implicitHeight: column.implicitHeight
        // A popup lies outside the mirrored root, so it mirrors itself.
        LayoutMirroring.enabled: AppLanguage.rightToLeft
        LayoutMirroring.childrenInherit: true
        Keys.onPressed: (event) => {
            if (KeyClassifier.isBackKey(event.key)) {
                sheet.close()
                event.accepted = true
            } else if (KeyClassifier.isArrowDownKey(event.key) || KeyClassifier.isArrowUpKey(event.key)) {
                sheet.moveFocus(KeyClassifier.isArrowDownKey(event.key))
                event.accepted = true
            } else if (KeyClassifier.isArrowRightKey(event.key) || KeyClassifier.isArrowLeftKey(event.key)) {
                sheet.moveFocus(KeyClassifier.isArrowRightKey(event.key) !== AppLanguage.rightToLeft)
                event.accepted = true
            }
        }

        Column {
            id: column
            width: parent.width
            spacing: Theme.spacing

            Item {
                width: parent.width
                height: 48
                Row {
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingSmall
                    Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        codePoint: CastService.isCasting ? Glyphs.castConnected : Glyphs.cast
                        color: CastService.isCasting ? Theme.warning : Theme.text
                        size: 24
                    }
                    Label {
                        objectName: "castSheetTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: Bidi.directed(qsTr(CastService.isCasting ? "casting_to" : "cast_to_tv"))
                        color: Theme.text
                        font.pixelSize: Theme.fontTitle
                        font.bold: true
                    }
                }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Theme.spacingSmall
                    PlayerControlButton {
                        objectName: "castRescanButton"
                        visible: !CastService.isCasting
                        activeFocusOnTab: true
                        iconSize: 22
                        codePoint: Glyphs.refresh
                        iconColor: CastService.isScanning ? "transparent" : Theme.text
                        tooltip: qsTr("rescan")
                        onActivated: CastService.startScan()
                        BusyIndicator {
                            anchors.centerIn: parent
                            width: 26; height: 26
                            visible: CastService.isScanning
                            running: visible
                        }
                    }
                    PlayerControlButton {
                        objectName: "castCloseButton"
                        activeFocusOnTab: true
                        iconSize: 22
                        codePoint: Glyphs.close
                        tooltip: qsTr("cancel")
                        onActivated: sheet.close()
                    }
                }
            }

            Rectangle { width: parent.width; height: 1; color: Theme.whiteAt(0.12) }

            Loader {
                id: body
                width: parent.width
                focus: true
                sourceComponent: sheet.face === "controls" ? controls : (sheet.face === "devices" ? deviceList : emptyList)
            }
        }
    }

    Component {
        id: deviceList
        Column {
            objectName: "castDeviceList"
            spacing: Theme.spacingSmall
            Repeater {
                model: CastService.devices
                TVFocusable {
                    id: tile
                    required property var modelData
                    required property int index
                    objectName: "castDevice" + index
                    width: parent.width
                    height: 64
                    activeFocusOnTab: true
                    autofocus: index === 0
                    debugLabel: "CastDevice"
                    onTapped: {
                        if (sheet.connectingDevice !== tile.modelData.id)
                            sheet.connectAndCast(tile.modelData)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: Theme.radius
                        color: tile.hasFocus ? Theme.whiteAt(0.12) : Theme.whiteAt(0.05)
                        border.width: FocusStyle.borderWidth
                        border.color: FocusStyle.focusBorder(tile.hasFocus).color
                    }
                    Rectangle {
                        id: tvBadge
                        anchors.left: parent.left
                        anchors.leftMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40; height: 40
                        radius: 20
                        color: Theme.whiteAt(0.1)
                        Icon { anchors.centerIn: parent; codePoint: Glyphs.television; size: 22; color: Theme.text }
                    }
                    Column {
                        anchors.left: tvBadge.right
                        anchors.leftMargin: Theme.spacing
                        anchors.right: tileEnd.left
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        Label {
                            width: parent.width
                            text: Bidi.directed(tile.modelData.name)
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.bold: true
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        Label {
                            width: parent.width
                            text: Bidi.directed("Smart TV (DLNA)")
                            color: Theme.textMuted
                            font.pixelSize: Theme.fontCaption
                            elide: Text.ElideRight
                        }
                    }
                    Item {
                        id: tileEnd
                        anchors.right: parent.right
                        anchors.rightMargin: Theme.spacing
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32; height: 32
                        BusyIndicator {
                            objectName: "castConnecting"
                            anchors.fill: parent
                            visible: sheet.connectingDevice === tile.modelData.id
                            running: visible
                        }
                        Icon {
                            anchors.centerIn: parent
                            visible: sheet.connectingDevice !== tile.modelData.id
                            codePoint: Glyphs.chevronRight
                            size: 20
                            color: Theme.textMuted
                            rotation: AppLanguage.rightToLeft ? 180 : 0
                        }
                    }
                }
            }
        }
    }

    Component {
        id: emptyList
        Column {
            objectName: "castEmpty"
            spacing: Theme.spacing
            topPadding: Theme.spacing
            bottomPadding: Theme.spacing
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: CastService.isScanning
                running: visible
            }
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: !CastService.isScanning || CastService.networkUnavailable
                codePoint: Glyphs.televisionOff
                size: 48
                color: Theme.textMuted
            }
            Label {
                objectName: "castEmptyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Bidi.directed(qsTr(CastService.networkUnavailable ? "cast_no_network"
                                         : CastService.isScanning ? "searching_devices" : "no_cast_devices"))
                color: Theme.text
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacing
                CastSheetButton {
                    objectName: "castRescanTextButton"
                    visible: !CastService.isScanning
                    autofocus: visible
                    codePoint: Glyphs.refresh
                    text: qsTr("rescan")
                    onTapped: CastService.startScan()
                }
                CastSheetButton {
                    objectName: "castCancelButton"
                    autofocus: CastService.isScanning
                    codePoint: Glyphs.close
                    text: qsTr("cancel")
                    onTapped: sheet.close()
                }
            }
        }
    }

    Component {
        id: controls
        Column {
            objectName: "castControls"
            spacing: Theme.spacing

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingSmall
                Icon { anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.television; size: 18; color: Theme.selection }
                Label {
                    objectName: "castDeviceName"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Bidi.directed(CastService.connectedDevice ? CastService.connectedDevice.name : "Smart TV")
                    textFormat: Text.PlainText
                    color: Theme.selection
                }
            }

            Label {
                objectName: "castTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: Bidi.directed(sheet.title)
                textFormat: Text.PlainText
                color: Theme.text
                font.bold: true
                font.pixelSize: Theme.fontSubtitle
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }

            TVFocusable {
                id: seekBar
                objectName: "castSeekBar"
                readonly property int shown: sheet.dragSeconds !== null ? sheet.dragSeconds : CastService.position
                visible: CastService.duration >= 1
                width: parent.width
                height: 56
                activeFocusOnTab: visible
                onTapped: CastService.togglePlayPause()
                onKeyPressed: (event) => {
                    if (KeyClassifier.isArrowLeftKey(event.key) || KeyClassifier.isArrowRightKey(event.key)) {
                        CastService.seekRelative(KeyClassifier.isArrowRightKey(event.key) ? 10 : -10)
                        event.accepted = true
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: Theme.radiusSmall
                    color: "transparent"
                    border.width: FocusStyle.borderWidth
                    border.color: FocusStyle.focusBorder(seekBar.hasFocus).color
                }
                Slider {
                    id: seekSlider
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 4 }
                    from: 0
                    to: Math.max(1, CastService.duration)
                    stepSize: 1
                    focusPolicy: Qt.NoFocus
                    value: Math.max(0, Math.min(to, seekBar.shown))
                    onMoved: sheet.dragSeconds = Math.round(value)
                    onPressedChanged: {
                        if (!pressed && sheet.dragSeconds !== null) {
                            const target = sheet.dragSeconds
                            sheet.dragSeconds = null
                            CastService.seekTo(target)
                        }
                    }
                }
                Label {
                    anchors { left: parent.left; bottom: parent.bottom; leftMargin: 8 }
                    text: CastService.formatCastTime(seekBar.shown)
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontCaption
                }
                Label {
                    anchors { right: parent.right; bottom: parent.bottom; rightMargin: 8 }
                    text: CastService.formatCastTime(CastService.duration)
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontCaption
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Theme.spacingLarge
                PlayerControlButton {
                    objectName: "castBack10"
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true
                    codePoint: Glyphs.rewind
                    onActivated: CastService.seekRelative(-10)
                }
                PlayerControlButton {
                    objectName: "castPlayPause"
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true
                    autofocus: true
                    iconSize: 40
                    codePoint: CastService.isPlaying ? Glyphs.pause : Glyphs.play
                    onActivated: CastService.togglePlayPause()
                }
                PlayerControlButton {
                    objectName: "castForward10"
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true
                    codePoint: Glyphs.fastForward
                    onActivated: CastService.seekRelative(10)
                }
            }

            Item {
                width: parent.width
                height: 48
                PlayerControlButton {
                    id: volumeDown
                    objectName: "castVolumeDown"
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true
                    iconSize: 22
                    codePoint: Glyphs.volumeMinus
                    onActivated: sheet.stepVolume(-0.1)
                }
                Slider {
                    objectName: "castVolumeSlider"
                    anchors.left: volumeDown.right
                    anchors.right: volumeUp.left
                    anchors.margins: Theme.spacingSmall
                    anchors.verticalCenter: parent.verticalCenter
                    from: 0
                    to: 1
                    focusPolicy: Qt.NoFocus
                    value: CastService.volume
                    onMoved: CastService.setVolume(value)
                }
                PlayerControlButton {
                    id: volumeUp
                    objectName: "castVolumeUp"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    activeFocusOnTab: true
                    iconSize: 22
                    codePoint: Glyphs.volumePlus
                    onActivated: sheet.stepVolume(0.1)
                }
            }

            Row {
                width: parent.width
                spacing: Theme.spacing
                CastSheetButton {
                    objectName: "castDisconnect"
                    width: (parent.width - parent.spacing) / 2
                    tint: Theme.danger
                    text: qsTr("disconnect_cast")
                    onTapped: sheet.disconnect()
                }
                CastSheetButton {
                    objectName: "castResumeLocally"
                    width: (parent.width - parent.spacing) / 2
                    text: qsTr("resume_locally")
                    onTapped: sheet.resumeLocally()
                }
            }
        }
    }
}
