import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// A small note under the row it explains; it shows only while it has something to say.
FormRow {
    id: row

    property string text

    separated: false
    padding: 0
    visible: text !== ""
    implicitHeight: note.implicitHeight + 10

    Text {
        id: note
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        text: row.text
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: Appearance.secondaryText
    }
}
