import QtQuick
import Zelto.Core

// One glyph of the icon font, e.g. Icon { codePoint: Glyphs.update; size: 20; color: Theme.selection }.
Text {
    /** The glyph's code point; Glyphs names them. 0 shows nothing. */
    property int codePoint
    property real size: 24

    text: codePoint > 0 ? String.fromCodePoint(codePoint) : ""
    textFormat: Text.PlainText
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    color: Theme.text
}
