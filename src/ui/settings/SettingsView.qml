import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Kovani.Backgrounds
import Kovani.Common
import Kovani.Settings

// The settings window: the tab bar and the three pages. Its title is set from C++, which
// follows the language.
Window {
    id: window

    required property AppModel model
    required property UpdateCenter updates
    required property Backgrounds backgrounds
    required property RestHistory history

    width: 680
    height: 760
    minimumWidth: 560
    minimumHeight: 640
    color: Appearance.window

    SettingsViewStatus {
        id: view
        model: window.model
    }

    // As other windows on this desktop: Escape and Ctrl+W close it.
    Shortcut {
        sequences: ["Escape", "Ctrl+W"]
        onActivated: window.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SettingsTabBar {
            objectName: "tabBar"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            Layout.bottomMargin: 8
            tabs: view.tabs
            current: view.tab
            onChosen: index => view.tab = index
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Appearance.separator
        }

        StackLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: view.tab

            ReminderPage {
                objectName: "remindersPage"
                model: window.model
            }

            // Qt 6.4's Loader cannot make a component bound to this file, so the pages reach its
            // ids unbound, which qmllint 6.4 reports though they resolve.
            // qmllint disable unqualified
            // Made on the first visit of its tab, so the catalog's pictures load only when wanted.
            Loader {
                objectName: "backgroundPage"
                active: false
                onVisibleChanged: if (visible)
                                      active = true
                sourceComponent: WallpaperSettingsSection {
                    model: window.model
                    backgrounds: window.backgrounds
                }
            }

            Loader {
                objectName: "historyPage"
                active: false
                onVisibleChanged: if (visible)
                                      active = true
                sourceComponent: HistoryPage {
                    model: window.model
                    history: window.history
                }
            }

            // Built afresh for every visit of its tab and every change of language.
            Loader {
                id: about
                objectName: "aboutPage"
                active: false
                sourceComponent: AboutPage {
                    model: window.model
                    updates: window.updates
                }
            }
            // qmllint enable unqualified
        }
    }

    Connections {
        target: view
        function onAboutEntryChanged() {
            about.active = false
            about.active = true
        }
    }
}
