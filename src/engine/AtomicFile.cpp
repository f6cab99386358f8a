/*
 * Replaces a file by way of a temporary neighbour. The link is resolved first, so that the
 * temporary file lands in the real target's folder, where a rename can take its place in one step.
 * Any failure before or at the rename leaves the old contents untouched.
 */
#include "engine/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links as the kernel follows in one path.
constexpr int linkLimit = 40;
constexpr int nameAttempts = 100;

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            // A signal interrupted the call before any byte was written, so the same bytes are
            // tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take fewer bytes than asked: if 4 of 10 go out, the next round sends the
        // remaining 6.
        data += written;
        left -= written;
    }
    return true;
}

} // namespace

int AtomicFile::createFresh(const QString& stem, QLatin1String suffix, QString& name)
{
    for (int attempt = 0; attempt < nameAttempts; ++attempt) {
        const quint64 salt = QRandomGenerator::global()->generate64();
        name = stem + QLatin1Char('.') + QString::number(salt, 36) + suffix;
        const int fd = ::open(QFile::encodeName(name).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        // Only a name already taken is worth another salt; any other error ends the search at
        // once.
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

QString AtomicFile::resolvedTarget(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < linkLimit && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool AtomicFile::replace(const QString& path, const QByteArray& bytes)
{
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    QString temp;
    const int fd = createFresh(target, QLatin1String(".tmp"), temp);
    if (fd < 0)
        return false;
    const QByteArray tempName = QFile::encodeName(temp);
    // The replacement keeps the permissions the user gave the file.
    struct stat old {};
    if (::stat(targetName.constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const bool written = writeAll(fd, bytes) && ::fdatasync(fd) == 0;
    // Closed even after a failed write, so the descriptor never leaks.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tempName.constData(), targetName.constData()) != 0) {
        ::unlink(tempName.constData());
        return false;
    }
    return true;
}
