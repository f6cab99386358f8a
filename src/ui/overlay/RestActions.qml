import QtQuick
import Kovani.Overlay

// The finish button, the two postpone buttons and the penalty note of one reminder.
Column {
    id: actions

    required property QtObject rest
    // What the actions show, as one string: it changes only when they look different.
    readonly property string key: rest.finishTitle + "|" + rest.blocked + "|" + rest.canSnooze + "|"
                                  + rest.laterFiveTitle + "|" + rest.penaltyNote

    spacing: 12

    RestButton {
        objectName: "finish"
        anchors.horizontalCenter: parent.horizontalCenter
        prominent: true
        text: actions.rest.finishTitle
        enabled: !actions.rest.blocked
        onClicked: actions.rest.finish()
    }
    Row {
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
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, actions.width)
        visible: text !== ""
        text: actions.rest.penaltyNote
        color: Qt.rgba(1, 1, 1, 0.78)
        font.pixelSize: 11
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
}
