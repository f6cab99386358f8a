/*
 * Covers the item with render nodes that paint nothing and only record their rectangle when the
 * renderer calls them. The item and its cells share one region: the cells add to it during
 * rendering, takeDrawn() reads and empties it afterwards. A change of size rebuilds the grid at
 * the next synchronisation with the scene graph.
 */
#include "ui/layershell/DamageProbe.h"

#include <QSGRenderNode>

#include <utility>

namespace {

// One cell: it draws nothing and notes that it was asked to draw.
class ProbeCell final : public QSGRenderNode {
public:
    ProbeCell(const QRect& cell, std::shared_ptr<QRegion> drawn)
        : m_cell(cell)
        , m_drawn(std::move(drawn))
    {}

    void render(const RenderState* /*state*/) override { *m_drawn += m_cell; }
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return m_cell; }

private:
    QRect m_cell;
    // Shared, because the scene graph owns the nodes and may delete them after the item has gone.
    std::shared_ptr<QRegion> m_drawn;
};

} // namespace

DamageProbe::DamageProbe(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick would not call updatePaintNode() and there would be no cells.
    setFlag(ItemHasContents);
}

QRegion DamageProbe::takeDrawn()
{
    return std::exchange(*m_drawn, QRegion());
}

void DamageProbe::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        m_gridChanged = true;
        update();
    }
}

QSGNode* DamageProbe::updatePaintNode(QSGNode* node, UpdatePaintNodeData* /*data*/)
{
    // Keeping the old nodes matters: new ones would all be drawn and count as damage.
    if (node && !m_gridChanged)
        return node;
    m_gridChanged = false;
    QSGNode* grid = node ? node : new QSGNode;
    while (QSGNode* cell = grid->firstChild()) {
        grid->removeChildNode(cell);
        delete cell;
    }
    const QRect whole = QRectF(QPointF(0, 0), size()).toAlignedRect();
    // Cells at the right and bottom edges are cut to the view: a width of 100 gives cells 64 and
    // 36 wide.
    for (int y = 0; y < whole.height(); y += cellSize) {
        for (int x = 0; x < whole.width(); x += cellSize)
            grid->appendChildNode(
                new ProbeCell(QRect(x, y, cellSize, cellSize).intersected(whole), m_drawn));
    }
    return grid;
}
