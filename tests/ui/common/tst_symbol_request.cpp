/*
 * Checks SymbolRequest::parse, which splits an image id into a symbol name, a colour and an
 * optional second colour, or returns no value. One table holds ids that must be read, with the
 * fields expected from them, and the other holds ids that must be refused as a whole. A bad colour
 * refuses the request instead of falling back to black, which stands for a colour that was not
 * given.
 */
#include "ui/common/SymbolRequest.h"

#include <QTest>

using OptionalColor = std::optional<QColor>;
// Lets a table column hold an optional colour, so that "no second colour" stays distinct from
// every real one.
Q_DECLARE_METATYPE(OptionalColor)

class TestSymbolRequest : public QObject {
    Q_OBJECT

private slots:
    void readsNameAndColours_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<OptionalColor>("second");

        const OptionalColor none;
        QTest::addRow("name alone is black") << "eye"
                                             << "eye" << QColor(Qt::black) << none;
        // QColor made from a plain number ignores the top byte and is opaque, so the expected
        // alpha here is 255.
        QTest::addRow("raw hash") << "eye.fill?color=#3366cc"
                                  << "eye.fill" << QColor(0x3366cc) << none;
        QTest::addRow("encoded hash") << "eye?color=%233366cc"
                                      << "eye" << QColor(0x3366cc) << none;
        QTest::addRow("no hash") << "eye?color=3366cc"
                                 << "eye" << QColor(0x3366cc) << none;
        // With eight digits the first two are the alpha: 80 gives 128, then come 33, 66 and cc.
        QTest::addRow("alpha first") << "eye?color=#803366cc"
                                     << "eye" << QColor(0x33, 0x66, 0xcc, 0x80) << none;
        QTest::addRow("two colours")
            << "checkmark.circle.fill?color=#34c759&second=#ffffff"
            << "checkmark.circle.fill" << QColor(0x34c759) << OptionalColor(QColor(Qt::white));
        QTest::addRow("translucent second, encoded")
            << "arrow.down.circle?color=%23ffffff&second=%23730000ff"
            << "arrow.down.circle" << QColor(Qt::white) << OptionalColor(QColor(0, 0, 0xff, 0x73));
        // The key that is not known stands first, so the parser has to pass over it and still find
        // the colour after it.
        QTest::addRow("unknown keys ignored") << "bell?size=large&color=#ff0000"
                                              << "bell" << QColor(Qt::red) << none;
    }

    void readsNameAndColours()
    {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QColor, color);
        QFETCH(OptionalColor, second);

        const std::optional<SymbolRequest> request = SymbolRequest::parse(id);
        // Stops the test on a refused id before the fields of an empty optional are read.
        QVERIFY(request);
        QCOMPARE(request->name, name);
        QCOMPARE(request->color, color);
        QCOMPARE(request->second, second);
    }

    void refusesMalformed_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addRow("empty") << "";
        QTest::addRow("path outside the icons") << "../sounds/glass";
        // %2F stands for a slash, so encoding the path must not get it past the check on names.
        QTest::addRow("encoded slash") << "..%2Fsounds%2Fglass";
        QTest::addRow("upper case") << "Eye";
        QTest::addRow("empty part") << "eye..fill";
        QTest::addRow("bad colour") << "eye?color=nonsense";
        // The first colour is valid, yet two digits make no colour, and that alone refuses the
        // whole id.
        QTest::addRow("bad second") << "eye?color=#000000&second=#12";
    }

    void refusesMalformed()
    {
        QFETCH(QString, id);
        QVERIFY(!SymbolRequest::parse(id));
    }
};

// Parsing works on strings and colours alone, so no application object is created.
QTEST_APPLESS_MAIN(TestSymbolRequest)
#include "tst_symbol_request.moc"
