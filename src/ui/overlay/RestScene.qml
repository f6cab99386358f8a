import QtQuick
import Kovani.Common
import Kovani.Overlay

// One reminder's column in the combined layout: prompt, its own time left, instruction and
// actions, at most 320 wide. The time changes every second and so casts no shadow; the texts
// around it do.
Column {
    id: scene

    required property RestOverlayStatus overlay
    required property KindStatus rest

    width: Math.min(320, Math.ceil(Math.max(prompt.implicitWidth, instruction.implicitWidth,
                                            actions.implicitWidth)))
    spacing: 14

    RestShadow {
        width: scene.width
        height: prompt.implicitHeight
        key: scene.rest.restLine + "|" + scene.width

        Text {
            id: prompt
            objectName: "restLine"
            width: scene.width
            text: scene.rest.restLine
            color: "white"
            font.pixelSize: 28
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
    CountdownTime {
        objectName: "sceneTime"
        anchors.horizontalCenter: parent.horizontalCenter
        text: scene.rest.clockText
        pixelSize: 22
        Accessible.role: Accessible.StaticText
        Accessible.name: scene.rest.clockText
    }
    RestShadow {
        width: scene.width
        height: lower.implicitHeight
        key: scene.rest.instruction + "|" + actions.key + "|" + scene.width

        Column {
            id: lower
            width: scene.width
            spacing: 22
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
}
