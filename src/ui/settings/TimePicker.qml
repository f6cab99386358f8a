import QtQuick
import Kovani.Common
import Kovani.Settings

// Hours and minutes on a 24-hour clock, with a stepper for the part last touched.
Row {
    id: picker

    property string title
    property alias minutes: time.minutes
    signal submitted(int minutes)

    spacing: 6
    Accessible.role: Accessible.EditableText
    Accessible.name: title
    Accessible.description: time.text

    TimeField {
        id: time
        onSubmitted: minutes => picker.submitted(minutes)
    }

    Rectangle {
        width: digits.implicitWidth + 12
        height: 22
        radius: 5
        color: Appearance.control
        border.width: hour.activeFocus || minute.activeFocus ? 2 : 1
        border.color: hour.activeFocus || minute.activeFocus ? Appearance.accent
                                                             : Appearance.controlBorder

        Row {
            id: digits
            anchors.centerIn: parent
            TimeSegment {
                id: hour
                objectName: picker.objectName + "Hour"
                text: time.hourText
                onSubmitted: typed => time.submitHour(typed)
                onStepped: delta => time.stepHour(delta)
            }
            Text {
                text: ":"
                font.pixelSize: TextStyle.body
                color: Appearance.secondaryText
            }
            TimeSegment {
                id: minute
                objectName: picker.objectName + "Minute"
                text: time.minuteText
                onSubmitted: typed => time.submitMinute(typed)
                onStepped: delta => time.stepMinute(delta)
            }
        }
    }

    Stepper {
        id: stepper
        property bool onMinutes: false
        title: picker.title
        anchors.verticalCenter: parent.verticalCenter
        onStepped: delta => onMinutes ? time.stepMinute(delta) : time.stepHour(delta)
        Connections {
            target: minute
            function onActiveFocusChanged() { if (minute.activeFocus) stepper.onMinutes = true }
        }
        Connections {
            target: hour
            function onActiveFocusChanged() { if (hour.activeFocus) stepper.onMinutes = false }
        }
    }
}
