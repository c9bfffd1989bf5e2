import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Home

// The type chips, the bulk button and the list of one category-id list: locked or hidden.
Column {
    id: panel

    /** true: the locked list (green); false: the hidden list (red). */
    property bool locking: true
    property string listType: "live"
    /** Shown above the list, inside its card. */
    property string header

    // None when the category lists did not start.
    readonly property var categories: !AppController ? []
                                      : listType === "live" ? AppController.liveCategories
                                      : listType === "vod" ? AppController.vodCategories
                                      : AppController.seriesCategories
    readonly property bool allOn: SettingsModel.listRevision >= 0
                                  && (locking ? SettingsModel.allLocked(listType) : SettingsModel.allHidden(listType))

    spacing: 16

    // A fresh list for each type, starting at its first row.
    onListTypeChanged: {
        listLoader.active = false
        listLoader.active = Qt.binding(() => panel.categories.length > 0)
    }

    Row {
        spacing: Theme.spacing
        Repeater {
            model: [
                { value: "live", label: qsTr("Live TV") },
                { value: "vod", label: qsTr("Movies") },
                { value: "series", label: qsTr("Series") }
            ]
            delegate: SettingsTypeTab {
                required property var modelData
                objectName: (panel.locking ? "lockType_" : "hideType_") + modelData.value
                label: modelData.label
                value: modelData.value
                selectedValue: panel.listType
                onSelected: (value) => panel.listType = value
            }
        }
    }

    GlassCard {
        objectName: panel.locking ? "lockBulk" : "hideBulk"
        width: parent.width
        visible: panel.categories.length > 0
        tappable: true
        onActivated: {
            if (panel.locking)
                SettingsModel.setAllLocked(panel.listType, !panel.allOn)
            else
                SettingsModel.setAllHidden(panel.listType, !panel.allOn)
        }

        Label {
            width: parent.width
            text: Bidi.directed(panel.locking ? (panel.allOn ? qsTr("Unlock All") : qsTr("Lock All"))
                                              : (panel.allOn ? qsTr("Show All") : qsTr("Hide All")))
            textFormat: Text.PlainText
            color: panel.locking ? Theme.selection : Theme.danger
            font.bold: true
        }
    }

    GlassCard {
        width: parent.width

        Column {
            width: parent.width
            spacing: Theme.spacing

            Label {
                width: parent.width
                visible: panel.header.length > 0
                text: Bidi.directed(panel.header)
                textFormat: Text.PlainText
                color: Theme.text
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Label {
                width: parent.width
                visible: panel.categories.length === 0
                text: Bidi.directed(qsTr("No categories found"))
                textFormat: Text.PlainText
                color: Theme.whiteAt(0.5)
            }
            Loader {
                id: listLoader
                width: parent.width
                active: panel.categories.length > 0
                sourceComponent: listComponent
            }
        }
    }

    Component {
        id: listComponent
        CategoryList {
            objectName: (panel.locking ? "lock_list_" : "hide_list_") + panel.listType
            categories: panel.categories
            revision: SettingsModel.listRevision
            isOn: (id) => panel.locking ? SettingsModel.isCategoryLocked(id) : SettingsModel.isCategoryHidden(id)
            checkColor: panel.locking ? Theme.selection : Theme.danger
            onToggled: (id, on) => {
                if (panel.locking)
                    SettingsModel.setCategoryLocked(id, on)
                else
                    SettingsModel.setCategoryHidden(id, on)
            }
        }
    }
}
