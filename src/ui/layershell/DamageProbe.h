#pragma once

#include <QQuickItem>
#include <QRegion>

#include <memory>

// An invisible grid of cells laid over a whole view drawn by Qt Quick's software renderer, above
// everything else. That renderer draws a cell that draws nothing only where something under it
// is drawn again, so the cells drawn since the last look cover every pixel that can have changed,
// and no more than a cell beyond.
class DamageProbe final : public QQuickItem {
    Q_OBJECT

public:
    explicit DamageProbe(QQuickItem* parent = nullptr);

    // The cells drawn since the last call, in logical pixels of the view.
    QRegion takeDrawn();

    static constexpr int cellSize = 64;

protected:
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    std::shared_ptr<QRegion> m_drawn = std::make_shared<QRegion>();
    bool m_gridChanged = true;
};
