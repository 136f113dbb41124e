#include <dlfcn.h>

/// Makes binding units that live in shared libraries, for PlCreate.
class DynamicLinkFeature {
    // Naming the factory here is also what has it generated for every product that lists this layer.
    friend class PlCreate;

    /// Null when the library cannot be loaded; dlerror() says why. It stays loaded, as objects may hold its code.
    static Feature* Load(const char* library, const char* entryPoint)
    {
        void* handle = dlopen(library, RTLD_NOW);
        void* create = handle ? dlsym(handle, entryPoint) : nullptr;
        return create ? reinterpret_cast<Feature* (*)()>(create)() : nullptr;
    }
};
