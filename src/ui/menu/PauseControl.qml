pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import Kovani.Common
import Kovani.Menu

// "Resume" while paused; otherwise a pull-down with the four pause lengths.
Item {
    id: control

    required property MenuPanelStatus status
    required property MenuPanel panel

    implicitWidth: status.paused ? resume.implicitWidth : pause.implicitWidth
    implicitHeight: 24

    PanelButton {
        id: resume
        objectName: "resume"
        visible: control.status.paused
        text: control.status.resumeTitle
        onClicked: control.panel.resume()
    }

    PanelButton {
        id: pause
        objectName: "pause"
        visible: !control.status.paused
        bordered: false
        symbol: "pause.fill"
        text: control.status.pauseTitle
        onClicked: menu.open()
        Accessible.role: Accessible.ButtonMenu

        Basic.Popup {
            id: menu
            y: pause.height + 4
            x: pause.width - width
            padding: 4
            modal: false
            focus: true
            background: Rectangle {
                radius: 8
                color: Appearance.group
                border.width: 1
                border.color: Appearance.separator
            }
            contentItem: Column {
                Repeater {
                    model: control.status.pauseEntries
                    delegate: Basic.ItemDelegate {
                        id: entry
                        required property pauseEntry modelData
                        width: 132
                        height: 26
                        text: modelData.title
                        Accessible.name: modelData.title
                        background: Rectangle {
                            radius: 5
                            color: entry.hovered ? Appearance.accent : "transparent"
                        }
                        contentItem: Text {
                            text: entry.text
                            leftPadding: 6
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: TextStyle.body
                            color: entry.hovered ? "white" : Appearance.text
                        }
                        onClicked: {
                            menu.close()
                            control.panel.pause(modelData.minutes)
                        }
                    }
                }
            }
        }
    }
}
