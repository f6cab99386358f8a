/*
 * Reads a HEIF file in three steps: openFile() parses the container, topLevelImages() collects
 * handles to its pictures, and decode() turns one handle into a QImage. Handles are cheap next to
 * decoding, so pictures are compared by handle and decoded only when wanted. The libheif objects
 * are owned by smart pointers until the pixel buffer passes to the QImage.
 */
#include "backgrounds/HeifPicture.h"

#include <QFile>

#include <algorithm>
#include <libheif/heif.h>
#include <memory>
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

Context openFile(const QString& path)
{
    Context context(heif_context_alloc());
    if (!context)
        return nullptr;
    // The path is converted to the file system's encoding, since libheif takes a plain C string.
    const heif_error error =
        heif_context_read_from_file(context.get(), QFile::encodeName(path).constData(), nullptr);
    return error.code == heif_error_Ok ? std::move(context) : nullptr;
}

std::vector<Handle> topLevelImages(heif_context* context)
{
    const int count = heif_context_get_number_of_top_level_images(context);
    if (count <= 0)
        return {};
    std::vector<heif_item_id> ids(static_cast<size_t>(count));
    const int listed = heif_context_get_list_of_top_level_image_IDs(context, ids.data(), count);
    std::vector<Handle> handles;
    // Only the ids actually written are used, and an image whose handle cannot be had is left out,
    // so the result may be shorter than the count.
    for (int i = 0; i < listed; ++i) {
        heif_image_handle* handle = nullptr;
        if (heif_context_get_image_handle(context, ids[static_cast<size_t>(i)], &handle).code ==
            heif_error_Ok)
            handles.emplace_back(handle);
    }
    return handles;
}

// Matches the cleanup signature QImage expects, so that the last copy of the picture frees the
// decoder's image.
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
    // The output has eight bits a channel, so deeper pictures must be reduced while decoding.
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
        // No QImage owns the buffer yet, so it has to be released by hand here.
        heif_image_release(image);
        return {};
    }
    // Without an alpha channel the fourth byte is mere padding, and the RGBX format lets Qt treat
    // the picture as opaque.
    const QImage::Format format = heif_image_handle_has_alpha_channel(handle)
                                      ? QImage::Format_RGBA8888
                                      : QImage::Format_RGBX8888;
    // The decoder's stride is passed on because rows may be longer than width times four.
    return QImage(pixels, width, height, stride, format, releaseImage, image);
}

// Widened before multiplying: 50000 by 50000 is 2,500,000,000, more than a 32-bit int holds.
qint64 area(const heif_image_handle* handle)
{
    return qint64(heif_image_handle_get_width(handle)) * heif_image_handle_get_height(handle);
}

} // namespace

// Only a definite, supported match counts; libheif's "maybe" and "unsupported" answers both give
// false.
bool HeifPicture::matches(QByteArrayView head)
{
    return heif_check_filetype(reinterpret_cast<const uint8_t*>(head.data()),
                               static_cast<int>(head.size())) == heif_filetype_yes_supported;
}

QImage HeifPicture::largestImage(const QString& path)
{
    const Context context = openFile(path);
    if (!context)
        return {};
    std::vector<Handle> handles = topLevelImages(context.get());
    // The handles' sizes are those of the decoded pictures, so the largest can be found before
    // decoding; the next largest stands in when one fails.
    std::stable_sort(handles.begin(), handles.end(), [](const Handle& a, const Handle& b) {
        // Strictly greater, with a stable sort, keeps equally large images in file order.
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
    const Context context = openFile(path);
    if (!context)
        return {};
    const std::vector<Handle> handles = topLevelImages(context.get());
    // Unlike largestImage(), this tries no other image when decoding fails.
    return handles.empty() ? QImage() : decode(handles.front().get());
}
