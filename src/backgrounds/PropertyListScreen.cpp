/*
 * Judges a property list from its raw bytes and stops with false at the first broken rule. The
 * opening bytes choose the path: binary lists go through BinaryWalk, anything else through an XML
 * stream reader. The walk reads the trailer first, because the offset table and the top object are
 * found through it, then descends by mutual recursion between visit, measure and children. Each
 * object's state and expanded size stay in one table, so a shared object is measured once yet
 * counted at every reference.
 */
#include "backgrounds/PropertyListScreen.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

// The trailer fields read in run() end exactly here: two single bytes at 6 and 7, then three
// 8-byte numbers from 8, and 8 + 3 * 8 = 32.
constexpr qsizetype trailerSize = 32;

// Bytes 01 02 with width 2 give 1 * 256 + 2 = 258. The caller has to check the bounds first, and a
// width above 8 would shift the leading bytes out.
quint64 bigEndian(QByteArrayView bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// The objects of a binary list ("bplist00"), walked from the top object. Each object is looked
// at once; what it expands to is remembered.
class BinaryWalk {
public:
    explicit BinaryWalk(QByteArrayView list)
        : m_list(list)
    {}

    bool run()
    {
        // At least 40 bytes, so header and trailer cannot overlap and every trailer read below
        // stays inside the list.
        if (m_list.size() < 8 + trailerSize || !m_list.startsWith("bplist00"))
            return false;
        const qsizetype trailer = m_list.size() - trailerSize;
        m_offsetSize = quint8(m_list[trailer + 6]);
        m_refSize = quint8(m_list[trailer + 7]);
        const quint64 count = bigEndian(m_list, trailer + 8, 8);
        const quint64 top = bigEndian(m_list, trailer + 16, 8);
        m_table = bigEndian(m_list, trailer + 24, 8);
        // The offset table must lie between header and trailer. Dividing the room by the entry
        // size avoids a product that could wrap: with the trailer at 100, the table at 90 and
        // 2-byte offsets, at most 5 objects are accepted. This also bounds the allocation below by
        // the size of the list.
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8 || m_table < 8 ||
            m_table > quint64(trailer) || count == 0 ||
            count > (quint64(trailer) - m_table) / m_offsetSize || top >= count)
            return false;
        m_objects.assign(count, {});
        qint64 expanded = 0;
        return visit(top, 0, expanded);
    }

private:
    // An open object is still being measured further up the recursion, so meeting it again means a
    // cycle. Only a done object's expanded size is final.
    enum class State : quint8 { unseen, open, done };
    struct Object {
        State state = State::unseen;
        qint64 expanded = 0;
    };

    // The start of an object, inside the objects' area.
    bool offsetOf(quint64 index, quint64& offset) const
    {
        // The index must be below the object count; run() has checked that the table holds that
        // many entries.
        offset = bigEndian(m_list, qsizetype(m_table + index * m_offsetSize), m_offsetSize);
        return offset >= 8 && offset < m_table;
    }

    // The byte count or element count of an object whose marker is at `at`; `at` moves past it.
    bool length(quint8 marker, quint64& at, quint64& out) const
    {
        // A low half of 0 to 14 is the length itself; 15 means an integer object with the length
        // follows. Bytes 5F 10 14 are a string of 20 units, and `at` ends 3 bytes past the marker.
        out = marker & 0x0F;
        ++at;
        if (out != 0x0F)
            return true;
        if (at >= m_table)
            return false;
        const auto sizeMarker = quint8(m_list[qsizetype(at)]);
        const int width = 1 << (sizeMarker & 0x0F);
        if ((sizeMarker & 0xF0) != 0x10 || width > 8 || at + 1 + width > m_table)
            return false;
        out = bigEndian(m_list, qsizetype(at + 1), width);
        at += 1 + width;
        return true;
    }

    // Testing the byte count first keeps the subtraction from going below zero, where at + bytes
    // could wrap for a huge count.
    bool fits(quint64 at, quint64 bytes) const { return bytes <= m_table && at <= m_table - bytes; }

    // Only a unit whose bytes are all zero counts as NUL: the two-byte letter 00 41 passes, 00 00
    // does not. The division comes first so that units * unitSize cannot wrap.
    bool stringHasNoNul(quint64 at, quint64 units, int unitSize) const
    {
        if (units > m_table / unitSize || !fits(at, units * unitSize))
            return false;
        for (quint64 i = 0; i < units; ++i) {
            bool zero = true;
            for (int b = 0; b < unitSize; ++b)
                zero = zero && m_list[qsizetype(at + i * unitSize + b)] == 0;
            if (zero)
                return false;
        }
        return true;
    }

    // Looks at the marker's type alone; the string's length and content are checked when visit()
    // reaches it.
    bool isString(quint64 index) const
    {
        quint64 offset = 0;
        if (!offsetOf(index, offset))
            return false;
        const quint8 type = quint8(m_list[qsizetype(offset)]) & 0xF0;
        return type == 0x50 || type == 0x60;
    }

    // Adds the object's expanded size to its parent's tally. An array with ten references to one
    // object of size 100 comes to 1 + 10 * 100 = 1001, though that object is measured once. The
    // index must be within m_objects.
    bool visit(quint64 index, int depth, qint64& expanded)
    {
        Object& object = m_objects[index];
        if (object.state == State::open) // a cycle
            return false;
        if (object.state == State::unseen) {
            object.state = State::open;
            if (!measure(index, depth, object.expanded))
                return false;
            m_objects[index].state = State::done;
        }
        expanded += m_objects[index].expanded;
        // Checked after every addition, so neither term ever exceeds the limit beforehand and the
        // sum cannot overflow.
        return expanded <= PropertyListScreen::mostObjects;
    }

    // The marker's high half gives the type. The object counts as 1 itself, and containers add
    // their children to that.
    bool measure(quint64 index, int depth, qint64& expanded)
    {
        quint64 at = 0;
        if (!offsetOf(index, at))
            return false;
        const auto marker = quint8(m_list[qsizetype(at)]);
        expanded = 1;
        quint64 count = 0;
        switch (marker & 0xF0) {
        case 0x00:
            return marker == 0x00 || marker == 0x08 || marker == 0x09 || marker == 0x0F;
        case 0x10:
        case 0x20:
            // The low half is a power of two: 3 means 8 bytes, and 4, the most allowed, means 16.
            return (marker & 0x0F) <= 4 && fits(at + 1, quint64(1) << (marker & 0x0F));
        case 0x30:
            return marker == 0x33 && fits(at + 1, 8);
        case 0x40:
            return length(marker, at, count) && fits(at, count);
        case 0x50:
            return length(marker, at, count) && stringHasNoNul(at, count, 1);
        case 0x60:
            return length(marker, at, count) && stringHasNoNul(at, count, 2);
        case 0x80:
            return fits(at + 1, (marker & 0x0F) + 1u);
        case 0xA0:
        case 0xC0:
            return length(marker, at, count) && children(at, count, depth, false, expanded);
        case 0xD0:
            // A dictionary holds a key and a value reference per entry, hence the doubling; the
            // bound on count keeps it from wrapping.
            return length(marker, at, count) && count <= m_table / 2 &&
                   children(at, count * 2, depth, true, expanded);
        default:
            return false;
        }
    }

    // A container's references; in a dictionary the first half are keys, which must be strings.
    bool children(quint64 at, quint64 count, int depth, bool dictionary, qint64& expanded)
    {
        // The top object has depth 0, so a container measured at depth 15 passes and one at depth
        // 16 is refused. Plain values do not come here and may sit one level deeper.
        if (depth >= PropertyListScreen::deepestNesting || count > m_table / m_refSize ||
            !fits(at, count * m_refSize))
            return false;
        for (quint64 i = 0; i < count; ++i) {
            const quint64 child = bigEndian(m_list, qsizetype(at + i * m_refSize), m_refSize);
            if (child >= m_objects.size())
                return false;
            // Must follow the range check, since isString() reads the offset table at this index.
            if (dictionary && i < count / 2 && !isString(child))
                return false;
            if (!visit(child, depth + 1, expanded))
                return false;
        }
        return true;
    }

    QByteArrayView m_list;
    int m_offsetSize = 0;
    int m_refSize = 0;
    // Start of the offset table, and so also the end of the area in which objects may lie.
    quint64 m_table = 0;
    std::vector<Object> m_objects;
};

} // namespace

// The test leaves out the version digits, so a binary list of another version is refused by the
// walk and not tried as XML.
bool PropertyListScreen::accepts(QByteArrayView list)
{
    return list.startsWith("bplist") ? acceptsBinary(list) : acceptsXml(list);
}

bool PropertyListScreen::acceptsBinary(QByteArrayView list)
{
    return BinaryWalk(list).run();
}

bool PropertyListScreen::acceptsXml(QByteArrayView list)
{
    QXmlStreamReader reader(list.toByteArray());
    int depth = 0;
    qint64 elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The extra level is for the root element. Leaf elements count as levels too, so a
            // string element inside a root and sixteen containers is at depth 18 and refused.
            if (++depth > deepestNesting + 1 || ++elements > mostObjects)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (reader.text().contains(QChar(0)))
                return false;
            break;
        default:
            break;
        }
    }
    // The loop also ends when the reader meets an error, so malformed or cut-off XML is caught
    // only here.
    return !reader.hasError();
}
