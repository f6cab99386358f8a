import QtQuick
import QtQuick.Layouts
import Kovani.Common

// The label at the start of a form row; it takes the room the row's controls leave.
Text {
    Layout.fillWidth: true
    font.pixelSize: TextStyle.body
    color: Appearance.text
    elide: Text.ElideRight
}
