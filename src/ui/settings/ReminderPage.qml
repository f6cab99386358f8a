pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// The reminder page: a scrolling form of seven sections, each control bound to the model.
Flickable {
    id: page

    required property AppModel model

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

    GeneralSectionStatus {
        id: general
        model: page.model
    }
    OptionsSectionStatus {
        id: options
        model: page.model
    }
    PresetSectionStatus {
        id: presets
        model: page.model
    }
    ShortcutRowStatus {
        id: shortcut
        model: page.model
    }
    ActivitySectionStatus {
        id: activity
        model: page.model
    }

    ColumnLayout {
        id: form
        x: Math.round((page.width - width) / 2)
        y: 20
        width: Math.min(page.width - 56, 600)
        spacing: 20

        FormSection {
            PickerRow {
                objectName: "language"
                title: general.languageTitle
                options: general.languageOptions
                current: general.languageIndex
                onChosen: index => general.languageIndex = index
            }
            PickerRow {
                objectName: "theme"
                title: general.themeTitle
                options: general.themeOptions
                current: general.themeIndex
                onChosen: index => general.themeIndex = index
            }
            FormRow {
                RowTitle {
                    text: general.skinTitle
                }
                SkinSwatches {
                    skins: general.skins
                    onChosen: index => general.chooseSkin(index)
                }
            }
        }

        FormSection {
            FormRow {
                padding: 12
                Text {
                    objectName: "explanation"
                    Layout.fillWidth: true
                    text: general.explanation
                    wrapMode: Text.Wrap
                    font.pixelSize: TextStyle.callout
                    lineHeight: 1.15
                    color: Appearance.secondaryText
                }
            }
            ShortcutRow {
                objectName: "restShortcut"
                status: shortcut
            }
            NoteRow {
                objectName: "restShortcutNote"
                text: shortcut.note
            }
        }

        ReminderSection {
            objectName: "eyes"
            model: page.model
            kind: KindStatus.Eyes
        }

        ReminderSection {
            objectName: "stand"
            model: page.model
            kind: KindStatus.Stand
        }

        FormSection {
            header: options.header
            footer: options.footer

            SwitchRow {
                objectName: "penalty"
                title: options.penaltyTitle
                checked: page.model.penaltyEnabled
                onToggled: on => page.model.penaltyEnabled = on
            }
            NoteRow {
                objectName: "penaltyNote"
                text: options.penaltyNote
            }
            SwitchRow {
                objectName: "sound"
                title: options.soundTitle
                checked: page.model.soundEnabled
                onToggled: on => page.model.soundEnabled = on
            }
            SwitchRow {
                objectName: "quiet"
                title: options.quietTitle
                checked: page.model.quietEnabled
                onToggled: on => page.model.quietEnabled = on
            }
            TimeRow {
                objectName: "quietStart"
                visible: page.model.quietEnabled
                title: options.quietStartTitle
                minutes: page.model.quietStartMinutes
                onSubmitted: minutes => page.model.quietStartMinutes = minutes
            }
            TimeRow {
                objectName: "quietEnd"
                visible: page.model.quietEnabled
                title: options.quietEndTitle
                minutes: page.model.quietEndMinutes
                onSubmitted: minutes => page.model.quietEndMinutes = minutes
            }
            NoteRow {
                objectName: "sameTimesNote"
                text: options.sameTimesNote
            }
            SwitchRow {
                objectName: "login"
                title: options.loginTitle
                checked: options.loginOn
                onToggled: on => options.setLaunchAtLogin(on)
            }
            NoteRow {
                objectName: "loginMessage"
                text: options.loginMessage
            }
            NoteRow {
                objectName: "notificationsNote"
                text: options.notificationsNote
            }
        }

        FormSection {
            objectName: "activity"
            header: activity.header
            footer: activity.footer

            SwitchRow {
                objectName: "away"
                enabled: activity.away.available
                title: activity.away.title
                checked: activity.away.on
                onToggled: on => activity.setAwayOn(on)
            }
            NoteRow {
                objectName: "awayNote"
                text: activity.away.note
            }
            FormRow {
                RowTitle {
                    text: activity.waitTitle
                    color: Appearance.secondaryText
                }
            }
            Repeater {
                model: activity.waits
                delegate: Column {
                    id: choice
                    required property activityChoice modelData
                    required property int index
                    width: parent ? parent.width : 0

                    SwitchRow {
                        objectName: "wait" + choice.index
                        separated: false
                        enabled: choice.modelData.available
                        title: choice.modelData.title
                        checked: choice.modelData.on
                        onToggled: on => activity.setWaitOn(choice.index, on)
                    }
                    NoteRow {
                        objectName: "waitNote" + choice.index
                        text: choice.modelData.note
                    }
                }
            }
        }

        FormSection {
            header: presets.header
            footer: presets.footer

            Repeater {
                model: presets.presets
                delegate: PresetRow {
                    required property presetChoice modelData
                    required property int index
                    objectName: "preset" + index
                    text: modelData.title
                    summary: modelData.summary
                    chosen: modelData.chosen
                    onClicked: presets.choose(index)
                }
            }
        }
    }
}
