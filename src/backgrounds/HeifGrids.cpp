#include "backgrounds/HeifGrids.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QtEndian>

#include <unistd.h>

namespace {

// The boxes that describe the images are small; a larger one is no picture of ours.
constexpr qint64 largestMetaBox = qint64{16} * 1024 * 1024;

struct Box {
    QByteArray type;
    qint64 start = 0; // of the content, after the header
    qint64 end = 0;
};

// Reads a cursor's worth of big-endian numbers from a byte array, failing past its end.
class Reader {
public:
    Reader(const QByteArray& bytes, qint64 at, qint64 end)
        : m_bytes(bytes)
        , m_at(at)
        , m_end(std::min<qint64>(end, bytes.size()))
    {}

    bool ok() const { return m_ok; }
    qint64 at() const { return m_at; }
    quint64 number(int width)
    {
        if (width == 0)
            return 0;
        if (width < 0 || width > 8 || m_at + width > m_end) {
            m_ok = false;
            return 0;
        }
        quint64 value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | quint8(m_bytes[m_at + i]);
        m_at += width;
        return value;
    }
    QByteArray type()
    {
        if (m_at + 4 > m_end) {
            m_ok = false;
            return {};
        }
        m_at += 4;
        return m_bytes.mid(m_at - 4, 4);
    }

private:
    const QByteArray& m_bytes;
    qint64 m_at;
    qint64 m_end;
    bool m_ok = true;
};

// The header of the box at `at` of the bytes, of at most `room` bytes in all: its type and
// size (0 when the header is not whole or the size does not fit); `header` ends past it.
qint64 boxSize(Reader& header, qint64 at, qint64 room, QByteArray& type)
{
    auto size = qint64(header.number(4));
    type = header.type();
    if (size == 1)
        size = qint64(header.number(8));
    else if (size == 0)
        size = room;
    return header.ok() && size >= header.at() - at && size <= room ? size : 0;
}

// The boxes inside [start, end) of the bytes.
QList<Box> boxesIn(const QByteArray& bytes, qint64 start, qint64 end)
{
    QList<Box> boxes;
    for (qint64 at = start; at + 8 <= end;) {
        Reader header(bytes, at, end);
        QByteArray type;
        const qint64 size = boxSize(header, at, end - at, type);
        if (size == 0)
            break;
        boxes.append({type, header.at(), at + size});
        at += size;
    }
    return boxes;
}

const Box* find(const QList<Box>& boxes, const char* type)
{
    for (const Box& box : boxes) {
        if (box.type == type)
            return &box;
    }
    return nullptr;
}

QByteArray readAt(int fd, qint64 offset, qint64 length)
{
    QByteArray bytes(length, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < length) {
        const ssize_t got =
            ::pread(fd, bytes.data() + filled, size_t(length - filled), offset + filled);
        if (got <= 0)
            return {};
        filled += got;
    }
    return bytes;
}

// The "meta" box, read from the file's top-level boxes; `contentStart` is where its children
// begin, past its header and its version and flags.
QByteArray metaBox(int fd, qint64 fileSize, qint64& contentStart)
{
    for (qint64 at = 0; at + 8 <= fileSize;) {
        const QByteArray head = readAt(fd, at, std::min<qint64>(16, fileSize - at));
        Reader header(head, 0, head.size());
        QByteArray type;
        const qint64 size = boxSize(header, 0, fileSize - at, type);
        if (size == 0)
            return {};
        if (type == "meta") {
            contentStart = header.at() + 4;
            return size <= largestMetaBox ? readAt(fd, at, size) : QByteArray();
        }
        at += size;
    }
    return {};
}

// The ids of the items of type "grid", from "iinf".
QList<quint32> gridItems(const QByteArray& meta, const Box& iinf)
{
    Reader reader(meta, iinf.start, iinf.end);
    const int version = int(reader.number(1));
    reader.number(3);
    reader.number(version == 0 ? 2 : 4); // entry count: the boxes tell
    QList<quint32> grids;
    for (const Box& infe : boxesIn(meta, reader.at(), iinf.end)) {
        if (infe.type != "infe")
            continue;
        Reader entry(meta, infe.start, infe.end);
        const int entryVersion = int(entry.number(1));
        entry.number(3);
        if (entryVersion < 2)
            continue;
        const auto id = quint32(entry.number(entryVersion == 2 ? 2 : 4));
        entry.number(2); // protection index
        if (entry.type() == "grid" && entry.ok())
            grids.append(id);
    }
    return grids;
}

struct Location {
    int method = 0;
    qint64 offset = 0;
};

constexpr quint64 bigOffset = quint64(1) << 62;

// Where each item's first extent is, from "iloc".
bool locations(const QByteArray& meta, const Box& iloc, QHash<quint32, Location>& out)
{
    Reader reader(meta, iloc.start, iloc.end);
    const int version = int(reader.number(1));
    reader.number(3);
    const int sizes = int(reader.number(2));
    const int offsetSize = (sizes >> 12) & 0xF;
    const int lengthSize = (sizes >> 8) & 0xF;
    const int baseSize = (sizes >> 4) & 0xF;
    const int indexSize = version >= 1 ? sizes & 0xF : 0;
    const quint64 count = reader.number(version < 2 ? 2 : 4);
    for (quint64 i = 0; i < count && reader.ok(); ++i) {
        Location location;
        const auto id = quint32(reader.number(version < 2 ? 2 : 4));
        if (version >= 1)
            location.method = int(reader.number(2) & 0xF);
        reader.number(2); // data reference index
        const quint64 base = reader.number(baseSize);
        const quint64 extents = reader.number(2);
        for (quint64 e = 0; e < extents && reader.ok(); ++e) {
            reader.number(indexSize);
            const quint64 offset = reader.number(offsetSize);
            reader.number(lengthSize);
            if (e == 0) {
                // Offsets of up to 64 bits each: a sum past any file is no place at all.
                location.offset =
                    base < bigOffset && offset < bigOffset ? qint64(base + offset) : -1;
            }
        }
        out.insert(id, location);
    }
    return reader.ok();
}

} // namespace

