pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Settings

// The row of tabs at the top of the settings window: a symbol over each label.
Row {
    id: bar

    property list<settingsTab> tabs
    property int current: 0
    signal chosen(int index)

    spacing: 4

    Repeater {
        model: bar.tabs
        delegate: Basic.AbstractButton {
            id: tab

            FocusRing {
                control: tab
                controlRadius: 8
            }

            required property settingsTab modelData
            required property int index
            readonly property bool selected: index === bar.current

            objectName: "tab" + index
            // Sized for the bold label, so choosing a tab does not shift the others.
            implicitWidth: Math.max(76, boldLabel.advanceWidth + 24)
            implicitHeight: 50
            hoverEnabled: true
            text: modelData.title
            Accessible.role: Accessible.PageTab
            Accessible.name: text
            Accessible.selected: selected
            onClicked: bar.chosen(index)

            TextMetrics {
                id: boldLabel
                text: tab.text
                font.pixelSize: TextStyle.caption
                font.weight: Font.DemiBold
            }

            background: Rectangle {
                radius: 8
                color: tab.selected ? Appearance.separator
                                    : tab.hovered ? Qt.rgba(Appearance.separator.r,
                                                            Appearance.separator.g,
                                                            Appearance.separator.b,
                                                            Appearance.separator.a / 2)
                                                  : "transparent"
            }

            contentItem: Item {
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    Symbol {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tab.modelData.symbol
                        size: 20
                        color: tab.selected ? Appearance.ring : Appearance.secondaryText
                    }
                    Text {
                        id: label
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tab.text
                        font.pixelSize: TextStyle.caption
                        font.weight: tab.selected ? Font.DemiBold : Font.Normal
                        color: tab.selected ? Appearance.ring : Appearance.secondaryText
                    }
                }
            }
        }
    }
}
