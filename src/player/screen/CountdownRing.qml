import QtQuick
import QtQuick.Shapes
import Zelto.Core

// A countdown ring: a faint full track and, from the top clockwise, an arc over progress (1 to 0).
Shape {
    id: ring

    property real progress: 1
    property color color: Theme.playerBlue

    readonly property real radius: width / 2 - 4

    antialiasing: true

    ShapePath {
        strokeColor: Theme.whiteAt(0.1)
        strokeWidth: 4
        fillColor: "transparent"
        PathAngleArc {
            centerX: ring.width / 2; centerY: ring.height / 2
            radiusX: ring.radius; radiusY: ring.radius
            startAngle: 0; sweepAngle: 360
        }
    }

    ShapePath {
        strokeColor: ring.color
        strokeWidth: 4
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        PathAngleArc {
            centerX: ring.width / 2; centerY: ring.height / 2
            radiusX: ring.radius; radiusY: ring.radius
            startAngle: -90; sweepAngle: 360 * Math.max(0, Math.min(1, ring.progress))
        }
    }
}
