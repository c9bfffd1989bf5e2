pragma Singleton
import QtQuick
import Zelto.Core

// How a remote leaves a text area: Up on its first line, Down on its last line, Tab and Shift+Tab
// move the focus to the previous or next control of the scope; every other key stays with the text.
QtObject {
    /** Moves the focus out of @p area within @p scope when @p event leaves it there; true when it did. */
    function leave(area, scope, event) {
        switch (event.key) {
        case Qt.Key_Tab:
            return SpatialNavigation.moveInOrder(scope, true)
        case Qt.Key_Backtab:
            return SpatialNavigation.moveInOrder(scope, false)
        case Qt.Key_Up:
            return onFirstLine(area) && SpatialNavigation.moveInOrder(scope, false)
        case Qt.Key_Down:
            return onLastLine(area) && SpatialNavigation.moveInOrder(scope, true)
        }
        return false
    }

    function onFirstLine(area) {
        return area.positionToRectangle(area.cursorPosition).y <= area.positionToRectangle(0).y
    }

    function onLastLine(area) {
        return area.positionToRectangle(area.cursorPosition).y >= area.positionToRectangle(area.length).y
    }
}
