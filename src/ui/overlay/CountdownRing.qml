import QtQuick
import QtQuick.Shapes

// The countdown: a faint full circle, the time left as an arc from the top running clockwise,
// and the time in the middle.
Item {
    id: ring
    objectName: "ring"

    property real progress: 0
    property string time
    property string label
    property real diameter: 240
    property real timeSize: 68

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Shape {
        anchors.fill: parent
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeColor: Qt.rgba(1, 1, 1, 0.28)
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            PathAngleArc {
                centerX: ring.diameter / 2
                centerY: ring.diameter / 2
                radiusX: ring.diameter / 2 - 1.5
                radiusY: radiusX
                startAngle: 0
                sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: ring.progress > 0 ? "white" : "transparent"
            strokeWidth: 3
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.diameter / 2
                centerY: ring.diameter / 2
                radiusX: ring.diameter / 2 - 1.5
                radiusY: radiusX
                startAngle: -90
                sweepAngle: 360 * Math.max(0, Math.min(1, ring.progress))
            }
        }
    }

    Text {
        anchors.centerIn: parent
        text: ring.time
        color: "white"
        font.pixelSize: ring.timeSize
        font.weight: Font.Medium
    }
}
