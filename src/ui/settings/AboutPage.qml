import QtQuick
import QtQuick.Layouts
import Kovani.Common
import Kovani.Settings

// The about page: icon, name and version, the update controls, the tagline, the rising
// paragraphs and the rights line, centred in the tab.
Item {
    id: page

    required property AppModel model
    required property UpdateCenter updates

    AboutPageStatus {
        id: status
        model: page.model
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 10

        Item {
            Layout.fillHeight: true
        }
        RoundedIcon {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 96
            implicitHeight: 96
            source: ":/icons/kovani.svg"
            radius: 22
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: status.productName
            font.pixelSize: TextStyle.title
            font.weight: Font.DemiBold
            color: Appearance.text
        }
        Text {
            objectName: "versionLine"
            Layout.alignment: Qt.AlignHCenter
            text: status.versionLine
            font.pixelSize: TextStyle.body
            color: Appearance.secondaryText
        }
        UpdateControls {
            objectName: "updateControls"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            chinese: status.chinese
            updates: page.updates
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            Layout.maximumWidth: 320
            text: status.tagline
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: TextStyle.body
            color: Appearance.secondaryText
        }
        RisingLines {
            objectName: "risingLines"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 22
            Layout.fillWidth: true
            Layout.maximumWidth: 380
            paragraphs: status.paragraphs
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
            text: status.rightsLine
            font.pixelSize: TextStyle.callout
            color: Appearance.secondaryText
        }
        Item {
            Layout.fillHeight: true
        }
    }
}
