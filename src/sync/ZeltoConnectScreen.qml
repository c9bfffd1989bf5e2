import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Sync

// "Zelto Connect": this device's address and PIN while the screen is open, and a run that sends
// this device's data to another installation or imports that one's data here. Without a PIN
// checked on the way in, the app PIN is asked first; the sync server runs only after it.
Page {
    id: screen
    objectName: "zeltoConnectScreen"

    property string routeName
    property var routeArguments: ({})

    /** The PIN pad of the way in was passed (or the caller asked it already). */
    readonly property bool unlocked: d.unlocked
    readonly property bool compact: width <= height || width < 600
    property bool obscurePin: true

    focus: true
    background: Rectangle { color: Theme.accountsBackground }

    function close() { AppNavigator.pop() }

    function unlock() {
        d.unlocked = true
        ZeltoConnectController.onInit()
        d.started = true
    }

    function copyAddress() {
        const address = ZeltoConnectController.localIp + ":" + ZeltoConnectController.localPort
        clipboardHelper.text = address
        clipboardHelper.selectAll()
        clipboardHelper.copy()
        SnackbarService.show(qsTr("copied_to_clipboard"), address, SnackbarService.Kind.info)
    }

    function showQrDialog() {
        qrDialog.address = ZeltoConnectController.localIp + ":" + ZeltoConnectController.localPort
        qrDialog.pin = ZeltoConnectController.localPin
        qrDialog.open()
    }

    function startSync() {
        if (ZeltoConnectController.isSyncing)
            return
        ZeltoConnectController.startSync()
    }

    function showResult(result) {
        if (result.success) {
            const lines = []
            if (result.accountsCount > 0)
                lines.push("• " + qsTr("accounts_synced") + ": " + result.accountsCount)
            if (result.watchlistCount > 0)
                lines.push("• " + qsTr("watchlist_synced") + ": " + result.watchlistCount)
            if (result.favoritesCount > 0)
                lines.push("• " + qsTr("favorites_synced") + ": " + result.favoritesCount)
            if (result.settingsSynced)
                lines.push("• " + qsTr("settings_synced"))
            if (result.apiKeysSynced)
                lines.push("• " + qsTr("api_keys_synced"))
            resultDialog.lines = lines
            resultDialog.open()
        } else {
            SnackbarService.show(qsTr("sync_failed_title"), result.message, SnackbarService.Kind.error)
        }
    }

    /** The controls that take the focus, top to bottom and in reading order within a row. */
    function focusables() {
        const found = []
        function visit(item) {
            if (!item || !item.visible || !item.enabled)
                return
            const isTarget = item === addressField || item === pinField
            if (isTarget || (typeof item.triggerTap === "function" && item.canRequestFocus)) {
                found.push(item)
                if (!isTarget)
                    return
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(screen.header)
        visit(scroller.contentItem)
        return found
    }

    /** Moves the focus to the next (or previous) control; from none, to the first. */
    function moveFocus(forward) {
        const items = focusables()
        if (items.length === 0)
            return
        let current = -1
        for (let i = 0; i < items.length; ++i) {
            if (items[i].activeFocus)
                current = i
        }
        const next = current < 0 ? 0 : Math.max(0, Math.min(items.length - 1, current + (forward ? 1 : -1)))
        items[next].forceActiveFocus()
        scroller.reveal(items[next])
    }

    Component.onCompleted: {
        if (routeArguments && routeArguments.pinVerified === true)
            unlock()
        else
            ZeltoConnectController.requestAppPin()
    }
    Component.onDestruction: {
        if (d.started)
            ZeltoConnectController.onClose()
    }

    QtObject {
        id: d
        property bool unlocked: false
        property bool started: false
    }

    // A chip chosen from the found devices shows in the address field; typing leaves the field alone.
    readonly property string watchedAddress: ZeltoConnectController.targetAddress
    readonly property string watchedPin: ZeltoConnectController.targetPin
    onWatchedAddressChanged: if (addressField.text !== watchedAddress) addressField.text = watchedAddress
    onWatchedPinChanged: if (pinField.text !== watchedPin) pinField.text = watchedPin

    Connections {
        target: ZeltoConnectController
        function onAppPinReady(pin) {
            if (d.unlocked)
                return
            gatePin.expectedPin = pin
            gatePin.open()
        }
        function onSyncFinished(result) { screen.showResult(result) }
    }

    // The clipboard of Qt Quick is reached through a text field's copy.
    TextEdit { id: clipboardHelper; visible: false }

    // The arrows move through the controls; Escape and Back close the screen.
    Keys.onPressed: (event) => {
        if (KeyClassifier.isBackKey(event.key) || event.key === Qt.Key_Escape) {
            event.accepted = true
            screen.close()
            return
        }
        const forward = Bidi.rightToLeft ? Qt.Key_Left : Qt.Key_Right
        const backward = Bidi.rightToLeft ? Qt.Key_Right : Qt.Key_Left
        if (event.key === Qt.Key_Down || event.key === forward) {
            event.accepted = true
            screen.moveFocus(true)
        } else if (event.key === Qt.Key_Up || event.key === backward) {
            event.accepted = true
            screen.moveFocus(false)
        }
    }

    component Card: Rectangle {
        id: card
        default property alias content: cardColumn.data
        property string title
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * padding
        readonly property int padding: screen.compact ? Theme.spacing : Theme.spacingLarge
        radius: Theme.radiusLarge
        color: Theme.cardSurface
        border.color: Theme.whiteAt(0.08)
        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: parent.padding
            spacing: Theme.spacing
            Label {
                visible: text.length > 0
                text: Bidi.directed(card.title)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
                Layout.fillWidth: true
                elide: Text.ElideRight
            }
        }
    }

    component Choice: TVFocusable {
        id: choice
        property int glyph
        property string title
        property string description
        property bool selected
        property bool radioMark: true
        /** Drawn in red instead of the accent colour. */
        property bool danger: false
        readonly property color tint: danger ? Theme.danger : Theme.selection
        Layout.fillWidth: true
        implicitHeight: choiceRow.implicitHeight + 2 * Theme.spacing
        debugLabel: objectName
        FocusGlow { anchors.fill: parent; radius: Theme.radius; shadows: FocusStyle.focusGlowShadows(choice.hasFocus) }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: choice.selected ? Theme.withOpacity(choice.tint, 0.15) : (choice.hasFocus ? Theme.whiteAt(0.08) : Theme.whiteAt(0.03))
            border.width: 2
            border.color: choice.hasFocus ? (choice.danger ? Theme.danger : Theme.focus)
                                          : (choice.selected ? choice.tint : Theme.whiteAt(0.08))
        }
        RowLayout {
            id: choiceRow
            anchors.fill: parent
            anchors.margins: Theme.spacing
            spacing: Theme.spacing
            Icon { codePoint: choice.glyph; size: 24; color: choice.selected ? choice.tint : Theme.textMuted }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    text: Bidi.directed(choice.title)
                    textFormat: Text.PlainText
                    color: choice.selected || choice.hasFocus ? choice.tint : Theme.text
                    font.pixelSize: Theme.fontSubtitle
                    font.bold: true
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
                Label {
                    text: Bidi.directed(choice.description)
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                    font.pixelSize: Theme.fontSmall
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                }
            }
            Icon {
                codePoint: choice.radioMark ? (choice.selected ? Glyphs.radioboxMarked : Glyphs.radioboxBlank)
                                            : (choice.selected ? Glyphs.checkboxMarked : Glyphs.checkboxBlankOutline)
                size: 24
                color: choice.selected ? choice.tint : Theme.textMuted
            }
        }
    }

    component ActionButton: TVFocusable {
        id: action
        property int glyph
        property string text
        property bool busy: false
        property color fill: Theme.whiteAt(0.06)
        property color textColor: Theme.text
        implicitHeight: 48
        implicitWidth: actionRow.implicitWidth + 2 * Theme.spacingLarge
        debugLabel: objectName
        FocusGlow { anchors.fill: parent; radius: Theme.radius; shadows: FocusStyle.focusGlowShadows(action.hasFocus) }
        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: action.fill
            opacity: action.busy ? 0.6 : 1
            border.width: FocusStyle.focusBorder(action.hasFocus).width
            border.color: FocusStyle.focusBorder(action.hasFocus).color
        }
        Row {
            id: actionRow
            anchors.centerIn: parent
            spacing: Theme.spacingSmall
            BusyIndicator { visible: action.busy; running: visible; width: 22; height: 22; anchors.verticalCenter: parent.verticalCenter }
            Icon { visible: !action.busy && action.glyph > 0; codePoint: action.glyph; size: 20; color: action.textColor; anchors.verticalCenter: parent.verticalCenter }
            Label {
                text: Bidi.directed(action.text)
                textFormat: Text.PlainText
                color: action.textColor
                font.pixelSize: Theme.fontSubtitle
                font.bold: true
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    component RoundButton: TVFocusable {
        id: round
        property int glyph
        width: 44
        height: 44
        debugLabel: objectName
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: round.hasFocus ? Theme.withOpacity(Theme.focus, 0.2) : Theme.whiteAt(0.08)
            border.width: FocusStyle.focusBorder(round.hasFocus).width
            border.color: FocusStyle.focusBorder(round.hasFocus).color
        }
        Icon {
            id: roundIcon
            anchors.centerIn: parent
            codePoint: round.glyph
            size: 22
            transform: Scale { origin.x: roundIcon.width / 2; xScale: round.glyph === Glyphs.arrowLeft && Bidi.rightToLeft ? -1 : 1 }
        }
    }

    header: ToolBar {
        height: 64
        background: Rectangle { color: Theme.cardSurface }
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Theme.spacing
            anchors.rightMargin: Theme.spacing
            spacing: Theme.spacing
            RoundButton { objectName: "zeltoBackButton"; glyph: Glyphs.arrowLeft; onTapped: screen.close() }
            Rectangle {
                radius: Theme.radiusSmall
                color: Theme.selection
                implicitWidth: badgeText.implicitWidth + 16
                implicitHeight: 28
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: Bidi.directed("Zelto Connect")
                    textFormat: Text.PlainText
                    color: Theme.textOnAccent
                    font.bold: true
                }
            }
            Label {
                Layout.fillWidth: true
                text: Bidi.directed(qsTr("cross_device_sync"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            RoundButton { objectName: "zeltoGuideButton"; glyph: Glyphs.helpCircleOutline; onTapped: guideDialog.open() }
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        visible: screen.unlocked
        contentWidth: width
        contentHeight: body.implicitHeight + 2 * Theme.margin
        clip: true
        ScrollBar.vertical: ScrollBar {}

        /** Scrolls so that @p item is in view. */
        function reveal(item) {
            let at = item
            while (at && at !== scroller.contentItem)
                at = at.parent
            if (!at)
                return
            const top = item.mapToItem(scroller.contentItem, 0, 0).y
            const bottom = top + item.height
            if (top < contentY)
                contentY = Math.max(0, top - Theme.spacing)
            else if (bottom > contentY + height)
                contentY = Math.min(contentHeight - height, bottom - height + Theme.spacing)
        }

        ColumnLayout {
            id: body
            x: (scroller.width - width) / 2
            y: Theme.margin
            width: Math.min(820, scroller.width - 2 * (screen.compact ? Theme.spacing : Theme.margin))
            spacing: screen.compact ? Theme.spacing : Theme.spacingLarge

            // This Device Info.
            Card {
                RowLayout {
                    Layout.fillWidth: true
                    spacing: Theme.spacing
                    Rectangle {
                        width: 44; height: 44; radius: 22
                        color: Theme.withOpacity(Theme.selection, 0.2)
                        Icon { anchors.centerIn: parent; codePoint: Glyphs.devices; size: 22; color: Theme.selection }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            text: Bidi.directed(qsTr("this_device_info"))
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.pixelSize: Theme.fontTitle
                            font.bold: true
                            Layout.fillWidth: true
                            elide: Text.ElideRight
                        }
                        Row {
                            spacing: 6
                            Rectangle { width: 8; height: 8; radius: 4; color: Theme.selection; anchors.verticalCenter: parent.verticalCenter }
                            Label {
                                objectName: "deviceReadyLabel"
                                text: Bidi.directed(qsTr("device_ready"))
                                textFormat: Text.PlainText
                                color: Theme.selection
                                font.pixelSize: Theme.fontSmall
                            }
                        }
                    }
                    PinChip { visible: !screen.compact }
                    ActionButton {
                        visible: !screen.compact
                        objectName: screen.compact ? "" : "showQrButton"
                        glyph: Glyphs.qrcode
                        text: qsTr("show_qr_code")
                        onTapped: screen.showQrDialog()
                    }
                }
                Label {
                    visible: !screen.compact
                    objectName: screen.compact ? "" : "localAddressLabel"
                    Layout.fillWidth: true
                    text: Bidi.directed("IP: " + ZeltoConnectController.localIp + ":" + ZeltoConnectController.localPort)
                    textFormat: Text.PlainText
                    color: Theme.selection
                    font.family: "monospace"
                    font.pixelSize: Theme.fontSubtitle
                    horizontalAlignment: Text.AlignLeft
                    LayoutMirroring.enabled: false
                }
                Rectangle { visible: screen.compact; Layout.fillWidth: true; height: 1; color: Theme.whiteAt(0.08) }
                RowLayout {
                    visible: screen.compact
                    Layout.fillWidth: true
                    spacing: Theme.spacingSmall
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: 44
                        radius: Theme.radiusSmall
                        color: Theme.whiteAt(0.05)
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Theme.spacingSmall
                            anchors.rightMargin: 2
                            Icon { codePoint: Glyphs.ipNetwork; size: 18; color: Theme.selection }
                            Label {
                                objectName: screen.compact ? "localAddressLabel" : ""
                                Layout.fillWidth: true
                                text: Bidi.directed(ZeltoConnectController.localIp + ":" + ZeltoConnectController.localPort)
                                textFormat: Text.PlainText
                                color: Theme.text
                                font.family: "monospace"
                                elide: Text.ElideRight
                            }
                            RoundButton { objectName: "copyAddressButton"; glyph: Glyphs.contentCopy; onTapped: screen.copyAddress() }
                        }
                    }
                    PinChip {}
                }
                ActionButton {
                    visible: screen.compact
                    objectName: screen.compact ? "showQrButton" : ""
                    Layout.fillWidth: true
                    glyph: Glyphs.qrcode
                    text: qsTr("show_qr_code")
                    onTapped: screen.showQrDialog()
                }
            }

            // Sync Direction.
            Card {
                title: qsTr("sync_direction")
                Choice {
                    objectName: "directionImport"
                    glyph: Glyphs.downloadNetwork
                    title: qsTr("import_from_target")
                    description: qsTr("import_from_target_desc")
                    selected: ZeltoConnectController.direction === ZeltoConnectController.pullFromTarget
                    onTapped: ZeltoConnectController.direction = ZeltoConnectController.pullFromTarget
                }
                Choice {
                    objectName: "directionExport"
                    glyph: Glyphs.uploadNetwork
                    title: qsTr("export_to_target")
                    description: qsTr("export_to_target_desc")
                    selected: ZeltoConnectController.direction === ZeltoConnectController.sendToTarget
                    onTapped: ZeltoConnectController.direction = ZeltoConnectController.sendToTarget
                }
                RowLayout {
                    objectName: "flowStrip"
                    readonly property bool importing: ZeltoConnectController.direction === ZeltoConnectController.pullFromTarget
                    Layout.alignment: Qt.AlignHCenter
                    spacing: Theme.spacing
                    Label {
                        text: Bidi.directed(parent.importing ? qsTr("target_device") : qsTr("this_device"))
                        textFormat: Text.PlainText
                        color: Theme.textMuted
                    }
                    Icon {
                        id: flowArrow
                        codePoint: Glyphs.arrowRight
                        size: 20
                        color: Theme.selection
                        transform: Scale { origin.x: flowArrow.width / 2; xScale: Bidi.rightToLeft ? -1 : 1 }
                    }
                    Label {
                        text: Bidi.directed(parent.importing ? qsTr("this_device") : qsTr("target_device"))
                        textFormat: Text.PlainText
                        color: Theme.selection
                        font.bold: true
                    }
                }
            }

            // Target Device Credentials.
            Card {
                title: qsTr("target_device_credentials")
                ActionButton {
                    objectName: "discoverButton"
                    Layout.fillWidth: true
                    glyph: Glyphs.lanConnect
                    busy: ZeltoConnectController.isScanning
                    text: busy ? qsTr("searching_devices_network") : qsTr("auto_discover_devices")
                    onTapped: if (!busy) ZeltoConnectController.scanNetworkAction()
                }
                Label {
                    objectName: "noDevicesFound"
                    visible: ZeltoConnectController.scanFoundNone
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    text: Bidi.directed(qsTr("sync_no_devices_found"))
                    textFormat: Text.PlainText
                    color: Theme.textMuted
                }
                Rectangle {
                    visible: ZeltoConnectController.discoveredDevices.length > 0
                    Layout.fillWidth: true
                    implicitHeight: discoveredColumn.implicitHeight + 2 * Theme.spacing
                    radius: Theme.radius
                    color: Theme.withOpacity(Theme.selection, 0.08)
                    ColumnLayout {
                        id: discoveredColumn
                        anchors.fill: parent
                        anchors.margins: Theme.spacing
                        Label {
                            text: Bidi.directed(qsTr("discovered_devices"))
                            textFormat: Text.PlainText
                            color: Theme.selection
                            font.bold: true
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spacingSmall
                            Repeater {
                                model: ZeltoConnectController.discoveredDevices
                                delegate: TVFocusable {
                                    id: chip
                                    required property var modelData
                                    required property int index
                                    readonly property string address: modelData.ipAddress + ":" + modelData.port
                                    readonly property bool selected: ZeltoConnectController.targetAddress === address
                                    readonly property string lowerName: modelData.deviceName.toLowerCase()
                                    objectName: "deviceChip" + index
                                    debugLabel: objectName
                                    width: Math.min(chipRow.implicitWidth + 24, discoveredColumn.width)
                                    height: 40
                                    onTapped: ZeltoConnectController.targetAddress = address
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: 20
                                        color: chip.selected ? Theme.selection : Theme.whiteAt(0.06)
                                        border.width: FocusStyle.focusBorder(chip.hasFocus).width
                                        border.color: FocusStyle.focusBorder(chip.hasFocus).color
                                    }
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Icon {
                                            codePoint: chip.lowerName.indexOf("windows") >= 0 ? Glyphs.microsoftWindows
                                                     : chip.lowerName.indexOf("android") >= 0 ? Glyphs.android : Glyphs.devices
                                            size: 18
                                            color: chip.selected ? Theme.textOnAccent : Theme.text
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                        Label {
                                            text: Bidi.directed(chip.modelData.deviceName + " (" + chip.address + ")")
                                            textFormat: Text.PlainText
                                            color: chip.selected ? Theme.textOnAccent : Theme.text
                                            font.family: "monospace"
                                            font.bold: true
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                GridLayout {
                    Layout.fillWidth: true
                    columns: screen.compact ? 1 : 2
                    columnSpacing: Theme.spacing
                    rowSpacing: Theme.spacing
                    // The caption sits above its field, inside the cell.
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        spacing: Theme.spacingTiny
                        Label {
                            text: Bidi.directed(qsTr("target_ip_address"))
                            textFormat: Text.PlainText
                            color: Theme.textMuted
                            font.pixelSize: Theme.fontCaption
                        }
                        TextField {
                            id: addressField
                            objectName: "targetAddressField"
                            Layout.fillWidth: true
                            placeholderText: Bidi.directed("e.g. 192.168.1.44:8848")
                            font.family: "monospace"
                            inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
                            leftPadding: 40
                            // An address reads left to right in every language: the icon, the room kept
                            // for it and the text stay on the left.
                            LayoutMirroring.enabled: false
                            LayoutMirroring.childrenInherit: true
                            horizontalAlignment: TextInput.AlignLeft
                            onTextEdited: ZeltoConnectController.targetAddress = text
                            Icon { anchors.left: parent.left; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.ipNetwork; size: 20; color: Theme.selection }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        spacing: Theme.spacingTiny
                        Label {
                            text: Bidi.directed(qsTr("target_pin"))
                            textFormat: Text.PlainText
                            color: Theme.textMuted
                            font.pixelSize: Theme.fontCaption
                        }
                        TextField {
                            id: pinField
                            objectName: "targetPinField"
                            Layout.fillWidth: true
                            placeholderText: Bidi.directed(screen.compact ? "PIN (e.g. 6274)" : "PIN")
                            font.family: "monospace"
                            font.letterSpacing: 2
                            inputMethodHints: Qt.ImhDigitsOnly
                            echoMode: screen.obscurePin ? TextInput.Password : TextInput.Normal
                            passwordCharacter: "•"
                            leftPadding: 40
                            rightPadding: 48
                            LayoutMirroring.enabled: false
                            LayoutMirroring.childrenInherit: true
                            horizontalAlignment: TextInput.AlignLeft
                            // Typed or pasted, only the digits are kept ("47 11" gives "4711").
                            onTextEdited: {
                                const digits = text.replace(/[^0-9]/g, "")
                                if (digits !== text)
                                    text = digits
                                ZeltoConnectController.targetPin = digits
                            }
                            Icon { anchors.left: parent.left; anchors.leftMargin: 10; anchors.verticalCenter: parent.verticalCenter; codePoint: Glyphs.shieldKey; size: 20; color: Theme.selection }
                            RoundButton {
                                objectName: "pinEyeButton"
                                anchors.right: parent.right
                                anchors.rightMargin: 2
                                anchors.verticalCenter: parent.verticalCenter
                                width: 40
                                height: 40
                                canRequestFocus: !screen.compact
                                glyph: screen.obscurePin ? Glyphs.eye : Glyphs.eyeOff
                                onTapped: screen.obscurePin = !screen.obscurePin
                            }
                        }
                    }
                }
            }

            // Data to Synchronize.
            Card {
                RowLayout {
                    Layout.fillWidth: true
                    Label {
                        Layout.fillWidth: true
                        text: Bidi.directed(qsTr("sync_items"))
                        textFormat: Text.PlainText
                        color: Theme.text
                        font.pixelSize: Theme.fontTitle
                        font.bold: true
                        elide: Text.ElideRight
                    }
                    TVFocusable {
                        id: selectAllControl
                        objectName: "selectAllControl"
                        debugLabel: objectName
                        implicitWidth: selectAllRow.implicitWidth + 16
                        implicitHeight: 40
                        onTapped: ZeltoConnectController.setAllItems(!ZeltoConnectController.selectAll)
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusSmall
                            color: FocusStyle.focusFillColor(selectAllControl.hasFocus)
                            border.width: FocusStyle.focusBorder(selectAllControl.hasFocus).width
                            border.color: FocusStyle.focusBorder(selectAllControl.hasFocus).color
                        }
                        Row {
                            id: selectAllRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon {
                                codePoint: ZeltoConnectController.selectAll ? Glyphs.checkboxMarked : Glyphs.checkboxBlankOutline
                                size: 22
                                color: ZeltoConnectController.selectAll ? Theme.selection : Theme.textMuted
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Label {
                                text: Bidi.directed(qsTr("select_all"))
                                textFormat: Text.PlainText
                                color: Theme.text
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.whiteAt(0.08) }
                Repeater {
                    model: [
                        { flag: "syncAccounts", title: "user_accounts_sync", glyph: Glyphs.accountMultiple },
                        { flag: "syncWatchlist", title: "continue_watching_sync", glyph: Glyphs.playBoxMultiple },
                        { flag: "syncFavorites", title: "favorites_sync", glyph: Glyphs.heart },
                        { flag: "syncCategories", title: "category_filters_sync", glyph: Glyphs.filterVariant },
                        { flag: "syncSettings", title: "app_settings_sync", glyph: Glyphs.cog },
                        { flag: "syncApiKeys", title: "api_keys_sync", glyph: Glyphs.keyVariant },
                        { flag: "syncRadio", title: "radio_stations_sync", glyph: Glyphs.radio }
                    ]
                    delegate: Choice {
                        required property var modelData
                        required property int index
                        objectName: "syncItem" + index
                        radioMark: false
                        glyph: modelData.glyph
                        title: qsTr(modelData.title)
                        description: qsTr(modelData.title + "_desc")
                        selected: ZeltoConnectController[modelData.flag]
                        onTapped: {
                            ZeltoConnectController[modelData.flag] = !selected
                            ZeltoConnectController.updateSelectAll()
                        }
                    }
                }
            }

            // Sync Mode.
            Card {
                title: qsTr("sync_mode")
                GridLayout {
                    Layout.fillWidth: true
                    columns: screen.compact ? 1 : 2
                    columnSpacing: Theme.spacing
                    rowSpacing: Theme.spacing
                    Choice {
                        Layout.preferredWidth: 1
                        objectName: "mergeMode"
                        glyph: Glyphs.sync
                        title: qsTr("merge_mode")
                        description: qsTr("merge_mode_desc")
                        selected: !ZeltoConnectController.replaceMode
                        onTapped: ZeltoConnectController.replaceMode = false
                    }
                    Choice {
                        Layout.preferredWidth: 1
                        objectName: "replaceMode"
                        glyph: Glyphs.alertCircle
                        danger: true
                        title: qsTr("replace_mode")
                        description: qsTr("replace_mode_desc")
                        selected: ZeltoConnectController.replaceMode
                        onTapped: ZeltoConnectController.replaceMode = true
                    }
                }
            }

            // Start.
            ActionButton {
                objectName: "startSyncButton"
                Layout.fillWidth: true
                implicitHeight: 56
                glyph: Glyphs.sync
                busy: ZeltoConnectController.isSyncing
                fill: Theme.selection
                textColor: Theme.textOnAccent
                text: busy ? qsTr("syncing") : qsTr("start_sync_now")
                onTapped: screen.startSync()
            }
            Rectangle {
                objectName: "syncStageLine"
                visible: ZeltoConnectController.isSyncing && ZeltoConnectController.syncStage.length > 0
                Layout.fillWidth: true
                implicitHeight: 40
                radius: Theme.radiusSmall
                color: Theme.withOpacity(Theme.selection, 0.1)
                Row {
                    anchors.centerIn: parent
                    spacing: Theme.spacingSmall
                    BusyIndicator { running: parent.parent.visible; width: 20; height: 20; anchors.verticalCenter: parent.verticalCenter }
                    Label {
                        text: Bidi.directed(ZeltoConnectController.syncStage)
                        textFormat: Text.PlainText
                        color: Theme.selection
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }

    component PinChip: Rectangle {
        radius: Theme.radiusSmall
        color: Theme.withOpacity(Theme.focus, 0.15)
        implicitWidth: pinText.implicitWidth + 20
        implicitHeight: 36
        Label {
            id: pinText
            objectName: "localPinChip"
            anchors.centerIn: parent
            text: Bidi.directed("PIN: " + ZeltoConnectController.localPin)
            textFormat: Text.PlainText
            color: Theme.focus
            font.bold: true
            font.letterSpacing: 3
        }
    }

    component SyncDialog: Dialog {
        modal: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(screen.width - 2 * Theme.spacing, 440)
        padding: Theme.spacingLarge
        background: Rectangle { color: Theme.dialogSurface; radius: Theme.radiusDialog }
        Overlay.modal: Rectangle { color: Theme.scrim }
    }

    component DialogOk: ActionButton {
        text: qsTr("ok")
        fill: Theme.selection
        textColor: Theme.textOnAccent
        Layout.alignment: Qt.AlignHCenter
    }

    SyncDialog {
        id: qrDialog
        objectName: "qrDialog"
        property string address
        property string pin
        readonly property string qrText: "http://" + address + "?pin=" + pin
        onOpened: qrOk.forceActiveFocus()
        contentItem: ColumnLayout {
            spacing: Theme.spacing
            // A popup lies outside the mirrored root, so it mirrors itself.
            LayoutMirroring.enabled: Bidi.rightToLeft
            LayoutMirroring.childrenInherit: true
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Icon { codePoint: Glyphs.qrcode; size: 24; color: Theme.selection }
                Label { text: Bidi.directed(qsTr("show_qr_code")); textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontTitle; font.bold: true }
            }
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 216; height: 216
                color: Theme.whiteAt(1)
                radius: Theme.radiusSmall
                Image {
                    objectName: "qrCodeImage"
                    anchors.centerIn: parent
                    width: 200; height: 200
                    sourceSize: Qt.size(200, 200)
                    cache: false
                    source: qrDialog.opened || qrDialog.visible ? "image://qr/" + encodeURIComponent(qrDialog.qrText) : ""
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: qrValues.implicitHeight + 2 * Theme.spacing
                radius: Theme.radiusSmall
                color: Theme.whiteAt(0.05)
                Column {
                    id: qrValues
                    anchors.centerIn: parent
                    spacing: Theme.spacingTiny
                    LayoutMirroring.enabled: false
                    Label { text: Bidi.directed("IP: " + qrDialog.address); textFormat: Text.PlainText; color: Theme.selection; font.family: "monospace"; font.bold: true; anchors.horizontalCenter: parent.horizontalCenter }
                    Label { text: Bidi.directed("PIN: " + qrDialog.pin); textFormat: Text.PlainText; color: Theme.text; font.family: "monospace"; font.letterSpacing: 3; anchors.horizontalCenter: parent.horizontalCenter }
                }
            }
            Label {
                Layout.fillWidth: true
                text: Bidi.directed(qsTr("qr_code_sync_tip"))
                textFormat: Text.PlainText
                color: Theme.textMuted
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
            }
            DialogOk { id: qrOk; objectName: "qrOkButton"; onTapped: qrDialog.close() }
        }
    }

    SyncDialog {
        id: resultDialog
        objectName: "syncResultDialog"
        property var lines: []
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        onOpened: resultOk.forceActiveFocus()
        contentItem: ColumnLayout {
            spacing: Theme.spacing
            // A popup lies outside the mirrored root, so it mirrors itself.
            LayoutMirroring.enabled: Bidi.rightToLeft
            LayoutMirroring.childrenInherit: true
            Icon { Layout.alignment: Qt.AlignHCenter; codePoint: Glyphs.checkCircle; size: 48; color: Theme.selection }
            Label { Layout.fillWidth: true; text: Bidi.directed(qsTr("sync_success_title")); textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontTitle; font.bold: true; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap }
            Label { Layout.fillWidth: true; text: Bidi.directed(qsTr("sync_success_desc")); textFormat: Text.PlainText; color: Theme.textMuted; wrapMode: Text.Wrap }
            Repeater {
                model: resultDialog.lines
                delegate: Label {
                    required property string modelData
                    Layout.fillWidth: true
                    objectName: "resultLine"
                    text: Bidi.directed(modelData)
                    textFormat: Text.PlainText
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
            }
            DialogOk { id: resultOk; objectName: "resultOkButton"; onTapped: resultDialog.close() }
        }
    }

    SyncDialog {
        id: guideDialog
        objectName: "syncGuideDialog"
        onOpened: guideOk.forceActiveFocus()
        contentItem: ColumnLayout {
            spacing: Theme.spacing
            // A popup lies outside the mirrored root, so it mirrors itself.
            LayoutMirroring.enabled: Bidi.rightToLeft
            LayoutMirroring.childrenInherit: true
            RowLayout {
                Layout.fillWidth: true
                Icon { codePoint: Glyphs.helpCircleOutline; size: 24; color: Theme.selection }
                Label { Layout.fillWidth: true; text: Bidi.directed(qsTr("sync_guide_title")); textFormat: Text.PlainText; color: Theme.text; font.pixelSize: Theme.fontTitle; font.bold: true; wrapMode: Text.Wrap }
            }
            Repeater {
                model: 4
                delegate: RowLayout {
                    required property int index
                    Layout.fillWidth: true
                    spacing: Theme.spacing
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        width: 26; height: 26; radius: 13
                        color: Theme.selection
                        Label { anchors.centerIn: parent; text: String(index + 1); color: Theme.textOnAccent; font.bold: true }
                    }
                    Label { Layout.fillWidth: true; text: Bidi.directed(qsTr("sync_guide_tip_" + (index + 1))); textFormat: Text.PlainText; color: Theme.text; wrapMode: Text.Wrap }
                }
            }
            DialogOk { id: guideOk; objectName: "guideOkButton"; onTapped: guideDialog.close() }
        }
    }

    PinPadDialog {
        id: gatePin
        objectName: "zeltoConnectGatePin"
        title: qsTr("enter_pin_for_zelto_connect")
        onSubmitted: screen.unlock()
        onClosed: Qt.callLater(function() { if (!d.unlocked) screen.close() })
    }
}
