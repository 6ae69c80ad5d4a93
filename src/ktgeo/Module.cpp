// The library's entry point for load and unload. The library is an extension module of the host's
// frame: on load it initialises its module record and joins the frame's chain of extension libraries,
// through which the host finds its resources; on unload it ends the module again.

#include <dlfcn.h>

#include <new>

#include <ktgeo/ktgeo.h>
#include <ktgeo/platform/frame/ExtensionModule.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/scene/CTranFilePathOpr.h>

namespace {

// The module record, zero-initialised until the frame fills it on load.
AFX_EXTENSION_MODULE g_moduleRecord{};

// Releases the process-wide objects that the library creates on first use, before the extension module
// ends and the static objects are destroyed: the path translator of the scene records.
void ReleaseLazySingletons() {
  CTranFilePathOpr::Release();
}

// The handle that identifies this loaded library: the address at which the loader mapped it. Should the
// loader not tell, the address of the module record serves, which also belongs to this library alone.
HINSTANCE ThisLibraryHandle() {
  Dl_info info{};
  if (dladdr(static_cast<const void*>(&g_moduleRecord), &info) != 0 && info.dli_fbase != nullptr) {
    return info.dli_fbase;
  }
  return static_cast<HINSTANCE>(&g_moduleRecord);
}

}  // namespace

/// The module entry: called with the library's handle on process attach and detach (and on thread attach
/// and detach, which need nothing). Answers 0 only when the extension module cannot be initialised,
/// which fails the load.
extern "C" BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      if (!AfxInitExtensionModule(g_moduleRecord, instance)) return 0;
      // The chain of extension libraries owns the new entry from here on. Without memory for it the
      // module still loads, as it would without the entry.
      try {
        new CDynLinkLibrary(g_moduleRecord, FALSE);
      } catch (const std::bad_alloc&) {
      }
      break;
    case DLL_PROCESS_DETACH:
      ReleaseLazySingletons();
      AfxTermExtensionModule(g_moduleRecord, FALSE);
      break;
    default:
      break;
  }
  return 1;
}

namespace {

// The loader of this platform has no module entry of its own; a constructor and a destructor of the
// shared object call it with the process attach and detach reasons. A failed attach cannot fail the
// load here, but the handle passed is never null, so the attach does not fail.
__attribute__((constructor)) void AttachOnLoad() {
  DllMain(ThisLibraryHandle(), DLL_PROCESS_ATTACH, nullptr);
}

__attribute__((destructor)) void DetachOnUnload() {
  DllMain(ThisLibraryHandle(), DLL_PROCESS_DETACH, nullptr);
}

}  // namespace
