import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// A preset as a row that takes clicks anywhere: its name and summary, and a check mark while
// the settings are that preset.
Basic.AbstractButton {
    id: row

    FocusRing {
        control: row
        controlRadius: 10
    }

    property string summary
    property bool chosen

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight + 16
    leftPadding: 12
    rightPadding: 12
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.description: summary
    Accessible.checked: chosen

    background: Rectangle {
        color: row.down ? Appearance.separator
                        : row.hovered ? Qt.rgba(Appearance.separator.r, Appearance.separator.g,
                                                Appearance.separator.b,
                                                Appearance.separator.a / 2)
                                      : "transparent"
        radius: 10

        Rectangle {
            x: 12
            width: parent.width - 12
            height: 1
            color: Appearance.separator
            visible: !row.Positioner.isFirstItem
        }
    }

    contentItem: Item {
        implicitHeight: column.implicitHeight
        Column {
            id: column
            anchors.left: parent.left
            anchors.right: mark.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                text: row.text
                font.pixelSize: TextStyle.body
                color: Appearance.text
            }
            Text {
                text: row.summary
                font.pixelSize: TextStyle.caption
                color: Appearance.secondaryText
            }
        }
        Symbol {
            id: mark
            objectName: "checkmark"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: row.chosen
            name: "checkmark"
            size: 16
            color: Appearance.accent
        }
    }
}
