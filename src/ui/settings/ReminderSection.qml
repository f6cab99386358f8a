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
        checked: status.enabled
        onToggled: on => status.enabled = on
    }
    NumberRow {
        objectName: section.objectName + "Interval"
        enabled: status.enabled
        title: status.intervalTitle
        unit: status.intervalUnit
        value: status.intervalMinutes
        minimum: status.intervalMinimum
        maximum: status.intervalMaximum
        onSubmitted: value => status.intervalMinutes = value
    }
    NumberRow {
        objectName: section.objectName + "Rest"
        enabled: status.enabled
        title: status.restTitle
        unit: status.restUnit
        value: status.restSeconds
        minimum: status.restMinimum
        maximum: status.restMaximum
        onSubmitted: value => status.restSeconds = value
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
