#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>

/// Translates between full file paths and their short, root-relative form "<flag>|<rest>": flag 1 for a
/// path below the system root, 0 for one below the user root, the rest being the path after the root
/// (C:\Sys\Tex\a.png with the system root C:\Sys gives 1|\Tex\a.png). Stored scenes so survive a move of
/// either root. Roots are compared without regard to the case of A-Z; a root matches only as a prefix of
/// the path that ends at a separator ('\' or '/'), and an empty root matches every path. The system root
/// is tried first.
///
/// One process-wide translator, created on first use and set up by the host with `SetPathInfo`; the
/// library releases it when it is unloaded. Used from one thread at a time.
class KTGEO_API CTranFilePathOpr {
 public:
  /// The process-wide translator, created with empty roots on the first call; never null.
  static CTranFilePathOpr* Instance();
  /// Destroys the process-wide translator, if there is one; a later `Instance` makes a fresh one.
  static void Release();

  CTranFilePathOpr(const CTranFilePathOpr& other) = default;
  CTranFilePathOpr& operator=(const CTranFilePathOpr& other) = default;

  /// Stores both roots, replacing the ones before.
  void SetPathInfo(const CString& userRoot, const CString& systemRoot);

  /// Writes the short form of `fullPath` to `out` and answers 1; the empty path gives the empty text and
  /// 1. Answers 0, with `out` a copy of `fullPath`, for a path below neither root, a path that holds "|",
  /// and a path whose ".." parts climb above its root.
  int TranFullPath2SimPath(const CString& fullPath, CString& out);

  /// Writes the full path of the short form `simPath` to `out` (the root named by the flag, "0" for the
  /// user root and any other flag for the system root, followed by the rest) and answers 1; the empty
  /// text gives the empty text and 1. Answers 0, with `out` a copy of `simPath`, for a text that is not
  /// one flag and one rest split by a single "|", and for a rest whose ".." parts climb above the root or
  /// that would not continue the root at a separator.
  int TranSimPath2FullPath(const CString& simPath, CString& out);

 protected:
  CTranFilePathOpr() = default;
  ~CTranFilePathOpr() = default;

  /// Finds the root that `path` lies below: `flag` becomes 1 for the system root, 0 for the user root,
  /// and `relativePath` the path after that root, in the case of the input. Answers 0, leaving both
  /// outputs alone, when the path lies below neither root.
  int AnalyseFilePathIsSys(CString path, CString& relativePath, int& flag);

  static CTranFilePathOpr* s_pInstance;

 private:
  CString m_userRoot;
  CString m_systemRoot;
};
