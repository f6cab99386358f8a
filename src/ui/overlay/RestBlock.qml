import QtQuick
import Kovani.Overlay

// One reminder resting: brand, prompt, ring, instruction and actions in a centred column.
RestShadow {
    id: block

    required property QtObject overlay
    required property QtObject rest

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: block.width
        spacing: 22

        Brand {
            anchors.horizontalCenter: parent.horizontalCenter
            text: block.overlay.brand
        }
        Text {
            objectName: "restLine"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, block.width)
            text: block.rest.restLine
            color: "white"
            font.pixelSize: 28
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
        }
        CountdownRing {
            anchors.horizontalCenter: parent.horizontalCenter
            progress: block.rest.progress
            time: block.rest.clockText
            label: block.overlay.clockLabel
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, block.width)
            text: block.rest.instruction
            color: Qt.rgba(1, 1, 1, 0.92)
            font.pixelSize: 16
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        RestActions {
            anchors.horizontalCenter: parent.horizontalCenter
            rest: block.rest
            width: Math.min(implicitWidth, block.width)
        }
    }
}
