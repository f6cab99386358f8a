// The aerial names table, a property list in XML or binary form.
#include "FuzzSupport.h"
#include "backgrounds/AerialNames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AerialNames::parse(FuzzSupport::bytes(data, size));
    return 0;
}
