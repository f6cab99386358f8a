#include "ui/settings/RisingLines.h"

#include <QTest>

namespace {

// Every character is 13 wide, like a full-width glyph at 13 px.
bool fixedWidthFits(const QString& text, double limit)
{
    return 13.0 * static_cast<double>(text.size()) <= limit;
}

// A rise with a 100-high period, started at 0.
RisingLines risingFromZero()
{
    RisingLines lines;
    // The period is the block height plus the spacing, so taking the spacing off here gives
    // exactly 100.
    lines.setBlockHeight(100 - RisingLines::spacing);
    lines.start(0);
    return lines;
}

} // namespace

class RisingLinesTest : public QObject {
    Q_OBJECT

private slots:
    void sentences_data();
    void sentences();
    void clauses_data();
    void clauses();
    void rows_data();
    void rows();
    void systemFontMeasures();
    void aboutTexts();
    void offsetRisesAndLoops();
    void shownOffsetStaysWithinOnePeriod();
    void dragHoldsThenResumesFromTheRelease();
    void releaseAcrossAPeriodDoesNotJump_data();
    void releaseAcrossAPeriodDoesNotJump();
    void shortPeriodStandsStill();
};

void RisingLinesTest::sentences_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("chinese paragraph 1")
        << RisingLines::aboutParagraphs(true).at(0)
        << QStringList{"《素问》里写着五劳所伤：久视伤血，久坐伤肉。",
                       "眼睛停在一处太久，人坐在椅子上太久，都是劳。"};
    QTest::addRow("all three marks, trimmed")
        << " 走吧！\n 真的？ 好。 " << QStringList{"走吧！", "真的？", "好。"};
    QTest::addRow("rest without a mark") << "好。还有" << QStringList{"好。", "还有"};
    // Only the full-width marks end a sentence; the ASCII ones do not.
    QTest::addRow("english is one sentence")
        << "Look far. Then walk! Why?" << QStringList{"Look far. Then walk! Why?"};
    // Gives an empty list, not a list holding one empty string.
    QTest::addRow("empty") << "" << QStringList{};
}

void RisingLinesTest::sentences()
{
    QFETCH(QString, paragraph);
    QTEST(RisingLines::sentences(paragraph), "expected");
}

void RisingLinesTest::clauses_data()
{
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("expected");

    QTest::addRow("comma and colon")
        << "《素问》里写着五劳所伤：久视伤血，久坐伤肉。"
        << QStringList{"《素问》里写着五劳所伤：", "久视伤血，", "久坐伤肉。"};
    QTest::addRow("round brackets")
        << "他说（一，二：三）好，走。" << QStringList{"他说（一，二：三）好，", "走。"};
    // The depth reaches 2 inside 『』 and falls back to 1 after it, so the comma there is still
    // enclosed. Only the comma after 」 stands at depth 0 and splits.
    QTest::addRow("nested quotes")
        << "「甲『乙，丙』，丁」，戊" << QStringList{"「甲『乙，丙』，丁」，", "戊"};
    QTest::addRow("title marks") << "读《一，二》，完" << QStringList{"读《一，二》，", "完"};
    // If the stray closer took the depth to -1, the comma after it would no longer be at 0 and the
    // split would be lost.
    QTest::addRow("stray closer does not go below zero")
        << "）甲，乙" << QStringList{"）甲，", "乙"};
    // The depth stays at 1 to the end, so the whole text remains one clause.
    QTest::addRow("unclosed bracket never splits") << "（甲，乙，丙" << QStringList{"（甲，乙，丙"};
    QTest::addRow("ascii commas do not split") << "a, b: c" << QStringList{"a, b: c"};
}

void RisingLinesTest::clauses()
{
    QFETCH(QString, sentence);
    QTEST(RisingLines::clauses(sentence), "expected");
}

