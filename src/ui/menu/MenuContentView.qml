import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kovani.Common
import Kovani.Menu

// The panel that opens from the tray icon: header with the pause control, one card per
// reminder, and the footer.
Window {
    id: window

    required property AppModel model
    // Set by the application while the window is up; a hidden window follows no tick.
    property bool live: false
    required property MenuPanel panel
    required property UpdateCenter updates
    required property RestHistory history

    title: status.productName
    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    // The size the content asks for; where the platform holds the window to a fixed size, the
    // application applies it.
    readonly property int contentHeight: content.implicitHeight + 28
    width: 332
    height: contentHeight
    color: Appearance.window

    MenuPanelStatus {
        id: status
        model: window.model
        updates: window.updates
        history: window.history
        live: window.live
        withNoTrayNote: window.panel.noTrayNote
    }

    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.width: 1
        border.color: Appearance.separator
    }

    Item {
        anchors.fill: parent
        focus: true
        Keys.onEscapePressed: window.panel.hide()

        ColumnLayout {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            Text {
                objectName: "noTrayNote"
                Layout.fillWidth: true
                visible: status.noTrayNote !== ""
                text: status.noTrayNote
                wrapMode: Text.Wrap
                font.pixelSize: TextStyle.caption
                color: Appearance.secondaryText
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        text: status.productName
                        font.pixelSize: TextStyle.headline
                        font.weight: Font.DemiBold
                        color: Appearance.text
                    }
                    Text {
                        objectName: "headerSubtitle"
                        Layout.fillWidth: true
                        text: status.headerSubtitle
                        font.pixelSize: TextStyle.caption
                        color: Appearance.secondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "todayLine"
                        Layout.fillWidth: true
                        visible: status.todayLine !== ""
                        text: status.todayLine
                        font.pixelSize: TextStyle.caption
                        color: Appearance.tertiaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                Item { Layout.minimumWidth: 8; Layout.fillWidth: true }
                PauseControl {
                    status: status
                    panel: window.panel
                }
            }

            ReminderCard {
                Layout.fillWidth: true
                model: window.model
                kind: KindStatus.Eyes
                live: window.live
            }
            ReminderCard {
                Layout.fillWidth: true
                model: window.model
                kind: KindStatus.Stand
                live: window.live
            }

            PanelButton {
                objectName: "releaseEntry"
                visible: status.releaseEntry !== ""
                text: status.releaseEntry
                onClicked: status.openRelease()
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Appearance.separator
            }

            RowLayout {
                Layout.fillWidth: true
                PanelButton {
                    text: status.settingsTitle
                    onClicked: window.panel.openSettings()
                }
                Item { Layout.fillWidth: true }
                Text {
                    id: hint
                    text: status.hint
                    font.pixelSize: TextStyle.caption
                    color: Appearance.tertiaryText
                    HoverHandler { id: hintHover }
                    DesktopToolTip {
                        visible: hintHover.hovered
                        text: status.hintTooltip
                    }
                }
                Item { Layout.fillWidth: true }
                PanelButton {
                    text: status.quitTitle
                    bordered: false
                    onClicked: window.panel.quit()
                }
            }
        }
    }
}
