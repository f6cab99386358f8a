import QtQuick
import Kovani.Common
import Kovani.Overlay

// The finish button, the two postpone buttons and the penalty note of one reminder.
Column {
    id: actions
    objectName: "actions"

    required property RestOverlayStatus overlay
    required property KindStatus rest
    readonly property bool shaking: shake.running
    // What the actions show, as one string: it changes only when they look different.
    readonly property string key: rest.finishTitle + "|" + rest.blocked + "|" + rest.canSnooze + "|"
                                  + rest.laterFiveTitle + "|" + rest.penaltyNote

    spacing: 12
    transform: Translate { id: nudge }

    // Escape that can postpone nothing shakes the buttons that would not give way, once.
    SequentialAnimation {
        id: shake
        NumberAnimation { target: nudge; property: "x"; to: -9; duration: 45; easing.type: Easing.OutQuad }
        NumberAnimation { target: nudge; property: "x"; to: 8; duration: 80; easing.type: Easing.InOutQuad }
        NumberAnimation { target: nudge; property: "x"; to: -5; duration: 70; easing.type: Easing.InOutQuad }
        NumberAnimation { target: nudge; property: "x"; to: 0; duration: 55; easing.type: Easing.InQuad }
    }
    Connections {
        target: actions.overlay
        function onEscapeRefused() { shake.restart() }
    }

    RestButton {
        objectName: "finish"
        anchors.horizontalCenter: parent.horizontalCenter
        prominent: true
        text: actions.rest.finishTitle
        enabled: !actions.rest.blocked
        onClicked: actions.rest.finish()
    }
    Row {
        id: laters
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        RestButton {
            objectName: "laterFive"
            text: actions.rest.laterFiveTitle
            enabled: actions.rest.canSnooze
            onClicked: actions.rest.later(5)
        }
        RestButton {
            objectName: "laterTen"
            text: actions.rest.laterTenTitle
            enabled: actions.rest.canSnooze
            onClicked: actions.rest.later(10)
        }
    }
    Text {
        objectName: "note"
        // As wide as the buttons at most, its lines balanced so that none holds a lone word.
        readonly property int lines: Math.ceil(implicitWidth / laters.width)
        anchors.horizontalCenter: parent.horizontalCenter
        width: lines <= 1 ? implicitWidth
                          : Math.min(laters.width, Math.ceil(implicitWidth / lines) + 24)
        visible: text !== ""
        text: actions.rest.penaltyNote
        color: Qt.rgba(1, 1, 1, 0.78)
        font.pixelSize: 11
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
