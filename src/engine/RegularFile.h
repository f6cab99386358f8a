#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A file opened for reading only when it is a regular one. The open never blocks, so a FIFO,
// a device or a socket put where a file is expected is refused instead of hanging the reader.
// Links are followed: a file the user linked into place is still read.
class RegularFile {
public:
    enum class Status { open, missing, notRegular, unreadable };

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status status() const { return m_status; }
    bool isOpen() const { return m_status == Status::open; }
    // The errno of a failed open (ENOENT, EACCES, EIO, ...), or 0.
    int error() const { return m_error; }
    // The open descriptor, blocking again, or -1; it stays owned by this object.
    int descriptor() const { return m_fd; }
    qint64 size() const { return m_size; }

    // The whole file when it is open and holds at most `limit` bytes. A file that grows past the
    // limit while it is read gives nothing too.
    std::optional<QByteArray> readAll(qint64 limit);

    // The file's bytes when it is a regular file of at most `limit` bytes.
    static std::optional<QByteArray> read(const QString& path, qint64 limit);

private:
    int m_fd = -1;
    Status m_status = Status::unreadable;
    int m_error = 0;
    qint64 m_size = 0;
};
