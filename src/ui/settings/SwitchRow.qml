import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// A titled on/off switch. The switch shows `checked` and asks for the other state through
// `toggled`; what it then shows is whatever `checked` says, which may be the old state.
FormRow {
    id: row

    property string title
    property bool checked
    property color tint: Appearance.accent
    signal toggled(bool on)

    RowTitle {
        text: row.title
    }
    ToggleSwitch {
        objectName: row.objectName + "Switch"
        text: row.title
        tint: row.tint
        checkable: false
        checked: row.checked
        onClicked: row.toggled(!checked)
    }
}
