// Hosts and plug-in scanners load and unload a plug-in many times in one
// session, and the runtime linked into the DLL does not give back all that it
// takes at load. So once loaded, the DLL stays loaded: a later load finds it
// in place and costs nothing. (The Linux library is marked so by its linker.)
#include <windows.h>

namespace {

[[gnu::constructor]] void keepThisModuleLoaded() noexcept {
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&keepThisModuleLoaded), &self);
}

} // namespace
