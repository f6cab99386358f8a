import QtQuick
import QtQuick.Templates as T
import Kovani.Common

// The ring around a control that has the keyboard's focus, in the skin's accent. It shows only
// when the focus came from the keyboard (Tab), never after a click.
Rectangle {
    required property T.Control control
    property real controlRadius: 6

    anchors.fill: parent
    anchors.margins: -3
    radius: controlRadius + 3
    color: "transparent"
    border.width: 2
    border.color: Appearance.ring
    visible: control.visualFocus
}
