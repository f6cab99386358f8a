import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// A small text field for typing a value; typed text is handed on when editing ends.
Basic.TextField {
    id: input

    signal submitted(string typed)

    implicitHeight: 22
    leftPadding: 6
    rightPadding: 6
    topPadding: 0
    bottomPadding: 0
    selectByMouse: true
    placeholderText: ""
    font.pixelSize: TextStyle.body
    color: Appearance.text
    selectionColor: Appearance.accent
    selectedTextColor: "white"
    verticalAlignment: TextInput.AlignVCenter
    onEditingFinished: submitted(text)

    background: Rectangle {
        radius: 5
        color: Appearance.control
        border.width: input.activeFocus ? 2 : 1
        border.color: input.activeFocus ? Appearance.accent : Appearance.controlBorder
    }
}
