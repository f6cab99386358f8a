// The settings file as Kovani reads it at start: the store, the snapshot's repair, one tick.
#include "FuzzSupport.h"
#include "support/ModelRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ModelRig rig;
    QDir().mkpath(QFileInfo(rig.path()).absolutePath());
    QFile file(rig.path());
    if (!file.open(QIODevice::WriteOnly))
        return 0;
    file.write(FuzzSupport::bytes(data, size));
    file.close();
    AppModel& model = rig.make();
    rig.clock.advance(1);
    model.refresh();
    return 0;
}
