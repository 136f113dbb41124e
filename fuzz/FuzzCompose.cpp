// The fuzz target: every input is a product of two layers, composed in this process (see TwoLayerBuild).

#include "fuzz/TwoLayerBuild.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The code templates are copied beside the fuzzer; the folder goes when the process ends normally.
    static TwoLayerBuild build("/proc/self/exe");
    build.Compose({reinterpret_cast<const char*>(data), size});
    return 0;
}
