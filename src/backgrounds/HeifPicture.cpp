/*
 * Opens a HEIF file once, checks its declared grid sizes, and lets libheif read it through
 * callbacks on that one descriptor. Both public decoders follow the same path: openFile gives a
 * context, topLevelImages gives handles whose sizes are within the limits, and decode turns a
 * handle into a QImage. A failure at any stage ends in a null image. The OpenHeif must stay alive
 * until decoding is done, because libheif reads through it.
 */
#include "backgrounds/HeifPicture.h"

#include "backgrounds/HeifGrids.h"
#include "engine/RegularFile.h"

#include <algorithm>
#include <libheif/heif.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;

// libheif reads through this from an open regular file, so it never opens the path itself.
struct Source {
    int fd = -1;
    int64_t size = 0;
    int64_t position = 0;
};

int64_t sourcePosition(void* source)
{
    return static_cast<Source*>(source)->position;
}

int sourceRead(void* data, size_t size, void* userdata)
{
    auto* source = static_cast<Source*>(userdata);
    auto* out = static_cast<char*>(data);
    while (size > 0) {
        // pread may return fewer bytes than asked, hence the loop. Reaching the end of the file
        // before `size` bytes are in counts as a failure. The offset is kept in Source, so the
        // descriptor's own position is neither used nor moved.
        const ssize_t got = ::pread(source->fd, out, size, source->position);
        if (got <= 0)
            return 1;
        out += got;
        size -= size_t(got);
        source->position += got;
    }
    return 0;
}

int sourceSeek(int64_t position, void* userdata)
{
    auto* source = static_cast<Source*>(userdata);
    // Seeking to exactly the end is allowed; only a read from there fails.
    if (position < 0 || position > source->size)
        return 1;
    source->position = position;
    return 0;
}

heif_reader_grow_status sourceGrow(int64_t size, void* userdata)
{
    // The file is complete from the start, so there is nothing to wait for: a size is either
    // within it or beyond its end.
    return size <= static_cast<Source*>(userdata)->size ? heif_reader_grow_status_size_reached
                                                        : heif_reader_grow_status_size_beyond_eof;
}

// The leading 1 is the version of libheif's reader interface, which has these four callbacks.
const heif_reader sourceReader{1, sourcePosition, sourceRead, sourceSeek, sourceGrow};

// The file stays open while the context lives: libheif reads image data when it decodes.
struct OpenHeif {
    // The order matters: members are destroyed last to first, so the context is freed before the
    // source and file it reads from. Source is on the heap so that the pointer libheif holds stays
    // good when an OpenHeif is moved.
    std::unique_ptr<RegularFile> file;
    std::unique_ptr<Source> source;
    Context context;
};

OpenHeif openFile(const QString& path)
{
    OpenHeif open{std::make_unique<RegularFile>(path), std::make_unique<Source>(), nullptr};
    if (!open.file->isOpen())
        return open;
    *open.source = {open.file->descriptor(), open.file->size(), 0};
    // This must come before libheif is given the file, since a grid's own description can ask for
    // far more memory than the image's reported size. A null context tells the caller that the
    // file was refused.
    if (!HeifGrids::fit(open.file->descriptor(), open.file->size(), ImageLimits::mostPixels))
        return open;
    Context context(heif_context_alloc());
    if (context &&
        heif_context_read_from_reader(context.get(), &sourceReader, open.source.get(), nullptr)
                .code == heif_error_Ok)
        open.context = std::move(context);
    return open;
}

std::vector<Handle> topLevelImages(heif_context* context)
{
    const int count = heif_context_get_number_of_top_level_images(context);
    if (count <= 0)
        return {};
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    const int listed = heif_context_get_list_of_top_level_image_IDs(context, ids.data(), count);
    std::vector<Handle> handles;
    // The cap counts ids looked at, not handles kept, so an image that is skipped still uses up
    // one of the 64 places.
    for (int i = 0; i < std::min(listed, ImageLimits::mostFrames); ++i) {
        heif_image_handle* handle = nullptr;
        if (heif_context_get_image_handle(context, ids[static_cast<size_t>(i)], &handle).code !=
            heif_error_Ok)
            continue;
        // Owned before the size check, so that a handle that is too large is released when it is
        // skipped.
        Handle owned(handle);
        // The handle's size is the decoded picture's, known before anything is decoded.
        const qint64 pixels =
            qint64(heif_image_handle_get_width(handle)) * heif_image_handle_get_height(handle);
        if (pixels > 0 && pixels <= ImageLimits::mostPixels)
            handles.push_back(std::move(owned));
    }
    return handles;
}

void releaseImage(void* image)
{
    heif_image_release(static_cast<heif_image*>(image));
}

// Always four bytes a pixel, so that every row is aligned as QImage wants; the QImage shares the
// decoder's buffer and releases it with the last copy.
QImage decode(const heif_image_handle* handle)
{
    const std::unique_ptr<heif_decoding_options, OptionsDeleter> options(
        heif_decoding_options_alloc());
    // Deeper images are brought down to 8 bits a channel, to match the four-byte pixels asked for
    // below.
    options->convert_hdr_to_8bit = 1;
    heif_image* image = nullptr;
    const heif_error error = heif_decode_image(handle, &image, heif_colorspace_RGB,
                                               heif_chroma_interleaved_RGBA, options.get());
    if (error.code != heif_error_Ok || !image)
        return {};
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    int stride = 0;
    const uint8_t* pixels = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!pixels || width <= 0 || height <= 0) {
        // No QImage owns the buffer yet, so it has to be released by hand on this path.
        heif_image_release(image);
        return {};
    }
    const QImage::Format format = heif_image_handle_has_alpha_channel(handle)
                                      ? QImage::Format_RGBA8888
                                      : QImage::Format_RGBX8888;
    // The stride is passed on because decoder rows may be padded beyond width * 4 bytes. From here
    // releaseImage frees the buffer.
    return {pixels, width, height, stride, format, releaseImage, image};
}

qint64 area(const heif_image_handle* handle)
{
    return qint64(heif_image_handle_get_width(handle)) * heif_image_handle_get_height(handle);
}

} // namespace

bool HeifPicture::matches(QByteArrayView head)
{
    // Only a definite, supported answer counts; libheif's "maybe" and "unsupported" results give
    // false.
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.data()),
                               static_cast<int>(head.size())) == heif_filetype_yes_supported;
}

QImage HeifPicture::largestImage(const QString& path)
{
    const OpenHeif open = openFile(path);
    if (!open.context)
        return {};
    std::vector<Handle> handles = topLevelImages(open.context.get());
    // The handles' sizes are those of the decoded pictures, so the largest can be found before
    // decoding; the next largest stands in when one fails.
    std::stable_sort(handles.begin(), handles.end(), [](const Handle& a, const Handle& b) {
        return area(a.get()) > area(b.get());
    });
    for (const Handle& handle : handles) {
        QImage image = decode(handle.get());
        if (!image.isNull())
            return image;
    }
    return {};
}

QImage HeifPicture::firstImage(const QString& path)
{
    const OpenHeif open = openFile(path);
    if (!open.context)
        return {};
    const std::vector<Handle> handles = topLevelImages(open.context.get());
    // The front handle is the first one that passed topLevelImages, and no other is tried if it
    // fails to decode.
    return handles.empty() ? QImage() : decode(handles.front().get());
}
