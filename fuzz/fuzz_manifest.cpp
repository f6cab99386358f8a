// The aerial manifest ("entries.json").
#include "FuzzSupport.h"
#include "backgrounds/AerialManifest.h"

// The decoded result is dropped: only a crash, hang or sanitizer report counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AerialManifest::decode(FuzzSupport::bytes(data, size));
    return 0;
}
