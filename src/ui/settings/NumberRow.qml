import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// A titled integer setting: a field to type it in, its unit, and a stepper within its range.
FormRow {
    id: row

    property string title
    property string unit
    property alias value: number.value
    property alias minimum: number.minimum
    property alias maximum: number.maximum
    signal submitted(int value)

    NumberField {
        id: number
        onSubmitted: value => row.submitted(value)
    }

    RowTitle {
        text: row.title
    }
    NumberInput {
        objectName: row.objectName + "Field"
        Layout.preferredWidth: 64
        horizontalAlignment: TextInput.AlignRight
        text: number.text
        Accessible.name: row.title
        onSubmitted: typed => number.submit(typed)
    }
    Text {
        Layout.minimumWidth: 28
        text: row.unit
        font.pixelSize: TextStyle.body
        color: Appearance.secondaryText
    }
    Stepper {
        objectName: row.objectName + "Stepper"
        title: row.title
        canStepDown: number.canStepDown
        canStepUp: number.canStepUp
        onStepped: delta => number.step(delta)
    }
}
