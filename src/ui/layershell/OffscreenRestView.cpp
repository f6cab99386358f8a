/*
 * Renders a Qt Quick item into an image: a render control drives a window that isn't shown, and
 * that window's render target is the image. resize() and setScale() end in makeFrame(), which
 * swaps in a new image. render() then updates it and turns the cells the probe reports into a
 * region of the image's pixels.
 */
#include "ui/layershell/OffscreenRestView.h"

#include "ui/layershell/DamageProbe.h"
#include "ui/overlay/SoftShadow.h"

#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>

OffscreenRestView::OffscreenRestView(QQuickItem* item)
    : m_renderControl(std::make_unique<QQuickRenderControl>())
    , m_window(std::make_unique<QQuickWindow>(m_renderControl.get()))
    , m_item(item)
    , m_probe(new DamageProbe(m_window->contentItem()))
{
    m_window->setColor(Qt::black);
    SoftShadow::markDrawnOffscreen(*m_window);
    m_item->setParentItem(m_window->contentItem());
    // stackAfter() needs both items to have the same parent, so the item is moved into the window
    // first.
    m_probe->stackAfter(m_item.get());
}

// The item goes before its window, and the window before what draws it.
OffscreenRestView::~OffscreenRestView()
{
    m_item.reset();
    m_window.reset();
}

void OffscreenRestView::resize(const QSize& size)
{
    if (size == m_window->size())
        return;
    m_window->setGeometry(QRect(QPoint(0, 0), size));
    m_item->setSize(size);
    m_probe->setSize(size);
    makeFrame();
}

void OffscreenRestView::setScale(int scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    makeFrame();
}

// The renderer draws anew in full into a new image.
void OffscreenRestView::makeFrame()
{
    // A view of 400x300 at scale 2 gets an 800x600 image, while its items still lay themselves out
    // in 400x300.
    m_frame = QImage(m_window->size() * m_scale, QImage::Format_RGB32);
    m_frame.setDevicePixelRatio(m_scale);
    m_frame.fill(Qt::black);
    // The target points at m_frame itself, so the image has to stay a member and outlive the
    // drawing.
    QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&m_frame);
    target.setDevicePixelRatio(m_scale);
    m_window->setRenderTarget(target);
}

QRegion OffscreenRestView::render()
{
    if (m_frame.isNull())
        return {};
    // Polishing settles the layout, sync copies it to the scene graph, and render draws that copy,
    // so the order is fixed.
    m_renderControl->polishItems();
    m_renderControl->sync();
    m_renderControl->render();
    QRegion changed;
    for (const QRect& cell : m_probe->takeDrawn())
        changed += QRect(cell.topLeft() * m_scale, cell.size() * m_scale);
    return changed.intersected(m_frame.rect());
}
