#include <ktgeo/scene/CTranFilePathOpr.h>

#include <ktgeo/platform/base/CKTMemoryManager.h>
#include <ktgeo/platform/base/KtMfcFun.h>
#include <ktgeo/platform/frame/CStringArray.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\EntData";
constexpr wchar_t kFlagSeparator = L'|';
constexpr wchar_t kUserRootFlag[] = L"0";

bool IsPathSeparator(wchar_t character) {
  return character == L'\\' || character == L'/';
}

// Whether `root` is a prefix of `path`, without regard to the case of A-Z, that ends at a separator: the
// root ends with one, or the path ends with the root or goes on with one. The empty root is a prefix of
// every path.
bool IsBelowRoot(const CString& path, const CString& root) {
  const int rootLength = root.GetLength();
  if (rootLength == 0) return true;
  if (path.GetLength() < rootLength) return false;
  CString head = path.Left(rootLength);
  CString upperRoot = root;
  if (head.MakeUpper() != upperRoot.MakeUpper()) return false;
  return IsPathSeparator(root.GetAt(rootLength - 1)) || path.GetLength() == rootLength ||
         IsPathSeparator(path.GetAt(rootLength));
}

// Whether the ".." parts of `relativePath` lead above the folder that it starts in.
bool ClimbsAboveStart(const CString& relativePath) {
  int depth = 0;
  int partStart = 0;
  const int length = relativePath.GetLength();
  for (int i = 0; i <= length; ++i) {
    if (i < length && !IsPathSeparator(relativePath.GetAt(i))) continue;
    const CString part = relativePath.Mid(partStart, i - partStart);
    if (part == L"..") {
      if (--depth < 0) return true;
    } else if (!part.IsEmpty() && part != L".") {
      ++depth;
    }
    partStart = i + 1;
  }
  return false;
}

// Whether `root` followed directly by `relativePath` names a path below the root: the two meet at a
// separator, or one of them is empty.
bool JoinsAtSeparator(const CString& root, const CString& relativePath) {
  return root.IsEmpty() || relativePath.IsEmpty() || IsPathSeparator(root.GetAt(root.GetLength() - 1)) ||
         IsPathSeparator(relativePath.GetAt(0));
}

}  // namespace

CTranFilePathOpr* CTranFilePathOpr::s_pInstance = nullptr;

CTranFilePathOpr* CTranFilePathOpr::Instance() {
  if (s_pInstance == nullptr) {
    s_pInstance = CKTMemoryManager::Instance()->AddMemoryInfo(new CTranFilePathOpr(), kUnit, __LINE__);
  }
  return s_pInstance;
}

void CTranFilePathOpr::Release() {
  if (s_pInstance != nullptr) {
    CKTMemoryManager::Instance()->RemoveMemoryInfo(s_pInstance, kUnit, __LINE__);
    delete s_pInstance;
  }
  s_pInstance = nullptr;
}

void CTranFilePathOpr::SetPathInfo(const CString& userRoot, const CString& systemRoot) {
  m_userRoot = userRoot;
  m_systemRoot = systemRoot;
}

int CTranFilePathOpr::AnalyseFilePathIsSys(CString path, CString& relativePath, int& flag) {
  int foundFlag = 0;
  int rootLength = 0;
  if (IsBelowRoot(path, m_systemRoot)) {
    foundFlag = 1;
    rootLength = m_systemRoot.GetLength();
  } else if (IsBelowRoot(path, m_userRoot)) {
    rootLength = m_userRoot.GetLength();
  } else {
    return 0;
  }
  relativePath = path.Mid(rootLength);
  flag = foundFlag;
  return 1;
}

int CTranFilePathOpr::TranFullPath2SimPath(const CString& fullPath, CString& out) {
  out = fullPath;
  if (fullPath.IsEmpty()) return 1;
  // A "|" in the path would split its short form in the wrong place when it is read back.
  if (fullPath.Find(kFlagSeparator) >= 0) return 0;

  CString relativePath;
  int flag = 0;
  if (!AnalyseFilePathIsSys(fullPath, relativePath, flag)) return 0;
  // A path that leaves its root through ".." does not lie below it, and its short form could not be
  // read back.
  if (ClimbsAboveStart(relativePath)) return 0;
  out.Format(L"%d|%s", flag, relativePath.GetString());
  return 1;
}

int CTranFilePathOpr::TranSimPath2FullPath(const CString& simPath, CString& out) {
  out = simPath;
  if (simPath.IsEmpty()) return 1;

  CStringArray parts;
  if (KtMfc::Fun::SplitCString(simPath, kFlagSeparator, parts) != 2) return 0;
  const CString& root = parts[0] == kUserRootFlag ? m_userRoot : m_systemRoot;
  const CString& relativePath = parts[1];
  // A stored path is outside data: it must not lead out of the root that it names.
  if (ClimbsAboveStart(relativePath) || !JoinsAtSeparator(root, relativePath)) return 0;
  out = root + relativePath;
  return 1;
}