void RisingLinesTest::rows_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("expected");

    // In the first sentence the opening clauses take 17 characters, 221 wide. The next 5 would
    // make 286, past the limit of 266, so they start a new row.
    const QStringList chinese = RisingLines::aboutParagraphs(true);
    // Width 380: limit 266, so 20 characters fit.
    QTest::addRow("clauses packed greedily")
        << QStringList{chinese.at(0)} << 380.0
        << QStringList{"《素问》里写着五劳所伤：久视伤血，", "久坐伤肉。",
                       "眼睛停在一处太久，人坐在椅子上太久，", "都是劳。"};
    // Together these would be only 52 wide, yet each keeps its own row: packing does not cross
    // from one paragraph into the next.
    QTest::addRow("paragraphs run on")
        << QStringList{"甲。", "乙。"} << 380.0 << QStringList{"甲。", "乙。"};
    // 22 characters are 286 wide, over the limit, but a clause is not cut inside.
    QTest::addRow("one wide clause stays whole")
        << QStringList{"一二三四五六七八九十一二三四五六七八九十一。"} << 380.0
        << QStringList{"一二三四五六七八九十一二三四五六七八九十一。"};
    QTest::addRow("english paragraph is one line")
        << QStringList{RisingLines::aboutParagraphs(false).at(0)} << 380.0
        << QStringList{RisingLines::aboutParagraphs(false).at(0)};
    // 9 characters are 117 wide: within the 120 floor, though 0.7 x 100 is only 70.
    QTest::addRow("floor of 120 at width 100")
        << QStringList{"一二，三四，五六。"} << 100.0 << QStringList{"一二，三四，五六。"};
    // All 10 characters would be 130 wide, over the floor of 120. The first two clauses take 91,
    // and the last moves down.
    QTest::addRow("past the floor at width 100")
        << QStringList{"一二三，四五，六七。"} << 100.0 << QStringList{"一二三，四五，", "六七。"};
    QTest::addRow("no paragraphs") << QStringList{} << 380.0 << QStringList{};
}

void RisingLinesTest::rows()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(double, width);
    QTEST(RisingLines::rows(paragraphs, width, fixedWidthFits), "expected");
}

void RisingLinesTest::systemFontMeasures()
{
    // Measures with a real font, which needs the GUI application that QTEST_MAIN sets up.
    const RisingLines::Fits fits = RisingLines::systemFontFits();
    QVERIFY(fits("Kovani", 1000));
    QVERIFY(!fits("Kovani", 1));
    // Empty text has no width and fits even a limit of 0.
    QVERIFY(fits(QString(), 0));
}

void RisingLinesTest::aboutTexts()
{
    QCOMPARE(RisingLines::aboutParagraphs(true).size(), 3);
    QCOMPARE(RisingLines::aboutParagraphs(false).size(), 3);
    // Adjacent literals are joined by the compiler, so KOVANI_VERSION must expand to a string
    // literal.
    QCOMPARE(RisingLines::versionLine(true), "版本 " KOVANI_VERSION);
    QCOMPARE(RisingLines::versionLine(false), "Version " KOVANI_VERSION);
    QCOMPARE(RisingLines::accessibleName({"甲。", "乙。"}), "甲。乙。");
    QCOMPARE(RisingLines::accessibleName({}), "");
}

void RisingLinesTest::offsetRisesAndLoops()
{
    RisingLines lines;
    lines.setBlockHeight(184);
    // 184 plus a spacing of 16.
    QCOMPARE(lines.period(), 200.0);
    QCOMPARE(lines.offset(5, lines.period()), 0.0); // not on screen yet

    lines.start(100);
    // A time before the start counts as no rise at all, not as a shift downwards.
    QCOMPARE(lines.offset(99, 200), 0.0);
    QCOMPARE(lines.offset(100, 200), 0.0);
    // The rise moves 10 units a second, and upwards is negative.
    QCOMPARE(lines.offset(101, 200), -10.0);
    QCOMPARE(lines.offset(119.5, 200), -195.0);
    // 20 seconds make 200, one whole period, so the loop is back at 0. At 123 the total is 230,
    // which leaves -30.
    QCOMPARE(lines.offset(120, 200), 0.0);
    QCOMPARE(lines.offset(123, 200), -30.0);
}

