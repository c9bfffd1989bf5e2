pragma Singleton
import QtQuick

// The icon font's code points the radio page uses.
QtObject {
    readonly property int radio: 0xF0439
    readonly property int heart: 0xF02D1
    readonly property int heartOutline: 0xF02D5
    readonly property int play: 0xF040A
    readonly property int stop: 0xF04DB
    readonly property int pause: 0xF03E4
    readonly property int trendingUp: 0xF0535
    readonly property int earth: 0xF01E7
    readonly property int mapMarker: 0xF034E
    readonly property int magnify: 0xF0349
    readonly property int plus: 0xF0415
    readonly property int remove: 0xF01B4
    readonly property int arrowBack: 0xF004D
    readonly property int menu: 0xF035C
    readonly property int alert: 0xF0028
}
