import QtQuick
import Kovani.Overlay

// The countdown: a faint full circle, the time left as an arc from the top running clockwise,
// and the time in the middle.
Item {
    id: ring
    objectName: "ring"

    property real progress: 0
    property string time
    property string label
    property real diameter: 240
    property int timeSize: 68

    implicitWidth: diameter
    implicitHeight: diameter
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    CountdownArc {
        anchors.fill: parent
        progress: ring.progress
        lineWidth: 3
        alongWith: Qt.rect(time.x, time.y, time.width, time.height)
    }

    CountdownTime {
        id: time
        anchors.centerIn: parent
        text: ring.time
        pixelSize: ring.timeSize
    }
}
