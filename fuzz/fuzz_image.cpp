// A picture file chosen as a background: the full picture and the thumbnail, HEIF included.
#include "FuzzSupport.h"
#include "backgrounds/ImageStore.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QString picturePath;

} // namespace

void FuzzSupport::prepare()
{
    static QTemporaryDir folder;
    picturePath = folder.filePath(QStringLiteral("picture"));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QFile file(picturePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(FuzzSupport::bytes(data, size));
    file.close();
    ImageStore::decodeFull(picturePath);
    ImageStore::decodeThumb(picturePath);
    return 0;
}
