import QtQuick
import Kovani.Common
import Kovani.Settings

// A titled time of day.
FormRow {
    id: row

    property string title
    property alias minutes: picker.minutes
    signal submitted(int minutes)

    RowTitle {
        text: row.title
    }
    TimePicker {
        id: picker
        objectName: row.objectName + "Picker"
        title: row.title
        onSubmitted: minutes => row.submitted(minutes)
    }
}
