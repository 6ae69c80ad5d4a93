#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>

/// Reasons with which the loader calls a module's entry point.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

/// The record of one extension module; zero-initialised until `AfxInitExtensionModule` fills it.
struct AFX_EXTENSION_MODULE {
  BOOL bInitialized;
  HINSTANCE hModule;
  HINSTANCE hResource;
};

/// Fills `state` for the module `instance` and answers TRUE; a repeated call answers TRUE and changes
/// nothing. A null instance cannot be a loaded module: the call answers FALSE and leaves `state` as it was.
KTGEO_API BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE instance);

/// Removes from the chain and deletes every library made from `state`, then marks `state`
/// uninitialised. `bAll` is accepted for the host's call form: both values end the whole module.
/// Nothing happens for a module that was never initialised.
KTGEO_API void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

/// One entry of the process-wide chain of extension libraries, through which the host finds the
/// resources of its modules. Creating one (always with `new`) inserts it at the end of the chain, which
/// owns it from then on; `AfxTermExtensionModule` deletes it.
class KTGEO_API CDynLinkLibrary {
 public:
  /// `system` marks a library of the frame itself rather than of the application.
  explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL system = FALSE);
  virtual ~CDynLinkLibrary();
  CDynLinkLibrary(const CDynLinkLibrary&) = delete;
  CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

  const AFX_EXTENSION_MODULE& GetModule() const noexcept { return *m_state; }
  HINSTANCE GetModuleHandle() const noexcept { return m_module; }
  HINSTANCE GetResourceHandle() const noexcept { return m_resource; }
  BOOL IsSystem() const noexcept { return m_system; }

  /// The number of libraries in the chain, and the library at `index` (null outside the chain), in the
  /// order of their creation.
  static int GetChainLength() noexcept;
  static const CDynLinkLibrary* GetChainAt(int index) noexcept;

 private:
  const AFX_EXTENSION_MODULE* m_state;
  HINSTANCE m_module;
  HINSTANCE m_resource;
  BOOL m_system;
};
