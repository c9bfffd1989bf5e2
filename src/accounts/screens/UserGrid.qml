import QtQuick
import Zelto.Core

/*
    The accounts as cards in columns that follow the width: 6 from 1200, 4 from 800, 3 from 600,
    else 2; 24 around the grid and between the cards, each card 0.85 as wide as high.
*/
GridView {
    id: grid

    readonly property int gap: 24
    readonly property int columns: columnsFor(width)

    function columnsFor(available: real): int {
        if (available >= 1200)
            return 6
        if (available >= 800)
            return 4
        if (available >= 600)
            return 3
        return 2
    }

    // Each cell carries half a gap on every side; the margins make up the other half at the edges.
    leftMargin: gap / 2
    rightMargin: gap / 2
    topMargin: gap / 2
    bottomMargin: gap / 2
    cellWidth: Math.floor((width - gap) / columns)
    cellHeight: (cellWidth - gap) / 0.85 + gap
    clip: true
    keyNavigationEnabled: false
    focus: true
}
