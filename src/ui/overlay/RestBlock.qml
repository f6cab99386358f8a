import QtQuick
import Kovani.Common
import Kovani.Overlay

// One reminder resting: brand, prompt, ring, instruction and actions in a centred column.
Item {
    id: block

    required property RestOverlayStatus overlay
    required property KindStatus rest

    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: block.width
        spacing: 22

        RestShadow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: heading.width
            height: heading.implicitHeight
            key: block.overlay.brand + "|" + block.rest.restLine + "|" + block.width

            Column {
                id: heading
                width: Math.min(Math.max(brand.implicitWidth, prompt.implicitWidth), block.width)
                spacing: 22
                Brand {
                    id: brand
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: block.overlay.brand
                }
                Text {
                    id: prompt
                    objectName: "restLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, block.width)
                    text: block.rest.restLine
                    color: "white"
                    font.pixelSize: 28
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                }
            }
        }
        CountdownRing {
            anchors.horizontalCenter: parent.horizontalCenter
            progress: block.rest.progress
            time: block.rest.clockText
            label: block.overlay.clockLabel
        }
        RestShadow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: lower.width
            height: lower.implicitHeight
            key: block.rest.instruction + "|" + actions.key + "|" + block.width

            Column {
                id: lower
                width: Math.min(Math.max(instruction.implicitWidth, actions.implicitWidth), block.width)
                spacing: 22
                Text {
                    id: instruction
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, block.width)
                    text: block.rest.instruction
                    color: Qt.rgba(1, 1, 1, 0.92)
                    font.pixelSize: 16
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                }
                RestActions {
                    id: actions
                    anchors.horizontalCenter: parent.horizontalCenter
                    overlay: block.overlay
                    rest: block.rest
                    width: Math.min(implicitWidth, block.width)
                }
            }
        }
    }
}
