// Cuts of the scene records by a plane: the part on the side that the plane's normal points to stays in
// the object, the part on the other side becomes a new entity that the caller owns.

#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdGeLineSeg3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/scene/CEnd3dDataInfo.h>
#include <ktgeo/scene/COthersTypeEntDataInfo.h>
#include <ktgeo/scene/CSimEntInfo.h>
#include <ktgeo/scene/CSimEntInfo_Cylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimMatCylinder.h>
#include <ktgeo/scene/CSimEntInfo_SimTextureSolid.h>
#include <ktgeo/scene/CSimEntInfo_Solid.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\EntData";
constexpr int kKeepBelow = 1;
constexpr int kCapWithSection = 1;
constexpr int kLeaveOpen = 0;

// The mesh arrays of an object that a cut replaces.
struct MeshArrays {
  OdArray<OdGePoint3d>& points;
  KtArray<long>& faceList;
  KtArray<unsigned char>& edgeVis;
};

// The pieces that the solid cut appends, owned until they are taken apart, also when the cut raises.
class PieceList {
 public:
  PieceList() = default;
  PieceList(const PieceList&) = delete;
  PieceList& operator=(const PieceList&) = delete;
  ~PieceList() {
    for (Ent3dData* piece : pieces)
      DeleteRegistered(piece, kUnit);
  }

  Ent3dData* At(int index) const { return index < pieces.GetSize() ? pieces[index] : nullptr; }

  KtArray<Ent3dData*> pieces;
};

// Cuts the mesh in `mesh` by `plane`. The part on the normal side replaces the mesh; when nothing of it
// lies on that side the mesh is emptied instead. The part on the other side is returned (null when there
// is none), so that it is handed out once, as the new entity, and never also kept.
Owned<Ent3dData> CutMesh(MeshArrays mesh, const OdGePlane& plane, int cap) {
  Ent3dData work;
  work.points = mesh.points;
  work.faceList = mesh.faceList;
  work.edgeFlags = mesh.edgeVis;

  PieceList cut;
  CSliceSolid_Plane::SliceSolidEnt(work, plane, kKeepBelow, cut.pieces, cap);
  const Ent3dData* above = cut.At(0);
  Ent3dData* below = cut.At(1);
  if (above == nullptr && below == nullptr) return nullptr;

  mesh.points.clear();
  mesh.faceList.RemoveAll();
  mesh.edgeVis.RemoveAll();
  if (above != nullptr) {
    mesh.points.append(above->points);
    mesh.faceList.Append(above->faceList);
    mesh.edgeVis.Append(above->edgeFlags);
  }
  if (below == nullptr) return nullptr;
  cut.pieces[1] = nullptr;
  return Owned<Ent3dData>(below, kUnit);
}

// A new solid of class `Solid` with the points, face list and edge visibility of `piece`.
template <class Solid = CSimEntInfo_Solid>
Owned<Solid> SolidFrom(const Ent3dData& piece) {
  Owned<Solid> solid = MakeOwned<Solid>(kUnit);
  solid->SetPointArr(piece.points);
  solid->SetFaceInfoArr(piece.faceList);
  solid->SetEdgeVisArr(piece.edgeFlags);
  return solid;
}

// A piece cut off an entity belongs to the same component, floor and handle.
void CopyIdentity(const CSimEntInfo& from, CSimEntInfo& to) {
  to.SetComType(from.GetComType());
  to.SetFloorID(from.GetFloorId());
  to.SetHandle(from.GetHandle());
}

enum class Side { kNear, kFar, kOn };

// Points within the plane's tolerance lie on it: they are neither kept nor cut off on their own, and the
// axis crosses the plane there.
Side SideOf(const OdGePoint3d& point, const OdGePlane& plane) {
  int side = 0;
  if (!CSliceSolid_Plane::CheckPointIsUpPlane(point, plane, side)) return Side::kOn;
  return side == 1 ? Side::kNear : Side::kFar;
}

// Where the segment from `from` to `to`, whose ends lie on opposite sides, crosses the plane.
OdGePoint3d Crossing(const OdGePoint3d& from, const OdGePoint3d& to, const OdGePlane& plane) {
  OdGePoint3d crossing;
  if (OdGeLineSeg3d(from, to).intersectWith(plane, crossing)) return crossing;
  // The ends lie on opposite sides, so the distances differ in sign and the crossing lies between them.
  const double fromDistance = plane.signedDistanceTo(from);
  const double toDistance = plane.signedDistanceTo(to);
  return from + (to - from) * (fromDistance / (fromDistance - toDistance));
}

OdArray<OdGePoint3d> Slice(const OdArray<OdGePoint3d>& points, int first, int end) {
  OdArray<OdGePoint3d> part;
  for (int i = first; i < end; ++i)
    part.append(points[i]);
  return part;
}

