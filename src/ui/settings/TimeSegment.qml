import QtQuick
import Kovani.Common
import Kovani.Settings

// The hours or the minutes of a time picker: two digits to type over, stepped by the arrow
// keys and the wheel.
TextInput {
    id: segment

    signal submitted(string typed)
    signal stepped(int delta)

    width: 20
    horizontalAlignment: TextInput.AlignHCenter
    maximumLength: 2
    inputMethodHints: Qt.ImhDigitsOnly
    selectByMouse: true
    font.pixelSize: TextStyle.body
    color: Appearance.text
    selectionColor: Appearance.accent
    selectedTextColor: "white"
    onEditingFinished: submitted(text)
    onActiveFocusChanged: if (activeFocus) selectAll()
    Keys.onUpPressed: stepped(1)
    Keys.onDownPressed: stepped(-1)

    WheelHandler {
        onWheel: event => segment.stepped(event.angleDelta.y > 0 ? 1 : -1)
    }
}
