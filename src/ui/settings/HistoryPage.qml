pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Dialogs
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// The history page: this week a column per day, the week against the last, today's rests, and
// clearing and exporting the record.
Flickable {
    id: page

    required property AppModel model
    required property RestHistory history

    contentWidth: width
    contentHeight: form.implicitHeight + 48
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Basic.ScrollBar.vertical: Basic.ScrollBar {
        policy: page.contentHeight > page.height ? Basic.ScrollBar.AlwaysOn
                                                 : Basic.ScrollBar.AlwaysOff
        contentItem: Rectangle {
            implicitWidth: 6
            radius: 3
            color: Appearance.tertiaryText
        }
    }

    HistoryPageStatus {
        id: status
        objectName: "historyStatus"
        model: page.model
        history: page.history
        live: page.visible
    }

    ColumnLayout {
        id: form
        x: Math.round((page.width - width) / 2)
        y: 20
        width: Math.min(page.width - 56, 600)
        spacing: 20

        FormSection {
            header: status.weekHeader

            FormRow {
                padding: 14
                WeekChart {
                    objectName: "weekChart"
                    Layout.fillWidth: true
                    days: status.days
                    scale: status.dayScale
                    eyesAccent: status.eyesAccent
                    standAccent: status.standAccent
                }
            }
            FormRow {
                separated: false
                padding: 4
                ChartLegend {
                    Layout.fillWidth: true
                    status: status
                }
            }
            FormRow {
                RowTitle {
                    objectName: "weekTotals"
                    text: status.weekTotals
                }
                Text {
                    objectName: "comparison"
                    text: status.comparison
                    font.pixelSize: TextStyle.body
                    color: Appearance.secondaryText
                }
            }
            NoteRow {
                objectName: "lastWeek"
                text: status.lastWeek
            }
            FormRow {
                Symbol {
                    name: "checkmark.circle.fill"
                    size: 14
                    color: Appearance.readable(status.eyesAccent)
                }
                RowTitle {
                    objectName: "streak"
                    text: status.streak
                }
            }
        }

        FormSection {
            header: status.todayHeader

            FormRow {
                RowTitle {
                    objectName: "restTime"
                    text: status.restTime
                }
            }
            Repeater {
                model: status.todayRests
                delegate: FormRow {
                    id: rest
                    required property historyRestRow modelData
                    objectName: "todayRest"
                    Text {
                        text: rest.modelData.time
                        font.pixelSize: TextStyle.body
                        color: Appearance.secondaryText
                    }
                    Rectangle {
                        readonly property color tone:
                            rest.modelData.kind === KindStatus.Eyes ? status.eyesAccent
                                                                    : status.standAccent
                        implicitWidth: 9
                        implicitHeight: 9
                        radius: 4.5
                        color: rest.modelData.taken ? tone : "transparent"
                        border.width: rest.modelData.taken ? 0 : 1.5
                        border.color: Appearance.readable(tone)
                    }
                    RowTitle {
                        text: rest.modelData.title
                    }
                    Text {
                        text: rest.modelData.ending
                        font.pixelSize: TextStyle.body
                        color: rest.modelData.dodged ? Appearance.text : Appearance.secondaryText
                    }
                    Text {
                        Layout.minimumWidth: 40
                        horizontalAlignment: Text.AlignRight
                        text: rest.modelData.length
                        font.pixelSize: TextStyle.body
                        color: Appearance.secondaryText
                    }
                }
            }
            NoteRow {
                objectName: "emptyNote"
                padding: 8
                text: status.emptyNote
            }
        }

        FormSection {
            footer: status.privacyNote

            FormRow {
                visible: !confirm.visible
                PanelButton {
                    objectName: "exportButton"
                    text: status.exportTitle
                    enabled: status.available
                    onClicked: chooser.open()
                }
                Item { Layout.fillWidth: true }
                PanelButton {
                    objectName: "clearButton"
                    text: status.clearTitle
                    tint: "#d0453c"
                    enabled: status.available
                    onClicked: confirm.visible = true
                }
            }
            FormRow {
                id: confirm
                objectName: "clearConfirm"
                visible: false
                RowTitle {
                    text: status.clearQuestion
                    wrapMode: Text.Wrap
                    elide: Text.ElideNone
                }
                PanelButton {
                    objectName: "clearCancel"
                    text: status.cancelTitle
                    onClicked: confirm.visible = false
                }
                PanelButton {
                    objectName: "clearConfirmButton"
                    text: status.confirmClearTitle
                    tint: "#d0453c"
                    onClicked: {
                        confirm.visible = false
                        status.clear()
                    }
                }
            }
            NoteRow {
                objectName: "exportNote"
                text: status.exportNote
            }
            NoteRow {
                objectName: "unavailableNote"
                text: status.unavailableNote
            }
        }
    }

    FileDialog {
        id: chooser
        objectName: "exportChooser"
        title: status.exportTitle
        fileMode: FileDialog.SaveFile
        nameFilters: ["CSV (*.csv)"]
        defaultSuffix: "csv"
        selectedFile: status.exportFile
        onAccepted: status.exportTo(selectedFile)
    }
}
