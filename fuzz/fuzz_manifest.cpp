// The aerial manifest ("entries.json").
#include "FuzzSupport.h"
#include "backgrounds/AerialManifest.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzSupport::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AerialManifest::decode(FuzzSupport::bytes(data, size));
    return 0;
}
