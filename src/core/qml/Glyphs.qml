pragma Singleton
import QtQuick

// Code points of the icon font by the font's own glyph names ("play-circle" is playCircle), so a
// screen names the icon it means; a test checks each against the font's stylesheet.
QtObject {
    readonly property int account: 0xF0004
    readonly property int accountPlus: 0xF0014
    readonly property int alertCircle: 0xF0028
    readonly property int arrowLeft: 0xF004D
    readonly property int backspace: 0xF006E
    readonly property int cast: 0xF0118
    readonly property int castConnected: 0xF0119
    readonly property int cellphoneLink: 0xF0121
    readonly property int check: 0xF012C
    readonly property int chevronDown: 0xF0140
    readonly property int chevronUp: 0xF0143
    readonly property int close: 0xF0156
    readonly property int cog: 0xF0493
    readonly property int download: 0xF01DA
    readonly property int eye: 0xF0208
    readonly property int eyeOff: 0xF0209
    readonly property int fastForward: 0xF0211
    readonly property int filmstripBoxMultiple: 0xF0D18
    readonly property int fingerprint: 0xF0237
    readonly property int folderOpen: 0xF0770
    readonly property int fullscreen: 0xF0293
    readonly property int fullscreenExit: 0xF0294
    readonly property int highDefinition: 0xF07CF
    readonly property int home: 0xF02DC
    readonly property int movieOpen: 0xF0FCE
    readonly property int musicNote: 0xF0387
    readonly property int pause: 0xF03E4
    readonly property int pencil: 0xF03EB
    readonly property int pictureInPictureBottomRight: 0xF0E57
    readonly property int play: 0xF040A
    readonly property int playCircle: 0xF040C
    readonly property int playSpeed: 0xF08FF
    readonly property int playlistPlay: 0xF0411
    readonly property int radio: 0xF0439
    readonly property int record: 0xF044A
    readonly property int rewind: 0xF045F
    readonly property int robot: 0xF06A9
    readonly property int skipNext: 0xF04AD
    readonly property int skipPrevious: 0xF04AE
    readonly property int subtitles: 0xF0A16
    readonly property int sync: 0xF04E6
    readonly property int televisionClassic: 0xF07F4
    readonly property int televisionPlay: 0xF0ECF
    readonly property int trashCan: 0xF0A79
    readonly property int update: 0xF06B0
    readonly property int video: 0xF0567
    readonly property int volumeHigh: 0xF057E
    readonly property int volumeOff: 0xF0581
}
