import QtQuick
import QtQuick.Controls
import Zelto.Core

// The categories of one type with a check box each, on a list that builds only the rows in view.
// The list holds the focus and moves its current row with Up and Down; OK flips that row.
FocusScope {
    id: root

    /** Entries with "id" and "name". */
    property var categories: []
    /** Tells whether a category id is on; re-read whenever revision changes. */
    property var isOn: function(id) { return false }
    property int revision: 0
    property color checkColor: Theme.selection
    /** The settings page's key navigation reaches it. */
    readonly property bool settingsFocusTarget: true
    readonly property alias count: list.count
    readonly property alias currentIndex: list.currentIndex

    signal toggled(string id, bool on)

    function toggleCurrent() {
        if (list.currentIndex < 0 || list.currentIndex >= categories.length)
            return
        const category = categories[list.currentIndex]
        toggled(String(category.id), !isOn(String(category.id)))
    }

    height: Math.min(list.count * 52, 520)

    Keys.onPressed: (event) => {
        event.accepted = false
        if (KeyClassifier.isArrowDownKey(event.key) && list.currentIndex < list.count - 1) {
            list.incrementCurrentIndex()
            event.accepted = true
        } else if (KeyClassifier.isArrowUpKey(event.key) && list.currentIndex > 0) {
            list.decrementCurrentIndex()
            event.accepted = true
        } else if (KeyClassifier.isSelectKey(event.key)) {
            root.toggleCurrent()
            event.accepted = true
        }
    }

    ListView {
        id: list
        anchors.fill: parent
        clip: true
        focus: true
        keyNavigationEnabled: false
        spacing: Theme.spacingTiny
        model: root.categories
        boundsBehavior: Flickable.StopAtBounds
        highlightMoveDuration: 0
        reuseItems: true
        delegate: CategoryToggleTile {
            required property var modelData
            required property int index
            width: ListView.view.width
            title: modelData.name
            value: root.revision >= 0 && root.isOn(String(modelData.id))
            checkColor: root.checkColor
            focused: root.activeFocus && ListView.isCurrentItem
            onChanged: (on) => {
                list.currentIndex = index
                root.toggled(String(modelData.id), on)
            }
        }
    }
}
