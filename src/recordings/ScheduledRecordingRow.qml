import QtQuick
import QtQuick.Controls
import Zelto.Core
import Zelto.Recordings

// One scheduled recording: status badge, channel, times, status label and a delete button.
TVFocusable {
    id: row

    /** A map of ScheduledRecordingsController.schedules. */
    required property var entry
    property alias deleteButton: deleteButton

    signal deleteRequested()

    readonly property int status: entry.status
    readonly property color statusColor: [Theme.textMuted, Theme.danger, Theme.selection, Theme.focus, Theme.focus][status] || Theme.textMuted
    readonly property int statusGlyph: [Glyphs.clockOutline, Glyphs.record, Glyphs.checkCircle, Glyphs.alertCircle,
                                         Glyphs.alertCircleOutline][status] || Glyphs.clockOutline
    readonly property string statusLabel: ["PENDING", "RECORDING", "FINISHED", "FAILED", "INTERRUPTED"][status] || ""
    readonly property string timesText: "📅 " + Qt.formatDateTime(entry.startTime, "yyyy-MM-dd")
                                        + "   🕒 " + Qt.formatDateTime(entry.startTime, "HH:mm")
                                        + " ➡️ " + Qt.formatDateTime(entry.endTime, "HH:mm")

    readonly property string reason: entry.reason || ""

    height: reason.length > 0 ? 96 : 76

    FocusGlow { anchors.fill: parent; radius: Theme.radius; shadows: FocusStyle.focusGlowShadows(row.hasFocus) }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.cardSurface
        border.width: FocusStyle.focusBorder(row.hasFocus).width
        border.color: FocusStyle.focusBorder(row.hasFocus).color
    }

    Rectangle {
        id: badge
        anchors.left: parent.left
        anchors.leftMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44; radius: 22
        color: Theme.withOpacity(row.statusColor, 0.2)
        Icon { anchors.centerIn: parent; codePoint: row.statusGlyph; size: 22; color: row.statusColor }
    }

    Column {
        anchors.left: badge.right
        anchors.leftMargin: Theme.spacing
        anchors.right: statusText.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.spacingTiny
        Text {
            objectName: "scheduleChannelName"
            width: parent.width
            text: Bidi.directed(row.entry.channelName)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.text
            font.bold: true
            font.pixelSize: Theme.fontSubtitle
        }
        Text {
            objectName: "scheduleTimes"
            width: parent.width
            text: Bidi.directed(row.timesText)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textMuted
            font.pixelSize: Theme.fontSmall
        }
        Text {
            objectName: "scheduleReason"
            width: parent.width
            visible: row.reason.length > 0
            text: Bidi.directed(row.reason)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: row.statusColor
            font.pixelSize: Theme.fontSmall
        }
    }

    Text {
        id: statusText
        objectName: "scheduleStatus"
        anchors.right: deleteButton.left
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        text: Bidi.directed(qsTr(row.statusLabel))
        textFormat: Text.PlainText
        color: row.statusColor
        font.bold: true
        font.pixelSize: Theme.fontSmall
    }

    RoundIconButton {
        id: deleteButton
        objectName: "scheduleDeleteButton"
        anchors.right: parent.right
        anchors.rightMargin: Theme.spacing
        anchors.verticalCenter: parent.verticalCenter
        codePoint: Glyphs.trashCan
        iconColor: Theme.danger
        onTapped: ScheduledRecordingsController.deleteSchedule(row.entry.id)
        KeyNavigation.left: row
    }

    onTapped: row.deleteRequested()
    KeyNavigation.right: deleteButton
}
