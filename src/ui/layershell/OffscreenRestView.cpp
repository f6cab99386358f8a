#include "ui/layershell/OffscreenRestView.h"

#include "ui/overlay/SoftShadow.h"

#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickRenderTarget>
#include <QQuickWindow>

OffscreenRestView::OffscreenRestView(QQuickItem* item)
    : m_renderControl(std::make_unique<QQuickRenderControl>())
    , m_window(std::make_unique<QQuickWindow>(m_renderControl.get()))
    , m_item(item)
{
    m_window->setColor(Qt::black);
    SoftShadow::markDrawnOffscreen(*m_window);
    m_item->setParentItem(m_window->contentItem());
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
}

void OffscreenRestView::setScale(int scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    QQuickRenderTarget target = QQuickRenderTarget::fromPaintDevice(&m_scaleTarget);
    target.setDevicePixelRatio(scale);
    m_window->setRenderTarget(scale == 1 ? QQuickRenderTarget() : target);
}

QImage OffscreenRestView::grab() const
{
    return m_window->grabWindow().convertToFormat(QImage::Format_RGB32);
}
