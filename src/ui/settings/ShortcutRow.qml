import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// The rest shortcut: its chord on a key-cap button that records a new one when clicked.
FormRow {
    id: row

    required property ShortcutRowStatus status

    RowTitle {
        text: row.status.title
    }
    Rectangle {
        id: cap
        objectName: row.objectName + "Chord"
        implicitWidth: Math.max(96, chord.implicitWidth + 20)
        implicitHeight: 24
        radius: 6
        color: row.status.recording ? Appearance.accent : Appearance.control
        border.width: 1
        border.color: row.status.recording ? Appearance.accent : Appearance.controlBorder
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: row.status.title + ": " + chord.text

        Text {
            id: chord
            anchors.centerIn: parent
            text: row.status.chordText
            font.pixelSize: TextStyle.body
            color: row.status.recording ? "white" : Appearance.text
        }
        TapHandler {
            onTapped: {
                cap.forceActiveFocus()
                row.status.startRecording()
            }
        }
        Keys.onPressed: event => {
            if (row.status.recording) {
                event.accepted = row.status.press(event.key, event.modifiers)
            } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return) {
                row.status.startRecording()
                event.accepted = true
            }
        }
        // Shortcuts of the window (Tab, Escape) must not act first while a chord is pressed.
        Keys.onShortcutOverride: event => event.accepted = row.status.recording
        onActiveFocusChanged: if (!activeFocus) row.status.stopRecording()
    }
}
