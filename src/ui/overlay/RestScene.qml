import QtQuick
import Kovani.Overlay

// One reminder's column in the combined layout: prompt, instruction and actions, at most 320
// wide, with its shadow.
RestShadow {
    id: scene

    required property QtObject overlay
    required property QtObject rest

    width: column.width
    height: column.implicitHeight
    key: rest.restLine + "|" + rest.instruction + "|" + actions.key

    Column {
        id: column
        width: Math.min(320, Math.max(prompt.implicitWidth, instruction.implicitWidth,
                                      actions.implicitWidth))
        spacing: 22

        Text {
            id: prompt
            objectName: "restLine"
            width: parent.width
            text: scene.rest.restLine
            color: "white"
            font.pixelSize: 28
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            id: instruction
            width: parent.width
            text: scene.rest.instruction
            color: Qt.rgba(1, 1, 1, 0.92)
            font.pixelSize: 16
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        RestActions {
            id: actions
            anchors.horizontalCenter: parent.horizontalCenter
            overlay: scene.overlay
            rest: scene.rest
        }
    }
}
