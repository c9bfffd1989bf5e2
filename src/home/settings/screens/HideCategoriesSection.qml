import QtQuick
import Zelto.Core

// The categories hidden from the live and catalogue lists, per type.
SettingsSectionFrame {
    title: qsTr("Hide Categories")
    subtitle: qsTr("Select categories to hide")

    CategoryListPanel {
        width: parent.width
        locking: false
    }
}
