import QtQuick
import Zelto.Core

/*
    Titles like the open one. While none is known the category of the detail is asked for once;
    the row appears when its items are stored.
*/
Column {
    id: section

    property var controller
    property bool isMovie: true
    property string movieId
    property var detail: null
    property bool pageActive: true

    readonly property var items: {
        controller.itemsVersion
        controller.lockRevision
        controller.selectedMediaId
        return controller.similarItemMaps(isMovie, movieId)
    }

    spacing: Theme.spacing
    visible: items.length > 0

    // With nothing to show, the detail's category is asked for (once: the controller remembers).
    function askForCategory() {
        if (items.length === 0 && detail && detail.categoryId > 0)
            controller.loadSimilarItems(isMovie, detail.categoryId)
    }
    onItemsChanged: askForCategory()
    onDetailChanged: askForCategory()

    Text { text: Bidi.directed(qsTr("similar_content")); color: Theme.text; font.bold: true; font.pixelSize: Theme.fontHeading }

    ListView {
        id: row
        objectName: "similarRow"
        width: parent.width
        height: 220
        orientation: ListView.Horizontal
        spacing: Theme.spacing
        clip: true
        model: section.items
        keyNavigationEnabled: true
        delegate: MediaCard {
            required property var modelData
            required property int index
            objectName: "similarCard_" + modelData.id
            item: modelData
            controller: section.controller
            isMovie: section.isMovie
            pageActive: section.pageActive
            onActiveFocusChanged: if (activeFocus) row.currentIndex = index
        }
    }
}
