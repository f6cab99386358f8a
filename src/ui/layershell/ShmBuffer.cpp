/*
 * Makes a Wayland buffer and a QImage over the same shared memory, so what is drawn into the image
 * is what the compositor reads. The object owns the mapping and the buffer until it is destroyed.
 */
#include "ui/layershell/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// The data is the address of m_busy, so the object must stay where it is while the buffer lives.
const wl_buffer_listener releaseListener = {
    .release = [](void* data, wl_buffer* /*buffer*/) { *static_cast<bool*>(data) = false; },
};

} // namespace

std::unique_ptr<ShmBuffer> ShmBuffer::make(wl_shm* shm, const QSize& size)
{
    if (size.isEmpty())
        return nullptr;
    // Four bytes a pixel without padding: 100x50 gives a stride of 400 and 20000 bytes.
    const int stride = size.width() * 4;
    const size_t bytes = size_t(stride) * size_t(size.height());
    const int fd = memfd_create("kovani-rest", MFD_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // A new memfd is empty, so it needs its length before it is mapped.
    if (ftruncate(fd, off_t(bytes)) != 0) {
        close(fd);
        return nullptr;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(bytes));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, size.width(), size.height(), stride,
                                                  WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive, and the mapping doesn't need the descriptor.
    wl_shm_pool_destroy(pool);
    close(fd);
    return std::unique_ptr<ShmBuffer>(new ShmBuffer(buffer, memory, bytes, size));
}

ShmBuffer::ShmBuffer(wl_buffer* buffer, void* memory, size_t bytes, const QSize& size)
    : m_buffer(buffer)
    , m_memory(memory)
    , m_bytes(bytes)
    , m_image(static_cast<uchar*>(memory), size.width(), size.height(), qsizetype(size.width()) * 4,
              QImage::Format_RGB32)
    , m_outdated(m_image.rect())
{
    wl_buffer_add_listener(m_buffer, &releaseListener, &m_busy);
}

ShmBuffer::~ShmBuffer()
{
    wl_buffer_destroy(m_buffer);
    munmap(m_memory, m_bytes);
}
