// One fuzz target for every reader of outside bytes or text. A reader may answer failure, but it must
// never crash, read or write out of bounds, leak, overflow or allocate beyond what the input can justify.

#include <cstddef>
#include <cstdint>
#include <string>

#include <ktgeo/core/archive/CKT3dEntData.h>
#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/debugprint/CTestPrintOpr.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/parm/CBim_DetailParmMap.h>
#include <ktgeo/platform/base/CParm.h>
#include <ktgeo/platform/base/DataSet.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>
#include <ktgeo/scene/CMultiPackCtrl.h>
#include <ktgeo/scene/CSimEntDataInfo.h>
#include <ktgeo/scene/CSimEntInfo.h>
#include <ktgeo/scene/CTranFilePathOpr.h>

#include "FuzzReader.h"

namespace {

constexpr char kUnit[] = "Fuzz\\KtgeoFuzz";

// Reads one value record of the kind chosen by `kind`; false when the record did not read.
bool ReadValue(const CKTArchive& ar, unsigned kind) {
  // The case order fixes what a selector byte means in stored inputs, so moving a case changes
  // what they reach. Bytes wrap: 47 % 24 = 23 takes the default, the one remainder without a case
  // of its own.
  switch (kind % kValueKindCount) {
    case 0: {
      OdGePoint3d value;
      return ar.ReadData(value);
    }
    case 1: {
      OdGeVector3d value;
      return ar.ReadData(value);
    }
    case 2: {
      OdGePoint2d value;
      return ar.ReadData(value);
    }
    case 3: {
      OdGeVector2d value;
      return ar.ReadData(value);
    }
    case 4: {
      OdGeMatrix2d value;
      return ar.ReadData(value);
    }
    case 5: {
      OdGeMatrix3d value;
      return ar.ReadData(value);
    }
    case 6: {
      OdGePlane value;
      return ar.ReadData(value);
    }
    case 7: {
      OdArray<int> values;
      return ar.ReadData(values);
    }
    case 8: {
      OdArray<double> values;
      return ar.ReadData(values);
    }
    case 9: {
      OdArray<OdGePoint2d> values;
      return ar.ReadData(values);
    }
    case 10: {
      OdArray<OdGeVector2d> values;
      return ar.ReadData(values);
    }
    case 11: {
      OdArray<OdGePoint3d> values;
      return ar.ReadData(values);
    }
    case 12: {
      OdArray<OdGeVector3d> values;
      return ar.ReadData(values);
    }
    case 13: {
      CKtDbHandle handle;
      if (!ar.ReadData(handle)) return false;
      CKtDbHandle parsed;
      // Only the parse of the handle's own text is driven here; its result is not compared with
      // the handle.
      parsed.SetHandle(handle.GetStr());
      return true;
    }
    case 14: {
      CKtDbHandleArray handles;
      return ar.ReadData(handles);
    }
    case 15: {
      CGeBorder border;
      return ar.ReadData(border);
    }
    case 16: {
      CGeBorderArray borders;
      return ar.ReadData(borders);
    }
    case 17: {
      CGeArea area;
      return ar.ReadData(area);
    }
    case 18: {
      KtDbPLine polyline;
      return ar.ReadData(polyline);
    }
    case 19: {
      CParm parm;
      return ar.ReadData(parm);
    }
    case 20: {
      CParms parms;
      return ar.ReadData(parms);
    }
    case 21: {
      NDataModelDataSet dataSet;
      return ar.ReadData(&dataSet);
    }
    case 22: {
      CStringArray texts;
      return ar.ReadData(texts);
    }
    default: {
      CString text;
      return ar.ReadDataUTF8(text);
    }
  }
}

// Each pass uses up at least the selector byte, so the loop ends with the input at the latest, or
// at the first record that does not read.
void ReadValues(const CKTArchive& ar) {
  unsigned char kind = 0;
  while (ar.ReadData(kind) && ReadValue(ar, kind)) {
  }
}

// Every reader that accepted its record must write it back in a form that it reads again.
void CheckRereads(bool reread) {
  // The trap kills the process in every build type, unlike an assert, so the fuzzer keeps the
  // input that led here.
  if (!reread) __builtin_trap();
}

// A refused record is a valid answer and ends the check. An accepted one is written to a new
// archive and read into a fresh polyline; only the second read's answer is tested, the two
// polylines are not compared.
void ReadPolyline(const CKTArchive& ar) {
  KtDbPLine polyline;
  if (!polyline.ReadData(ar)) return;
  CKTArchive copy;
  polyline.AddData(copy);
  KtDbPLine again;
  CheckRereads(again.ReadData(copy) == 1);
}

// Any nonzero answer counts as accepted on the first read, but the reread must answer exactly 1.
void ReadEntity3d(const CKTArchive& ar) {
  CKT3dEntData entity;
  if (!entity.SerializeFrom(ar)) return;
  CKTArchive copy;
  entity.SerializeTo(copy);
  CKT3dEntData again;
  CheckRereads(again.SerializeFrom(copy) == 1);
}

void ReadMesh(const CKTArchive& ar) {
  Ent3dData mesh;
  if (!mesh.UnSerializeImp(ar)) return;
  CKTArchive copy;
  mesh.SerializeImp(copy);
  Ent3dData again;
  CheckRereads(again.UnSerializeImp(copy) == 1);
}

// Restores the process-wide mesh layout switch that the scene reader depends on.
class HasUvScope {
 public:
  explicit HasUvScope(int hasUV) : m_saved(CEnd3dDataInfo::m_bHasUV) { CEnd3dDataInfo::SetHasUVInfo(hasUV); }
  ~HasUvScope() { CEnd3dDataInfo::SetHasUVInfo(m_saved); }
  HasUvScope(const HasUvScope&) = delete;
  HasUvScope& operator=(const HasUvScope&) = delete;

