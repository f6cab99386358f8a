#include "FuzzSupport.h"

// Targets that need more than the application object define their own.
__attribute__((weak)) void FuzzSupport::prepare()
{}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QCoreApplication application(*argc, *argv);
    FuzzSupport::prepare();
    return 0;
}
