import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelto.Core
import Zelto.Accounts

/*
    Adds a user (an account of one of five kinds) or, given routeArguments.userId, edits a saved
    one. Every control is reached with the arrows and OK: the fields and buttons move the focus
    by the fixed table below, the tabs turn the pages.
*/
Page {
    id: screen

    property string routeName
    property var routeArguments: ({})

    /** The values of the user being edited; empty in add mode. */
    readonly property var editValues: routeArguments && routeArguments.userId !== undefined
                                      ? UserFormController.editValues(routeArguments.userId) : ({})
    readonly property bool editMode: editValues.page !== undefined
    readonly property int demoPage: 4
    property int currentPage: editMode ? editValues.page : 0
    readonly property bool tvLike: {
        if (!DeviceInfoService)
            return false
        const os = DeviceInfoService.osName.toLowerCase()
        return DeviceInfoService.isTv || os.indexOf("webos") >= 0 || os.indexOf("tizen") >= 0
    }

    // The texts of the form; the Xtream server and the M3U address share url.
    property string nameText: editValues.name || ""
    property string usernameText: editValues.username || ""
    property string passwordText: editValues.password || ""
    property string urlText: editValues.url || ""
    property string m3uFilePathText: editValues.m3uFilePath || ""
    property string providerCodeText: editValues.providerCode || ""
    property string providerUserText: editValues.providerUsername || ""
    property string providerPassText: editValues.providerPassword || ""

    readonly property var tabLabels: ["Provider Code", "XC API", "M3U URL", "M3U File", qsTr("demo_mode")]
    readonly property var firstFields: ["ProviderCode", "XCUser", "M3uUrl", "M3uFile", "SaveBtn"]
    readonly property var lastFields: ["ProviderPass", "XCUrl", "M3uUrl", "M3uFileBtn", "Tab4"]

    // Where Up and Down go from each field and button; "currentTab", "firstField" and "lastField"
    // follow the page shown. OK is left to the field itself unless named here.
    readonly property var keyTable: ({
        NameField: { up: "currentTab", down: "firstField" },
        ProviderCode: { up: "NameField", down: "ProviderUser" },
        ProviderUser: { up: "ProviderCode", down: "ProviderPass" },
        ProviderPass: { up: "ProviderUser", down: "SaveBtn" },
        XCUser: { up: "NameField", down: "XCPass" },
        XCPass: { up: "XCUser", down: "XCUrl" },
        XCUrl: { up: "XCPass", down: "SaveBtn" },
        M3uUrl: { up: "NameField", down: "SaveBtn" },
        M3uFile: { up: "NameField", down: "M3uFileBtn" },
        M3uFileBtn: { up: "M3uFile", down: "SaveBtn", ok: "pick" },
        SaveBtn: { up: "lastField", down: "CancelBtn", ok: "save" },
        CancelBtn: { up: "SaveBtn", ok: "leave" }
    })

    readonly property var nodes: ({
        Tab0: tab0Node, Tab1: tab1Node, Tab2: tab2Node, Tab3: tab3Node, Tab4: tab4Node,
        NameField: nameNode, ProviderCode: providerCodeNode, ProviderUser: providerUserNode,
        ProviderPass: providerPassNode, XCUser: xcUserNode, XCPass: xcPassNode, XCUrl: xcUrlNode,
        M3uUrl: m3uUrlNode, M3uFile: m3uFileNode, M3uFileBtn: m3uFileButtonNode, SaveBtn: saveNode,
        CancelBtn: cancelNode
    })

    FocusNode { id: tab0Node }
    FocusNode { id: tab1Node }
    FocusNode { id: tab2Node }
    FocusNode { id: tab3Node }
    FocusNode { id: tab4Node }
    FocusNode { id: nameNode }
    FocusNode { id: providerCodeNode }
    FocusNode { id: providerUserNode }
    FocusNode { id: providerPassNode }
    FocusNode { id: xcUserNode }
    FocusNode { id: xcPassNode }
    FocusNode { id: xcUrlNode }
    FocusNode { id: m3uUrlNode }
    FocusNode { id: m3uFileNode }
    FocusNode { id: m3uFileButtonNode }
    FocusNode { id: saveNode }
    FocusNode { id: cancelNode }

    /** The label of the node that has the focus; empty when none of the form's has. */
    readonly property string focusedNode: {
        for (const label in nodes) {
            if (nodes[label].hasFocus)
                return label
        }
        return ""
    }

    function nodeNamed(target) {
        if (target === "currentTab")
            return nodes["Tab" + currentPage]
        if (target === "firstField")
            return nodes[firstFields[currentPage]]
        if (target === "lastField")
            return nodes[lastFields[currentPage]]
        return nodes[target]
    }

    function isOkKey(key) {
        return KeyClassifier.isSelectKey(key) || key === Qt.Key_Enter || key === Qt.Key_Select
    }

    /** The fixed Up / Down / OK moves of a field or button; true when the key was taken. */
    function handleNodeKey(label, event) {
        const moves = keyTable[label]
        let target
        if (KeyClassifier.isArrowUpKey(event.key))
            target = moves.up
        else if (KeyClassifier.isArrowDownKey(event.key))
            target = moves.down
        else if (isOkKey(event.key) && moves.ok) {
            if (moves.ok === "save")
                saveUserForm()
            else if (moves.ok === "pick")
                fileDialog.pick()
            else
                leaveRegisterScreen()
            return true
        }
        if (!target)
            return false
        nodeNamed(target).requestFocus()
        return true
    }

    /** The tab bar's keys: Down into the form, Next and Previous along the tabs, OK as Down or demo. */
    function handleTabKey(index, event) {
        const next = Bidi.rightToLeft ? KeyClassifier.isArrowLeftKey(event.key) : KeyClassifier.isArrowRightKey(event.key)
        const previous = Bidi.rightToLeft ? KeyClassifier.isArrowRightKey(event.key) : KeyClassifier.isArrowLeftKey(event.key)
        if (KeyClassifier.isArrowDownKey(event.key) || (isOkKey(event.key) && index !== demoPage)) {
            nodeNamed(currentPage === demoPage ? "SaveBtn" : "NameField").requestFocus()
            return true
        }
        if (isOkKey(event.key)) {
            UserFormController.launchDemoMode()
            return true
        }
        if (next && index < demoPage) {
            showPage(index + 1)
            nodes["Tab" + (index + 1)].requestFocus()
            return true
        }
        if (previous && index > 0) {
            showPage(index - 1)
            nodes["Tab" + (index - 1)].requestFocus()
            return true
        }
        return false
    }

    function showPage(index) {
        currentPage = index
    }


    function formValues() {
        return {
            page: currentPage,
            editId: editMode ? routeArguments.userId : null,
            name: nameText, username: usernameText, password: passwordText, url: urlText,
            m3uFilePath: m3uFilePathText, providerCode: providerCodeText,
            providerUsername: providerUserText, providerPassword: providerPassText
        }
    }

    /** Checks the page shown, stores the user and opens the users list; demo mode on the demo page. */
    function saveUserForm() {
        if (currentPage === demoPage) {
            UserFormController.launchDemoMode()
            return
        }
        const mounted = d.mounted
        UserFormController.save(formValues()).then(function(error) {
            if (error.length > 0)
                SnackbarService.show("error", error, SnackbarService.Kind.error)
            else if (mounted.alive)
                AppNavigator.replaceAllNamed(Routes.usersList)
        })
    }

    /** Back to the page below, or the users list; with no user saved, demo mode. */
    function leaveRegisterScreen() {
        if (!UserFormController.hasSavedUsers()) {
            UserFormController.launchDemoMode()
        } else if (StackView.view && StackView.index > 0) {
            StackView.view.pop()
        } else {
            AppNavigator.replaceAllNamed(Routes.usersList)
        }
    }

    QtObject {
        id: d
        // A plain object outlives the screen, so a late answer can see that the screen is gone.
        property var mounted: ({ alive: true })
    }

    Component.onDestruction: d.mounted.alive = false

    // Back leaves only as Cancel does: to the page below when there is one and a user is saved.
    // Backspace is no Back here, and a key typed in a field stays with the field.
    Keys.onPressed: (event) => {
        const focused = screen.Window.activeFocusItem
        const inField = focused && focused.cursorPosition !== undefined
        if (KeyClassifier.isBackKey(event.key) && event.key !== Qt.Key_Backspace && !inField) {
            leaveRegisterScreen()
            event.accepted = true
        }
    }

    // After the first frame the tab of the page shown takes the focus.
    Connections {
        id: firstFrame
        target: screen.Window.window
        function onAfterAnimating() {
            firstFrame.enabled = false
            screen.nodeNamed("currentTab").requestFocus()
        }
    }

    background: Rectangle { color: Theme.windowBackground }

    component FormField: TextField {
        id: field
        required property FocusNode node
        required property string label
        property string nodeLabel
        signal submitted()

        // The field's name stays above the text once it has text or the focus; the text keeps clear of the border.
        readonly property bool named: activeFocus || text.length > 0
        Layout.fillWidth: true
        placeholderText: named ? "" : Bidi.directed(label)
        leftPadding: Theme.spacing
        rightPadding: Theme.spacing
        topPadding: named ? 20 : 6
        color: Theme.text
        placeholderTextColor: Theme.textMuted
        selectByMouse: true
        Label {
            objectName: field.objectName + "Name"
            visible: field.named
            x: field.leftPadding
            y: 4
            text: Bidi.directed(field.label)
            textFormat: Text.PlainText
            color: field.activeFocus ? Theme.focus : Theme.textMuted
            font.pixelSize: Theme.fontCaption
        }
        Component.onCompleted: node.item = field
        // Escape stays with the field too: leaving the form would lose what was typed.
        Keys.onPressed: (event) => { event.accepted = screen.handleNodeKey(nodeLabel, event) || event.key === Qt.Key_Escape }
        onAccepted: submitted()
        background: Rectangle {
            implicitHeight: 48
            radius: Theme.radiusSmall
            color: Theme.whiteAt(0.05)
            border.color: field.activeFocus ? Theme.focus : Theme.whiteAt(0.2)
            border.width: field.activeFocus ? 2.5 : 1
        }
    }

    component FormButton: TVFocusable {
        id: button
        property alias text: buttonLabel.text
        property color fill: Theme.raisedSurface
        Layout.fillWidth: true
        implicitHeight: 48
        Rectangle {
            anchors.fill: parent
            radius: Theme.radiusSmall
            color: button.fill
            border.color: button.hasFocus ? Theme.focus : "transparent"
            border.width: 3
        }
        Label {
            id: buttonLabel
            anchors.centerIn: parent
            width: parent.width - 2 * Theme.spacing
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
        }
    }

    header: Rectangle {
        implicitHeight: titleColumn.implicitHeight
        color: Theme.raisedSurface
        ColumnLayout {
            id: titleColumn
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0
            Label {
                Layout.fillWidth: true
                Layout.margins: Theme.spacing
                text: Bidi.directed(screen.editMode ? qsTr("edit_user") : qsTr("add_source"))
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontHeading
                font.bold: true
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Repeater {
                    model: screen.tabLabels
                    delegate: TVFocusable {
                        id: tab
                        required property int index
                        required property string modelData
                        objectName: "tab" + index
                        debugLabel: "Tab" + index
                        focusNode: screen.nodes["Tab" + index]
                        Layout.fillWidth: true
                        implicitHeight: 48
                        onTapped: {
                            if (index === screen.demoPage && screen.currentPage === screen.demoPage)
                                UserFormController.launchDemoMode()
                            else
                                screen.showPage(index)
                        }
                        onActiveFocusChanged: {
                            if (activeFocus && screen.currentPage !== index)
                                screen.showPage(index)
                        }
                        onKeyPressed: (event) => { event.accepted = screen.handleTabKey(index, event) }
                        Rectangle {
                            anchors.fill: parent
                            color: tab.hasFocus ? Theme.withOpacity(Theme.focus, 0.25) : "transparent"
                            border.color: tab.hasFocus ? Theme.focus : "transparent"
                            border.width: 2.5
                        }
                        Label {
                            anchors.centerIn: parent
                            width: parent.width - Theme.spacingSmall
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: Bidi.directed(tab.modelData)
                            textFormat: Text.PlainText
                            color: screen.currentPage === tab.index ? Theme.text : Theme.textMuted
                            font.pixelSize: Theme.fontBody
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 3
                            color: Theme.selection
                            visible: screen.currentPage === tab.index
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: Theme.margin
        spacing: Theme.spacing

        FormField {
            objectName: "nameField"
            node: nameNode
            nodeLabel: "NameField"
            label: qsTr("playlist_name_hint")
            visible: screen.currentPage !== screen.demoPage
            text: screen.nameText
            onTextEdited: screen.nameText = text
            onSubmitted: screen.nodeNamed("firstField").requestFocus()
        }

        StackLayout {
            id: pageView
            objectName: "pageView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: screen.currentPage

            ColumnLayout {
                spacing: Theme.spacing
                FormField {
                    objectName: "providerCodeField"
                    node: providerCodeNode; nodeLabel: "ProviderCode"; label: "Provider Code"
                    text: screen.providerCodeText
                    onTextEdited: screen.providerCodeText = text
                    onSubmitted: providerUserNode.requestFocus()
                }
                FormField {
                    node: providerUserNode; nodeLabel: "ProviderUser"; label: qsTr("username_hint")
                    text: screen.providerUserText
                    onTextEdited: screen.providerUserText = text
                    onSubmitted: providerPassNode.requestFocus()
                }
                FormField {
                    node: providerPassNode; nodeLabel: "ProviderPass"; label: qsTr("password_hint")
                    echoMode: TextInput.Password
                    passwordCharacter: "•"
                    text: screen.providerPassText
                    onTextEdited: screen.providerPassText = text
                    onSubmitted: screen.saveUserForm()
                }
                Item { Layout.fillHeight: true }
            }

            Flickable {
                clip: true
                contentHeight: xtreamColumn.implicitHeight
                ColumnLayout {
                    id: xtreamColumn
                    width: parent.width
                    spacing: Theme.spacing
                    FormField {
                        objectName: "xtreamUserField"
                        node: xcUserNode; nodeLabel: "XCUser"; label: qsTr("username_hint")
                        text: screen.usernameText
                        onTextEdited: screen.usernameText = text
                        onSubmitted: xcPassNode.requestFocus()
                    }
                    FormField {
                        node: xcPassNode; nodeLabel: "XCPass"; label: qsTr("password_hint")
                        echoMode: TextInput.Password
                        passwordCharacter: "•"
                        text: screen.passwordText
                        onTextEdited: screen.passwordText = text
                        onSubmitted: xcUrlNode.requestFocus()
                    }
                    FormField {
                        objectName: "xtreamUrlField"
                        node: xcUrlNode; nodeLabel: "XCUrl"; label: qsTr("server_url_hint")
                        inputMethodHints: Qt.ImhUrlCharactersOnly
                        text: screen.urlText
                        onTextEdited: screen.urlText = text
                        onSubmitted: screen.saveUserForm()
                    }
                    AddFromPhonePanel {
                        Layout.fillWidth: true
                    }
                }
            }

            ColumnLayout {
                spacing: Theme.spacing
                FormField {
                    objectName: "m3uUrlField"
                    node: m3uUrlNode; nodeLabel: "M3uUrl"; label: qsTr("m3u_url_hint")
                    inputMethodHints: Qt.ImhUrlCharactersOnly
                    text: screen.urlText
                    onTextEdited: screen.urlText = text
                    onSubmitted: screen.saveUserForm()
                }
                Item { Layout.fillHeight: true }
            }

            ColumnLayout {
                spacing: Theme.spacing
                RowLayout {
                    Layout.fillWidth: true
                    FormField {
                        objectName: "m3uFileField"
                        node: m3uFileNode; nodeLabel: "M3uFile"; label: qsTr("m3u_file_path")
                        text: screen.m3uFilePathText
                        onTextEdited: screen.m3uFilePathText = text
                        onSubmitted: screen.saveUserForm()
                    }
                    TVFocusable {
                        id: chooseFileButton
                        objectName: "chooseFileButton"
                        debugLabel: "M3uFileBtn"
                        focusNode: m3uFileButtonNode
                        implicitWidth: 48
                        implicitHeight: 48
                        ToolTip.visible: chooseFileHover.hovered
                        ToolTip.text: qsTr("choose_file")
                        onTapped: fileDialog.pick()
                        onKeyPressed: (event) => { event.accepted = screen.handleNodeKey("M3uFileBtn", event) }
                        HoverHandler { id: chooseFileHover }
                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.radiusSmall
                            color: Theme.whiteAt(0.05)
                            border.color: chooseFileButton.hasFocus ? Theme.focus : "transparent"
                            border.width: 2.5
                        }
                        Icon { anchors.centerIn: parent; codePoint: Glyphs.folderOpen }
                    }
                }
                Item { Layout.fillHeight: true }
                M3uFileDialog {
                    id: fileDialog
                    onM3uFilePicked: (path) => screen.m3uFilePathText = path
                }
            }

            Flickable {
                clip: true
                contentHeight: demoCard.implicitHeight
                Rectangle {
                    id: demoCard
                    width: parent.width
                    implicitHeight: demoColumn.implicitHeight + 2 * Theme.margin
                    radius: Theme.radius
                    color: Theme.raisedSurface
                    ColumnLayout {
                        id: demoColumn
                        anchors.fill: parent
                        anchors.margins: Theme.margin
                        spacing: Theme.spacing
                        Icon {
                            Layout.alignment: Qt.AlignHCenter
                            codePoint: Glyphs.televisionPlay
                            size: 64
                            color: Theme.selection
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: Bidi.directed(qsTr("demo_mode_title"))
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.bold: true
                            font.pixelSize: Theme.fontHeading
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: Bidi.directed(qsTr("demo_mode_desc"))
                            textFormat: Text.PlainText
                            color: Theme.textMuted
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Theme.spacingSmall
                            Repeater {
                                model: [
                                    { glyph: Glyphs.televisionPlay, text: qsTr("live_demo_channels") },
                                    { glyph: Glyphs.movieOpen, text: qsTr("open_source_movies") },
                                    { glyph: Glyphs.highDefinition, text: qsTr("hls_high_quality") }
                                ]
                                delegate: Rectangle {
                                    required property var modelData
                                    width: chipRow.implicitWidth + 2 * Theme.spacing
                                    height: chipRow.implicitHeight + Theme.spacingSmall
                                    radius: height / 2
                                    color: Theme.whiteAt(0.08)
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: Theme.spacingTiny
                                        Icon { codePoint: modelData.glyph; size: 16; color: Theme.selection }
                                        Label {
                                            text: Bidi.directed(modelData.text)
                                            textFormat: Text.PlainText
                                            color: Theme.text
                                            font.pixelSize: Theme.fontCaption
                                        }
                                    }
                                }
                            }
                        }
                        FormButton {
                            id: startDemoButton
                            objectName: "startDemoButton"
                            debugLabel: "StartDemo"
                            text: Bidi.directed(qsTr("start_demo_now"))
                            fill: Theme.withOpacity(Theme.selection, 0.6)
                            autofocus: screen.currentPage === screen.demoPage
                            onTapped: UserFormController.launchDemoMode()
                        }
                    }
                }
            }
        }

        FormButton {
            objectName: "saveButton"
            debugLabel: "SaveBtn"
            focusNode: saveNode
            fill: Theme.withOpacity(Theme.selection, 0.8)
            text: Bidi.directed(screen.currentPage === screen.demoPage ? qsTr("start_demo")
                                : screen.editMode ? qsTr("update") : qsTr("save"))
            onTapped: screen.saveUserForm()
            onKeyPressed: (event) => { event.accepted = screen.handleNodeKey("SaveBtn", event) }
        }

        FormButton {
            objectName: "cancelButton"
            debugLabel: "CancelBtn"
            focusNode: cancelNode
            text: Bidi.directed(qsTr("cancel"))
            onTapped: screen.leaveRegisterScreen()
            onKeyPressed: (event) => { event.accepted = screen.handleNodeKey("CancelBtn", event) }
        }
    }
}
