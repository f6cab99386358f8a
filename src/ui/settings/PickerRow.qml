import QtQuick
import Kovani.Common
import Kovani.Settings

// A titled choice between a few options.
FormRow {
    id: row

    property string title
    property alias options: picker.options
    property alias current: picker.current
    signal chosen(int index)

    RowTitle {
        text: row.title
    }
    SegmentedPicker {
        id: picker
        objectName: row.objectName + "Option"
        title: row.title
        onChosen: index => row.chosen(index)
    }
}
