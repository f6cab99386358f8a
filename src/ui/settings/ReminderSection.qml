import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// One reminder's section: its switch, interval and rest, and a preview of its rest.
FormSection {
    id: section

    property alias model: status.model
    property alias kind: status.kind

    header: status.header
    footer: status.footer

    ReminderSectionStatus {
        id: status
    }

    SwitchRow {
        objectName: section.objectName + "Enabled"
        title: status.switchTitle
        tint: status.accent
        checked: status.reminder?.enabled ?? false
        onToggled: on => status.reminder.enabled = on
    }
    NumberRow {
        objectName: section.objectName + "Interval"
        enabled: status.reminder?.enabled ?? false
        title: status.intervalTitle
        unit: status.intervalUnit
        value: status.reminder?.intervalMinutes ?? 0
        minimum: status.intervalMinimum
        maximum: status.intervalMaximum
        onSubmitted: value => status.reminder.intervalMinutes = value
    }
    NumberRow {
        objectName: section.objectName + "Rest"
        enabled: status.reminder?.enabled ?? false
        title: status.restTitle
        unit: status.restUnit
        value: status.reminder?.restSeconds ?? 0
        minimum: status.restMinimum
        maximum: status.restMaximum
        onSubmitted: value => status.reminder.restSeconds = value
    }
    FormRow {
        Item {
            Layout.fillWidth: true
        }
        PanelButton {
            objectName: section.objectName + "Preview"
            text: status.previewTitle
            tint: Appearance.accent
            enabled: status.previewEnabled
            onClicked: status.preview()
        }
    }
}