 private:
  int m_saved;
};

// The cut plane and the move come from the bytes after the record when there are any, so that the fuzzer
// reaches degenerate planes and matrices too.
void ReadScene(const CKTArchive& ar) {
  // The lowest bit of this byte sets the switch, which must be in place before the scene is read:
  // 3 sets it to 1, 4 to 0. The scene is declared after the guard, so it is destroyed while the
  // switch still holds.
  unsigned char layout = 0;
  if (!ar.ReadData(layout)) return;
  HasUvScope hasUV(layout & 1);

  CSimEntDataInfo scene;
  if (!scene.SerializeFrom(ar)) return;

  // The move and the plane have values before the reads, and the reads' answers go untested, so an
  // input that ends with the scene record is still moved and cut.
  OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(100.0, -250.0, 30.0));
  ar.ReadData(move);
  OdGePlane plane(OdGePoint3d(0.0, 0.0, 50.0), OdGeVector3d(0.0, 0.0, 1.0));
  ar.ReadData(plane);

  scene.TransFormBy(move);
  OdGeExtents3d extents;
  scene.GetExtents(extents);

  {
    CSimEntInfo* below = nullptr;
    scene.SliceEnt3dData(plane, below);
    // A cut mesh hands the part below to the caller; a list of entities keeps its pieces.
    if (below && scene.GetVersion() == CEntDataInfo_Base::VersionID_End3d) DeleteRegistered(below, kUnit);
  }

  CKTArchive copy;
  scene.SerializeTo(copy);
}

// One controller serves the whole run, so it can carry state from packet to packet. A call may
// succeed without a joined archive; when there is one, this loop owns it, and resetting the
// pointer each pass keeps it from being released twice.
void ReadPackets(const CKTArchive& ar) {
  CMultiPackCtrl packets;
  for (;;) {
    CKTArchive* joined = nullptr;
    if (!packets.SerializeToArchive(ar, joined)) break;
    if (joined) DeleteRegistered(joined, kUnit);
  }
}

// The writer may refuse too, and then there is nothing to reread.
void ReadParameterMap(const CKTArchive& ar) {
  CBim_DetailParmMap map;
  if (!map.UnSerializeImp(ar)) return;
  CKTArchive copy;
  if (!map.SerializeImp(copy)) return;
  CBim_DetailParmMap again;
  CheckRereads(again.UnSerializeImp(copy) == 1);
}

void ReadJson(const std::uint8_t* data, std::size_t size) {
  CTestPrintOpr drawing;
  // The explicit size keeps zero bytes inside the text instead of ending it there.
  if (!drawing.loadJsonInfo(std::string(reinterpret_cast<const char*>(data), size))) return;
  std::string text;
  if (!drawing.saveJsonInfo(text)) return;
  CTestPrintOpr again;
  CheckRereads(again.loadJsonInfo(text));
}

// Release pairs with Instance at the end of each input; the early return comes before Instance, so
// it has nothing to release. The short form made by the first conversion is what the last one
// expands.
void ReadPaths(const CKTArchive& ar) {
  CString userRoot, systemRoot, path;
  if (!ar.ReadData(userRoot) || !ar.ReadData(systemRoot) || !ar.ReadData(path)) return;
  CTranFilePathOpr* paths = CTranFilePathOpr::Instance();
  paths->SetPathInfo(userRoot, systemRoot);
  CString shortPath, fullPath;
  paths->TranFullPath2SimPath(path, shortPath);
  paths->TranSimPath2FullPath(path, fullPath);
  paths->TranSimPath2FullPath(shortPath, fullPath);
  CTranFilePathOpr::Release();
}

}  // namespace

// The first byte picks the reader and the rest is its input: 13 % 9 = 4 selects the scene reader.
// JSON gets the raw bytes; the others read from an archive filled with them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto reader = static_cast<FuzzReader>(data[0] % kReaderCount);
  ++data;
  --size;
  if (reader == FuzzReader::kJson) {
    ReadJson(data, size);
    return 0;
  }

  CKTArchive ar;
  ar.AddData(data, static_cast<unsigned int>(size));
  // Filling comes first and the rewind second, so that the readers begin at the first byte after
  // the selector.
  ar.SeekToStart();
  switch (reader) {
    case FuzzReader::kArchiveValues:
      ReadValues(ar);
      break;
    case FuzzReader::kPolyline:
      ReadPolyline(ar);
      break;
    case FuzzReader::kEntity3d:
      ReadEntity3d(ar);
      break;
    case FuzzReader::kMesh:
      ReadMesh(ar);
      break;
    case FuzzReader::kScene:
      ReadScene(ar);
      break;
    case FuzzReader::kPackets:
      ReadPackets(ar);
      break;
    case FuzzReader::kParameterMap:
      ReadParameterMap(ar);
      break;
    case FuzzReader::kPaths:
      ReadPaths(ar);
      break;
    // Answered before the archive was built; with it the switch covers every enumerator.
    case FuzzReader::kJson:
      break;
  }
  return 0;
}
