#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/solid/CFaceHoleInfo.h>
#include <ktgeo/solid/detail/FaceWorkList.h>

using ktgeo::detail::LoopArea;

namespace {

constexpr char kInfoUnit[] = "GeoBooleanOper\\FaceLineData";

// Whether `outer` holds `hole`: the first of its points that lies inside or outside the outline decides;
// a hole lying wholly on the outline is held.
bool Holds(const EntFaceData_EdgeVis& outer, const EntFaceData_EdgeVis& hole) {
  for (const OdGePoint3d& point : hole.points) {
    const auto type = CGeoBaseCalculate::GetPtOnLoopType(point, outer.points);
    if (type == CGeoBaseCalculate::kOutLoop) return false;
    if (type == CGeoBaseCalculate::kInLoop) return true;
  }
  return true;
}

// The outer face of least area that holds `hole`, so that a hole in an inner ring of nested faces goes to
// that ring and not to the ring around it; null when none holds it.
EntFaceData_EdgeVis* SmallestHolder(const KtArray<EntFaceData_EdgeVis*>& outerFaces,
                                    const EntFaceData_EdgeVis& hole) {
  EntFaceData_EdgeVis* best = nullptr;
  double bestArea = 0.0;
  for (EntFaceData_EdgeVis* outer : outerFaces) {
    if (!Holds(*outer, hole)) continue;
    const double area = LoopArea(outer->points);
    if (best == nullptr || area < bestArea) {
      best = outer;
      bestArea = area;
    }
  }
  return best;
}

void RemoveFirst(KtArray<EntFaceData_EdgeVis*>& list, const CFaceHoleInfo& info) {
  for (int i = 0; i < list.GetSize(); ++i) {
    if (info.IsMainFace(list[i])) {
      list.RemoveAt(i);
      return;
    }
  }
}

}  // namespace

bool CFaceLineData::EntFaceData_EdgeVis2Ent3dData(KtArray<EntFaceData_EdgeVis*>& outerFaces,
                                                  KtArray<EntFaceData_EdgeVis*>& holeFaces,
                                                  KtArray<EntFaceData_EdgeVis*>& cutHoles, Ent3dData& out) {
  if (cutHoles.IsEmpty()) return EntFaceData_EdgeVis2Ent3dData(outerFaces, holeFaces, out);

  // A cut hole moves into the info of the face it is cut from, which deletes it when it splits the face;
  // so it leaves the caller's list here. A hole that no face holds stays there, the caller's to free.
  std::vector<Owned<CFaceHoleInfo>> infos;
  for (int i = 0; i < cutHoles.GetSize();) {
    EntFaceData_EdgeVis* hole = cutHoles[i];
    EntFaceData_EdgeVis* outer = SmallestHolder(outerFaces, *hole);
    if (outer == nullptr) {
      ++i;
      continue;
    }
    hole->parent = outer;
    CFaceHoleInfo* info = nullptr;
    for (const Owned<CFaceHoleInfo>& made : infos)
      if (made->IsMainFace(outer)) info = made.get();
    if (info == nullptr) {
      infos.push_back(MakeOwned<CFaceHoleInfo>(kInfoUnit, outer));
      info = infos.back().get();
    }
    info->AddHole(hole);
    cutHoles.RemoveAt(i);
  }

  try {
    for (const Owned<CFaceHoleInfo>& info : infos) {
      RemoveFirst(outerFaces, *info);
      info->DoSplitFace();
      info->DetachFaceInfo(outerFaces, holeFaces);
    }
  } catch (...) {
    // Everything an info still holds goes back to the caller's lists, so that the caller frees it.
    for (const Owned<CFaceHoleInfo>& info : infos) {
      RemoveFirst(outerFaces, *info);
      info->DetachFaceInfo(outerFaces, cutHoles);
    }
    throw;
  }

  EntFaceData_EdgeVis2Ent3dData(outerFaces, holeFaces, out);
  return true;
}
