import QtQuick
import Zelto.Core
import Zelto.Vod

// The filter chip and the genre, year and rating controls; the values live in VodController.
Row {
    id: bar

    /** Gives the choices of the genre and year controls. */
    required property VodGrid grid
    readonly property alias chip: chip
    readonly property alias genre: genre
    readonly property alias year: year
    readonly property alias rating: rating

    readonly property int activeFilters: (VodController.selectedGenre !== "" ? 1 : 0)
                                         + (VodController.selectedYear !== "" ? 1 : 0)
                                         + (VodController.minRating > 0 ? 1 : 0)
    readonly property var ratingChoices: [1, 2, 3, 4, 5, 6, 7, 8, 9].map((n) => "⭐ " + n.toFixed(1) + "+")

    function clearFilters() {
        VodController.selectedGenre = ""
        VodController.selectedYear = ""
        VodController.minRating = 0
    }

    // "⭐ 7.0+" gives 7; anything that is not a number gives 0.
    function ratingOf(choice: string): real {
        const number = parseFloat(choice.replace(/⭐/g, "").replace(/\+/g, "").trim())
        return isNaN(number) ? 0 : number
    }

    spacing: Theme.spacingSmall

    TVFocusable {
        id: chip
        objectName: "filterChip"
        debugLabel: objectName
        width: 100
        height: 40
        onTapped: if (bar.activeFilters > 0) bar.clearFilters()

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: bar.activeFilters > 0 ? Theme.withOpacity(Theme.danger, 0.2) : Theme.whiteAt(0.06)
            border.width: 2
            border.color: chip.hasFocus ? Theme.focus : bar.activeFilters > 0 ? Theme.danger : "transparent"
            Behavior on color { ColorAnimation { duration: 200 } }
        }

        Row {
            anchors.centerIn: parent
            spacing: Theme.spacingTiny
            width: Math.min(implicitWidth, chip.width - 2 * Theme.spacingSmall)
            Icon {
                id: chipIcon
                anchors.verticalCenter: parent.verticalCenter
                codePoint: bar.activeFilters > 0 ? Glyphs.filterOff : Glyphs.filter
                size: 16
                color: bar.activeFilters > 0 ? Theme.danger : Theme.textMuted
            }
            Text {
                objectName: "filterChipText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, chip.width - 2 * Theme.spacingSmall - chipIcon.width - Theme.spacingTiny)
                text: Bidi.directed(bar.activeFilters > 0 ? qsTr("Clear") + " (" + bar.activeFilters + ")" : qsTr("Filters"))
                textFormat: Text.PlainText
                color: bar.activeFilters > 0 ? Theme.danger : Theme.textMuted
                font.pixelSize: Theme.fontSmall
                elide: Text.ElideRight
            }
        }
    }

    FilterDropdown {
        id: genre
        objectName: "genreFilter"
        label: qsTr("Genre")
        choices: bar.grid.genreChoices()
        value: VodController.selectedGenre
        onChosen: (choice) => VodController.selectedGenre = choice
    }

    FilterDropdown {
        id: year
        objectName: "yearFilter"
        label: qsTr("Year")
        choices: bar.grid.yearChoices()
        value: VodController.selectedYear
        onChosen: (choice) => VodController.selectedYear = choice
    }

    FilterDropdown {
        id: rating
        objectName: "ratingFilter"
        label: "⭐ " + qsTr("Rating")
        choices: bar.ratingChoices
        value: VodController.minRating > 0 ? "⭐ " + VodController.minRating.toFixed(1) + "+" : ""
        onChosen: (choice) => VodController.minRating = bar.ratingOf(choice)
    }
}
