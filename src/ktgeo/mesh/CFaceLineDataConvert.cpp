#include <ktgeo/mesh/CFaceLineData.h>

#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/mesh/detail/MeshPointIndex.h>
#include <ktgeo/platform/base/KtCast.h>

namespace {

// Whether `outer` holds `hole` by the first point of the hole alone.
bool HoldsFirstPoint(const EntFaceData& outer, const EntFaceData& hole) {
  return !hole.points.isEmpty() &&
         CGeoBaseCalculate::GetPtOnLoopType(hole.points[0], outer.points) == CGeoBaseCalculate::kInLoop;
}

// Whether `outer` holds `hole` judged by its points in order: the first point inside or outside decides;
// points on the outline pass the decision on, and a hole wholly on the outline is held.
bool HoldsAllPoints(const EntFaceData& outer, const EntFaceData& hole) {
  for (const OdGePoint3d& point : hole.points) {
    switch (CGeoBaseCalculate::GetPtOnLoopType(point, outer.points)) {
      case CGeoBaseCalculate::kOutLoop:
        return false;
      case CGeoBaseCalculate::kInLoop:
        return true;
      default:
        break;
    }
  }
  return true;
}

double FaceArea(const EntFaceData& face) {
  return face.points.length() >= 3 ? KtGeFun::NormalOfPolygon(face.points).length() * 0.5 : 0.0;
}

unsigned char PlainEdgeFlag(const EntFaceData&, int) {
  return 1;
}

unsigned char FaceEdgeFlag(const EntFaceData_EdgeVis& face, int k) {
  return k < face.edgeFlags.GetSize() && face.edgeFlags[k] == 0 ? 0 : 1;
}

// Gives each hole its outer face and lays out the faces in the order they are written: each outer face
// followed by the holes it holds, in hole-list order, then the holes that no outer face holds, under the
// last outer face. A hole goes to the smallest outer face that holds it (the later one on equal areas),
// so that a ring inside the hole of another ring keeps its own hole. Only faces without a parent are
// outer faces, so a hole's parent is never a hole. False when there are holes but no outer face.
template <class Face, class Holds>
bool PlaceHoles(KtArray<Face*>& outerFaces, KtArray<Face*>& holeFaces, Holds&& holds) {
  if (holeFaces.IsEmpty()) return true;
  std::vector<int> candidates;
  for (int i = 0; i < outerFaces.GetSize(); ++i) {
    if (outerFaces[i]->parent == nullptr) candidates.push_back(i);
  }
  if (candidates.empty()) return false;

  const int holeCount = holeFaces.GetSize();
  std::vector<int> holder(static_cast<size_t>(holeCount), -1);
  if (candidates.size() >= 2) {
    std::vector<double> areas;
    areas.reserve(candidates.size());
    for (int i : candidates)
      areas.push_back(FaceArea(*outerFaces[i]));
    for (int h = 0; h < holeCount; ++h) {
      double smallest = 0.0;
      for (size_t c = candidates.size(); c-- > 0;) {
        if ((holder[static_cast<size_t>(h)] < 0 || areas[c] < smallest) &&
            holds(*outerFaces[candidates[c]], *holeFaces[h])) {
          holder[static_cast<size_t>(h)] = candidates[c];
          smallest = areas[c];
        }
      }
    }
  }

  KtArray<Face*> ordered(0, 8);
  ordered.SetCapacity(outerFaces.GetSize() + holeCount);
  for (int i = 0; i < outerFaces.GetSize(); ++i) {
    ordered.Add(outerFaces[i]);
    for (int h = 0; h < holeCount; ++h) {
      if (holder[static_cast<size_t>(h)] != i) continue;
      holeFaces[h]->parent = outerFaces[i];
      ordered.Add(holeFaces[h]);
    }
  }
  Face* lastOuter = outerFaces[candidates.back()];
  for (int h = 0; h < holeCount; ++h) {
    if (holder[static_cast<size_t>(h)] >= 0) continue;
    holeFaces[h]->parent = lastOuter;
    ordered.Add(holeFaces[h]);
  }
  outerFaces.Swap(ordered);
  holeFaces.RemoveAll();
  return true;
}

// Appends every face of the list to `out`: its count, negated for a hole, its points found or added
// through the point index, and one edge flag per edge.
template <class Face, class EdgeFlag>
void WriteFaces(const KtArray<Face*>& faces, Ent3dData& out, EdgeFlag&& edgeFlag) {
  if (faces.IsEmpty()) return;
  // A mesh that has faces but no edge flags gets its own flags first, so that the flags appended here
  // line up with their edges.
  if (out.edgeFlags.IsEmpty()) out.CreateEdgeVisArr();
  ktgeo::detail::MeshPointIndex meshPoints(out);
  for (const Face* face : faces) {
    const int count = KtCast::ToInt(face->points.length());
    out.faceList.Add(face->parent != nullptr ? -static_cast<long>(count) : static_cast<long>(count));
    for (int k = 0; k < count; ++k) {
      out.faceList.Add(meshPoints.FindOrAddMeshPoint(face->points[static_cast<unsigned>(k)]));
      out.edgeFlags.Add(edgeFlag(*face, k));
    }
  }
}

}  // namespace

bool CFaceLineData::EntFaceData2Ent3dData(KtArray<EntFaceData*>& outerFaces, KtArray<EntFaceData*>& holeFaces,
                                          Ent3dData& out) {
  if (!PlaceHoles(outerFaces, holeFaces, HoldsFirstPoint)) return false;
  WriteFaces(outerFaces, out, PlainEdgeFlag);
  return true;
}

bool CFaceLineData::EntFaceData_EdgeVis2Ent3dData(KtArray<EntFaceData_EdgeVis*>& outerFaces,
                                                  KtArray<EntFaceData_EdgeVis*>& holeFaces, Ent3dData& out) {
  if (!PlaceHoles(outerFaces, holeFaces, HoldsAllPoints)) return false;
  WriteFaces(outerFaces, out, FaceEdgeFlag);
  return true;
}
