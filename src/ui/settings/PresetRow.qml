import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// A preset as a row that takes clicks anywhere: its name and summary, and a check mark while
// the settings are that preset.
Basic.AbstractButton {
    id: row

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

    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            id: column
            Layout.fillWidth: true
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
            objectName: "checkmark"
            visible: row.chosen
            name: "checkmark"
            size: 16
            color: Appearance.systemAccent
        }
    }
}
