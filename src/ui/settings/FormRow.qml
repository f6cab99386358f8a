import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// A row of a form section, laid out left to right, with a hairline above it unless it is the
// section's first row or belongs to the row above it.
Item {
    id: row

    default property alias content: line.data
    property bool separated: true
    property int padding: 8

    width: parent ? parent.width : 0
    implicitHeight: Math.max(separated ? 38 : 0, line.implicitHeight + 2 * padding)
    opacity: enabled ? 1 : Appearance.disabledOpacity

    Rectangle {
        x: 12
        width: parent.width - 12
        height: 1
        color: Appearance.separator
        visible: row.separated && !row.Positioner.isFirstItem
    }

    RowLayout {
        id: line
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }
}