// Cuts the axis `axis` at its first crossing of `plane` from one side to the other. The axis keeps its
// part on the normal side (points on the plane between the sides stay with it) and the far part, in axis
// order and with the crossing point, is returned; it is empty when nothing is cut off. An axis wholly on
// the far side is emptied and returned whole.
OdArray<OdGePoint3d> CutAxis(OdArray<OdGePoint3d>& axis, const OdGePlane& plane) {
  const int count = static_cast<int>(axis.length());
  int firstNear = -1;
  int firstFar = -1;
  OdArray<Side> sides;
  for (int i = 0; i < count; ++i) {
    const Side side = SideOf(axis[i], plane);
    sides.append(side);
    if (side == Side::kNear && firstNear < 0) firstNear = i;
    if (side == Side::kFar && firstFar < 0) firstFar = i;
  }
  if (firstFar < 0) return {};
  if (firstNear < 0) {
    OdArray<OdGePoint3d> whole = axis;
    axis.clear();
    return whole.length() >= 2 ? whole : OdArray<OdGePoint3d>();
  }

  OdArray<OdGePoint3d> kept;
  OdArray<OdGePoint3d> farPart;
  if (firstNear < firstFar) {
    // Near first: the axis is cut where it first reaches the far side.
    const int at = firstFar;
    const bool onPlane = sides[at - 1] == Side::kOn;
    const OdGePoint3d crossing = onPlane ? axis[at - 1] : Crossing(axis[at - 1], axis[at], plane);
    kept = Slice(axis, 0, at);
    if (!onPlane) kept.append(crossing);
    farPart.append(crossing);
    farPart.append(Slice(axis, at, count));
  } else {
    // Far first: the axis is cut where it first reaches the near side.
    const int at = firstNear;
    const bool onPlane = sides[at - 1] == Side::kOn;
    const OdGePoint3d crossing = onPlane ? axis[at - 1] : Crossing(axis[at - 1], axis[at], plane);
    farPart = Slice(axis, 0, at);
    if (!onPlane) farPart.append(crossing);
    kept.append(crossing);
    kept.append(Slice(axis, at, count));
  }
  axis = kept;
  return farPart;
}

// Cuts `axis`, the axis of `cylinder`, by `plane`; a far part of two points or more becomes a new
// cylinder of the same class in `out`, with the radius, the UV scale and the identity of `cylinder`.
// `setAxis(piece, points)` gives the new cylinder its axis.
template <class Cylinder, class SetAxis>
int CutCylinder(Cylinder& cylinder, OdArray<OdGePoint3d>& axis, const OdGePlane& plane, CSimEntInfo*& out,
                SetAxis setAxis) {
  const OdArray<OdGePoint3d> farPart = CutAxis(axis, plane);
  if (farPart.length() < 2) return 1;
  Owned<Cylinder> piece = MakeOwned<Cylinder>(kUnit);
  setAxis(*piece, farPart);
  piece->SetRadio(cylinder.GetRadio());
  float u = 0.0f;
  float v = 0.0f;
  cylinder.getUVScale(u, v);
  piece->setUVScale(u, v);
  CopyIdentity(cylinder, *piece);
  out = piece.release();
  return 1;
}

}  // namespace

int CEnd3dDataInfo::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  Owned<Ent3dData> below = CutMesh({m_vertices, m_faceList, m_edgeVis}, plane, kCapWithSection);
  if (below) out = SolidFrom(*below).release();
  return 1;
}

int CSimEntInfo_Solid::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  Owned<Ent3dData> below = CutMesh({m_points, m_faceList, m_edgeVis}, plane, kLeaveOpen);
  if (!below) return 1;
  Owned<CSimEntInfo_Solid> piece = SolidFrom(*below);
  CopyIdentity(*this, *piece);
  out = piece.release();
  return 1;
}

int CSimEntInfo_SimTextureSolid::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  Owned<Ent3dData> below = CutMesh({m_points, m_faceList, m_edgeVis}, plane, kLeaveOpen);
  if (!below) return 1;
  Owned<CSimEntInfo_SimTextureSolid> piece = SolidFrom<CSimEntInfo_SimTextureSolid>(*below);
  CopyIdentity(*this, *piece);
  piece->m_cutBack = m_cutBack;
  piece->m_faceMove = m_faceMove;
  piece->m_font = m_font;
  piece->m_isGlass = m_isGlass;
  piece->m_isLighting = m_isLighting;
  piece->m_ptText = m_ptText;
  piece->m_rgb = m_rgb;
  piece->m_textRgb = m_textRgb;
  piece->m_textRo = m_textRo;
  piece->m_textSize = m_textSize;
  piece->m_strText = m_strText;
  piece->m_texturePath = m_texturePath;
  piece->m_transparency = m_transparency;
  piece->m_textVRad = m_textVRad;
  piece->m_textrueAttr = m_textrueAttr;
  piece->m_textureMode = m_textureMode;
  piece->m_align = m_align;
  piece->m_pbrInfo = m_pbrInfo;
  out = piece.release();
  return 1;
}

int CSimEntInfo_Cylinder::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  return CutCylinder(
      *this, m_points, plane, out,
      [](CSimEntInfo_Cylinder& piece, const OdArray<OdGePoint3d>& axis) { piece.SetPointArr(axis); });
}

int CSimEntInfo_SimMatCylinder::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  return CutCylinder(*this, m_matPoints, plane, out,
                     [](CSimEntInfo_SimMatCylinder& piece, const OdArray<OdGePoint3d>& axis) {
                       piece.SetMatPointArr(axis);
                     });
}

int COthersTypeEntDataInfo::SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) {
  KtArray<CSimEntInfo*> pieces;
  CSimEntInfo* lastPiece = nullptr;
  int index = 0;
  // The pieces join the list only at the end, so that they are not cut again; until then they are held
  // here and freed should a cut raise.
  try {
    while (index < m_entities.GetSize()) {
      CSimEntInfo* entity = m_entities[index];
      out = nullptr;
      const int cut = entity->SliceEnt3dData(plane, out);
      lastPiece = out;
      if (out != nullptr) pieces.Add(out);
      out = nullptr;
      if (cut != 0 && entity->IsNull() != 0) {
        m_entities.RemoveAt(index);
        DeleteRegistered(entity, kUnit);
        continue;
      }
      ++index;
    }
  } catch (...) {
    for (CSimEntInfo* piece : pieces)
      DeleteRegistered(piece, kUnit);
    throw;
  }
  m_entities.Append(pieces);
  out = lastPiece;
  return 1;
}
