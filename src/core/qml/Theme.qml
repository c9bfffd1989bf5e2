pragma Singleton
import QtQuick

// The look of every screen: colours, sizes and the icon font. No other QML file writes a colour.
// It imports nothing: a singleton that imported its own module would form a cycle with FocusStyle.
QtObject {
    // Colours with a meaning on every screen.
    /** Amber: the focused item. */
    readonly property color focus: "#F59E0B"
    /** Emerald: an item selected but not focused, success and the product's own marks. */
    readonly property color selection: "#10B981"
    /** Fill of the primary action buttons, drawn with textOnAccent text. */
    readonly property color accent: "#FFD740"
    readonly property color textOnAccent: "#000000"
    /** Blue drawn at half opacity on a focused item. */
    readonly property color focusFill: "#2196F3"
    /** The second amber, of warnings and the error fallback's icon. */
    readonly property color warning: "#FFC107"
    readonly property color danger: "#EF4444"
    /** The player's accents: the played part of the seek bar, the LIVE badge, a countdown's last seconds. */
    readonly property color playerRed: "#FF5252"
    readonly property color playerBlue: "#448AFF"
    /** Around and behind a video picture, and its shades. */
    readonly property color videoBackground: "#000000"
    readonly property color text: "#FFFFFF"
    /** Text on a white face, e.g. a focused button that turns white. */
    readonly property color textOnLight: "#000000"
    readonly property color textMuted: "#9AA3B2"
    /** The face of an action that cannot be used yet. */
    readonly property color disabled: "#555555"

    // The account screens: their night-blue ground, the cards and the mark of the account in use.
    readonly property color accountsBackground: "#0A0F1D"
    readonly property color cardSurface: "#141C2D"
    readonly property color cardSurfaceHot: "#1E273A"
    readonly property color currentAccount: "#4CAF50"
    readonly property color currentAccountText: "#A5D6A7"
    readonly property color infoBlue: "#448AFF"
    /** Behind a QR code, which scanners read as dark on light. */
    readonly property color qrSurface: "#FFFFFF"

    // The dashboard: its page and drawer, the user menu's surface and the unread badge.
    readonly property color dashboardBackground: "#121212"
    readonly property color userMenuSurface: "#1E293B"
    readonly property color badge: "#F44336"

    // Backgrounds, darkest first.
    readonly property color splashBackground: "#07080B"
    readonly property color windowBackground: "#0D0F14"
    readonly property color raisedSurface: "#15171D"
    readonly property color fallbackSurface: "#1A1C22"
    readonly property color dialogSurface: "#1E1E1E"
    readonly property color keypadSurface: "#222222"
    /** The snackbar of an information, a success, a warning and an error. */
    readonly property color snackbarSurface: "#323238"
    readonly property color snackbarSuccess: "#388E3C"
    readonly property color snackbarWarning: "#B26A00"
    readonly property color snackbarError: "#D32F2F"
    /** A brief notice of a mode just switched: black at 87 %. */
    readonly property color noticeSurface: "#DD000000"
    readonly property color toastSurface: "#1E293B"
    /** Dims the screen behind a modal dialog (black at 54 %). */
    readonly property color scrim: "#8A000000"
    /** The top navigation bar's shade, drawn at falling opacity. */
    readonly property color topBarShade: "#000000"
    /** The shade under the texts and badges drawn over posters, at falling opacity. */
    readonly property color posterShade: "#000000"

    /** White at the given opacity (0 to 1): the surfaces, borders and secondary texts. */
    function whiteAt(opacity: real): color {
        return Qt.rgba(1, 1, 1, opacity)
    }

    /** Black at the given opacity (0 to 1): the dark fills of input fields. */
    function blackAt(opacity: real): color {
        return Qt.rgba(0, 0, 0, opacity)
    }

    /** The colour @p base at the given opacity (0 to 1), whatever its own alpha was. */
    function withOpacity(base: color, opacity: real): color {
        return Qt.rgba(base.r, base.g, base.b, opacity)
    }

    // Spacing, radii and type sizes in logical pixels.
    readonly property int spacingTiny: 4
    readonly property int spacingSmall: 8
    readonly property int spacing: 12
    readonly property int spacingLarge: 20
    readonly property int margin: 24

    readonly property int radiusSmall: 8
    readonly property int radius: 12
    readonly property int radiusLarge: 16
    readonly property int radiusDialog: 20

    readonly property int fontCaption: 12
    readonly property int fontSmall: 13
    readonly property int fontBody: 14
    readonly property int fontSubtitle: 16
    readonly property int fontTitle: 18
    readonly property int fontHeading: 20
    readonly property int fontHeadline: 22
    readonly property int fontDisplay: 32

    // TV variants: a remote-driven TV changes pages at once. The application root sets tv.
    property bool tv: false
    readonly property int routeTransitionMs: tv ? 0 : 300
    readonly property int focusAnimationMs: 150

    /** The icon font, loaded once for every screen; Icon draws its glyphs. */
    readonly property string iconFontFamily: iconFontLoader.name
    readonly property FontLoader iconFontLoader: FontLoader {
        source: "qrc:/Zelto/Core/fonts/materialdesignicons-webfont.ttf"
        onStatusChanged: if (status === FontLoader.Error) console.warn("[Theme] the icon font did not load")
    }
}
