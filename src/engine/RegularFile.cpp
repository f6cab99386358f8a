/*
 * Opens a path read-only, checks on the descriptor that it is a regular file, and reads it whole
 * under a byte limit. The constructor makes the checks and sets m_fd only after the last one
 * passes. So readAll and the destructor need to look at nothing but m_fd.
 */
#include "engine/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const QString& path)
{
    // O_NONBLOCK keeps the open itself from waiting for a FIFO's writer.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_error = errno;
        m_status = m_error == ENOENT || m_error == ENOTDIR ? Status::missing : Status::unreadable;
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        m_error = errno;
        ::close(fd);
        return;
    }
    // Judged on the open descriptor and not on the path, so the file checked is the one read even
    // if the path is replaced meanwhile.
    if (!S_ISREG(info.st_mode)) {
        m_error = EINVAL;
        m_status = Status::notRegular;
        ::close(fd);
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        m_error = errno;
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = info.st_size;
    m_status = Status::open;
}

RegularFile::~RegularFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QByteArray> RegularFile::readAll(qint64 limit)
{
    if (m_fd < 0 || m_size > limit)
        return std::nullopt;
    QByteArray bytes;
    bytes.resize(m_size + 1);
    qint64 filled = 0;
    // One byte more than the size is asked for, so a file that grew since fstat is noticed.
    while (filled < bytes.size()) {
        const ssize_t got = ::read(m_fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            m_error = errno;
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += got;
        // With a size of 100 and a limit of 150, the first 101 bytes filling up grows the buffer
        // to min(151, 202) = 151. Filling that too means the file is over the limit.
        if (filled == bytes.size() && filled <= limit)
            bytes.resize(std::min(limit + 1, filled * 2));
    }
    if (filled > limit)
        return std::nullopt;
    bytes.truncate(filled);
    return bytes;
}

std::optional<QByteArray> RegularFile::read(const QString& path, qint64 limit)
{
    RegularFile file(path);
    return file.readAll(limit);
}