bool HeifGrids::fit(int fd, qint64 fileSize, qint64 mostPixels)
{
    qint64 contentStart = 0;
    const QByteArray meta = metaBox(fd, fileSize, contentStart);
    if (meta.isEmpty())
        return false;
    const QList<Box> boxes = boxesIn(meta, contentStart, meta.size());
    const Box* iinf = find(boxes, "iinf");
    if (!iinf)
        return false;
    const QList<quint32> grids = gridItems(meta, *iinf);
    if (grids.isEmpty())
        return true;
    QHash<quint32, Location> where;
    const Box* iloc = find(boxes, "iloc");
    if (!iloc || !locations(meta, *iloc, where))
        return false;
    const Box* idat = find(boxes, "idat");
    for (quint32 grid : grids) {
        const Location location = where.value(grid);
        // version, flags, rows - 1, columns - 1, then width and height of 16 or 32 bits
        QByteArray description;
        if (location.method == 1 && idat && location.offset >= 0 &&
            location.offset < idat->end - idat->start)
            description = meta.mid(idat->start + location.offset,
                                   std::min<qint64>(12, idat->end - idat->start - location.offset));
        else if (location.method == 0 && location.offset >= 0 && location.offset < fileSize)
            description =
                readAt(fd, location.offset, std::min<qint64>(12, fileSize - location.offset));
        if (description.size() < 8)
            return false;
        Reader reader(description, 0, description.size());
        reader.number(1);
        const int size = (reader.number(1) & 1) ? 4 : 2;
        reader.number(2);
        // Each side is checked alone first, so that their product cannot overflow.
        const quint64 width = reader.number(size);
        const quint64 height = reader.number(size);
        if (!reader.ok() || width > quint64(mostPixels) || height > quint64(mostPixels) ||
            width * height > quint64(mostPixels))
            return false;
    }
    return true;
}
