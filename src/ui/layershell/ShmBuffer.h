#pragma once

#include <QImage>
#include <QRegion>
#include <QSize>

#include <memory>
#include <utility>

struct wl_buffer;
struct wl_shm;

// One frame's pixels shared with the compositor: 32-bit XRGB in memory of its own, seen as a
// QImage. It is busy from being attached until the compositor releases it, and knows where it
// is behind the frames sent since it was last filled (all of it while it was never filled).
class ShmBuffer {
public:
    // Null when the memory cannot be had.
    static std::unique_ptr<ShmBuffer> make(wl_shm* shm, const QSize& size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* buffer() const { return m_buffer; }
    QImage& image() { return m_image; }
    QSize size() const { return m_image.size(); }
    bool busy() const { return m_busy; }
    void setBusy() { m_busy = true; }
    void outdate(const QRegion& region) { m_outdated += region; }
    // Where it is behind, from now on up to date.
    QRegion takeOutdated() { return std::exchange(m_outdated, QRegion()); }

private:
    ShmBuffer(wl_buffer* buffer, void* memory, size_t bytes, const QSize& size);

    wl_buffer* m_buffer;
    void* m_memory;
    size_t m_bytes;
    QImage m_image;
    QRegion m_outdated;
    bool m_busy = false;
};