void RisingLinesTest::shownOffsetStaysWithinOnePeriod()
{
    RisingLines lines = risingFromZero();
    for (double drag : {-250.0, -100.0, -30.0, 0.0, 0.5, 30.0, 100.0, 250.0}) {
        // The first update holds the rise at -30. A drag of 100 then gives 70, which wraps to -30,
        // and a drag of -250 gives -280, which wraps to -80.
        lines.updateDrag(drag, 3);
        for (double t : {0.0, 3.0, 9.99, 10.0, 47.0}) {
            const double shown = lines.shownOffset(t, 100);
            QVERIFY2(shown > -100 && shown <= 0,
                     qPrintable(QStringLiteral("drag %1 gives %2").arg(drag).arg(shown)));
        }
    }
}

void RisingLinesTest::dragHoldsThenResumesFromTheRelease()
{
    RisingLines lines;
    lines.setBlockHeight(184);
    lines.start(0);
    QCOMPARE(lines.shownOffset(4, 200), -40.0);

    lines.updateDrag(10, 4);
    // The distance is the total since the drag began, so 30 replaces 10. The pause time stays at
    // 4, from the first update.
    lines.updateDrag(30, 5);
    QCOMPARE(lines.pausedAt(), 4.0);
    QCOMPARE(lines.shownOffset(6, 200), -10.0); // frozen at the drag's start, moved 30 down

    // The release moves the start so that time 6 still gives -10, as if the rise had begun at 5.
    // With the old start the text would jump to -60.
    lines.finishDrag(6);
    QCOMPARE(lines.pausedAt(), std::nullopt);
    QCOMPARE(lines.drag(), 0.0);
    QCOMPARE(lines.shownOffset(6, 200), -10.0);
    QCOMPARE(lines.shownOffset(7, 200), -20.0);
}

void RisingLinesTest::releaseAcrossAPeriodDoesNotJump_data()
{
    QTest::addColumn<double>("translation");

    // From -50 this reaches 30, above the allowed range, and wraps to -70.
    QTest::addRow("down past the top") << 80.0;
    QTest::addRow("down two periods") << 230.0;
    QTest::addRow("up past the bottom") << -70.0;
    QTest::addRow("up three periods") << -333.3;
    // Lands exactly on 0, where the loop starts over.
    QTest::addRow("to the seam") << 50.0;
}

void RisingLinesTest::releaseAcrossAPeriodDoesNotJump()
{
    QFETCH(double, translation);

    RisingLines lines = risingFromZero();
    lines.updateDrag(translation, 5); // the rise stands at -50
    const double released = lines.shownOffset(8, lines.period());
    lines.finishDrag(8);
    // Compared with a small tolerance, since moving the start can cost a rounding error.
    QVERIFY(std::abs(lines.shownOffset(8, lines.period()) - released) < 1e-9);
}

void RisingLinesTest::shortPeriodStandsStill()
{
    RisingLines lines;
    // Leaves a period of only 1, too short to loop, so neither time nor a drag may move the text.
    lines.setBlockHeight(1 - RisingLines::spacing);
    lines.start(0);
    lines.updateDrag(40, 3);
    QCOMPARE(lines.offset(10, lines.period()), 0.0);
    QCOMPARE(lines.shownOffset(10, lines.period()), 0.0);

    lines.finishDrag(10);
    // The release clears the drag and the pause but leaves the start alone, as there is no
    // position to carry over.
    QCOMPARE(lines.started(), 0.0);
    QCOMPARE(lines.pausedAt(), std::nullopt);
    QCOMPARE(lines.drag(), 0.0);
}

QTEST_MAIN(RisingLinesTest)
#include "tst_rising_lines.moc"
