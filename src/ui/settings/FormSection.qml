import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// One group of the settings form: an optional header, the rows on a rounded panel, and an
// optional footer in the caption style.
ColumnLayout {
    id: section

    property string header
    property string footer
    default property alias rows: body.data

    spacing: 6

    Text {
        Layout.leftMargin: 12
        visible: section.header !== ""
        text: section.header
        font.pixelSize: TextStyle.body
        font.weight: Font.DemiBold
        color: Appearance.text
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight
        radius: 10
        color: Appearance.group
        border.width: 1
        border.color: Appearance.separator

        Column {
            id: body
            width: parent.width
        }
    }

    Text {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        visible: section.footer !== ""
        text: section.footer
        wrapMode: Text.Wrap
        font.pixelSize: TextStyle.caption
        color: Appearance.secondaryText
    }
}
