import QtQuick
import Kovani.Common
import Kovani.Menu

// A small tooltip drawn inside the panel above the item it explains.
Rectangle {
    id: tip

    property alias text: label.text

    width: label.implicitWidth + 12
    height: label.implicitHeight + 6
    radius: 4
    x: (parent.width - width) / 2
    y: -height - 4
    color: Appearance.group
    border.width: 1
    border.color: Appearance.separator
    z: 10

    Text {
        id: label
        anchors.centerIn: parent
        font.pixelSize: TextStyle.caption
        color: Appearance.text
    }
}
