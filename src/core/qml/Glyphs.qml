pragma Singleton
import QtQuick

// Code points of the icon font by the font's own glyph names ("play-circle" is playCircle), so a
// screen names the icon it means; a test checks each against the font's stylesheet.
QtObject {
    readonly property int alertCircle: 0xF0028
    readonly property int backspace: 0xF006E
    readonly property int filmstripBoxMultiple: 0xF0D18
    readonly property int home: 0xF02DC
    readonly property int movieOpen: 0xF0FCE
    readonly property int playCircle: 0xF040C
    readonly property int televisionClassic: 0xF07F4
    readonly property int update: 0xF06B0
}
