/*
 * Pins the accent colours of a few skin and reminder pairs, among them that split and teal share
 * one colour for the eyes reminder.
 */
#include "ui/common/SkinAccent.h"

#include <QTest>

class SkinAccentTest : public QObject {
    Q_OBJECT

private slots:
    void accents();
};

void SkinAccentTest::accents()
{
    QCOMPARE(accent(AppSkin::split, ReminderKind::stand), QColor::fromRgbF(0.86f, 0.46f, 0.20f));
    QCOMPARE(accent(AppSkin::split, ReminderKind::eyes), accent(AppSkin::teal, ReminderKind::eyes));
    QCOMPARE(accent(AppSkin::moss, ReminderKind::eyes), QColor::fromRgbF(0.28f, 0.54f, 0.32f));
}

QTEST_GUILESS_MAIN(SkinAccentTest)
#include "tst_skin_accent.moc"
