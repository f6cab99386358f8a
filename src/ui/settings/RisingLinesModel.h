#pragma once

#include "ui/settings/RisingLines.h"

#include <QElapsedTimer>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The rising lines as a view binds them. The lines are laid out, with their measurement in the
// system font, when the view is built and when its width or paragraphs change, never per frame;
// advance(), called once a frame, only works out the offset for the time of that frame.
class RisingLinesModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QStringList paragraphs READ paragraphs WRITE setParagraphs NOTIFY paragraphsChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(QStringList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(double blockHeight READ blockHeight WRITE setBlockHeight NOTIFY blockHeightChanged)
    Q_PROPERTY(double period READ period NOTIFY blockHeightChanged)
    Q_PROPERTY(double shownOffset READ shownOffset NOTIFY shownOffsetChanged)
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY paragraphsChanged)
    Q_PROPERTY(double bandHeight READ bandHeight CONSTANT)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(int fontPixelSize READ fontPixelSize CONSTANT)

public:
    explicit RisingLinesModel(QObject* parent = nullptr);

    QStringList paragraphs() const { return m_paragraphs; }
    void setParagraphs(const QStringList& paragraphs);
    double width() const { return m_width; }
    void setWidth(double width);
    QStringList rows() const { return m_rows; }
    // The height of one column of lines, band included, as the view measured it.
    double blockHeight() const { return m_motion.blockHeight(); }
    void setBlockHeight(double height);
    double period() const { return m_motion.period(); }
    double shownOffset() const { return m_shownOffset; }
    bool dragging() const { return m_motion.pausedAt().has_value(); }
    QString accessibleName() const { return RisingLines::accessibleName(m_paragraphs); }
    static double bandHeight() { return RisingLines::bandHeight; }
    static double spacing() { return RisingLines::spacing; }
    static int fontPixelSize() { return RisingLines::fontPixelSize; }

    // The view came on screen: the rise starts now.
    Q_INVOKABLE void start();
    // A new frame is about to be drawn.
    Q_INVOKABLE void advance();
    // A drag of that vertical translation is in progress (downward positive).
    Q_INVOKABLE void dragTo(double translation);
    // The drag ended; the rise goes on from where it was let go.
    Q_INVOKABLE void endDrag();

    void classBegin() override {}
    void componentComplete() override;

signals:
    void paragraphsChanged();
    void widthChanged();
    // Fires each time the lines are laid out, whether or not they came out different.
    void rowsChanged();
    void blockHeightChanged();
    void shownOffsetChanged();
    void draggingChanged();

private:
    double now() const;
    void layOut();

    QStringList m_paragraphs;
    double m_width = 0;
    QStringList m_rows;
    RisingLines m_motion;
    double m_shownOffset = 0;
    bool m_complete = false;
    QElapsedTimer m_clock;
};
