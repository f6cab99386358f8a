// The update feed's body, judged against a running version.
#include "FuzzSupport.h"
#include "update/UpdateLookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UpdateLookup::judge(FuzzSupport::bytes(data, size), QStringLiteral("1.0.0"));
    return 0;
}
