/*
 * Clips planar faces as contours and rebuilds a mesh from the clipped set. Meshes are first split
 * into face lists by their topology, and polylines become one-face meshes, so the pairwise
 * overloads all end in the form that takes two face lists; the folding overload clips contour by
 * contour itself. The clipper's coincidence tolerance is shared state, held by a scope object for
 * as long as contours are made, clipped and turned back.
 */
#include <ktgeo/boolean/CPolyBooleanOpr.h>

#include <cstdlib>
#include <memory>

#include <ktgeo/boolean/detail/ClipPolygonTrans.h>
#include <ktgeo/boolean/detail/FaceClip.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/clipper/detail/PolygonSetOwner.h>
#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/mesh/CFaceLineData.h>
#include <ktgeo/mesh/detail/FaceList.h>

using ktgeo::detail::ApartAxes;
using ktgeo::detail::CoincidentTolScope;
using ktgeo::detail::MeshCombination;
using ktgeo::detail::PolygonSetOwner;

namespace {

// A face naming a point that the mesh does not have cannot be laid out as a face; such a mesh is refused.
bool NamesItsPoints(const Ent3dData& mesh) {
  return ktgeo::detail::FaceIndicesNamePoints(mesh.faceList, mesh.points.length());
}

// Meshes whose boxes lie farther apart than this cannot meet.
constexpr double kApartTol = 0.1;

struct FreeVertices {
  void operator()(beam_Point2d* vertices) const { std::free(vertices); }
};

// The plan test ignores height: a face at z 50 above a result at z 0 is apart in space but may
// still meet it in x and y.
bool BoxesApart(const OdGeExtents3d& a, const OdGeExtents3d& b, ApartAxes axes) {
  return axes == ApartAxes::kSpace ? CGeoBaseCalculate::IsOutExtents3d(a, b, kApartTol)
                                   : CGeoBaseCalculate::IsOutExtents2d(a, b, kApartTol);
}

// The face of one polyline, or nothing.
bool PolylineFace(const KtDbPLine* polyline, Ent3dData& face) {
  return polyline != nullptr && face.SetOneFace(*polyline);
}

// What a face that lies apart from the running result does to it: nothing is shared, so an intersection
// keeps nothing, a union or exclusive-or takes the face whole, and a difference takes nothing away.
void AddApartFace(const Ent3dData& face, Zeph::BoolOperType op, Ent3dData& out) {
  // Switching on the clipper's operation, not on `op`, makes an apart pair read `op` exactly as a
  // clipped pair does.
  switch (beam_ClipOpFromBoolOper(op)) {
    case beam_Intersection:
      out.Release();
      break;
    case beam_Union:
    case beam_ExclusiveOr:
      out.Add3dData(face);
      break;
    case beam_Difference:
      break;
  }
}

}  // namespace

namespace ktgeo::detail {

// A face that yields no contour leaves `polygon` as it was.
void AddFaceContour(const EntFaceData& face, int hole, beam_PolygonSet& polygon) {
  beam_Contour contour{0, nullptr};
  if (!TransFaceToClipContour(face, contour)) return;
  const std::unique_ptr<beam_Point2d, FreeVertices> vertices(contour.vertices);
  beam_AppendContour(&polygon, &contour, hole);
}

// The result replaces `running`, so a fold can pass the same set in again; the caller still owns
// both sets.
void ClipInto(beam_ClipOp op, beam_PolygonSet& running, beam_PolygonSet& next) {
  beam_ClipPolygons(op, &running, &next, &running);
}

MeshCombination CombineMeshes(const Ent3dData& a, const Ent3dData& b, Zeph::BoolOperType op, Ent3dData& out,
                              double tol, ApartAxes axes) {
  // The topologies must outlive the clipping below, which works on face pointers taken from them.
  CFaceLineData topologyA;
  CFaceLineData topologyB;
  topologyA.SetData(a);
  topologyB.SetData(b);
  if (BoxesApart(*topologyA.GetExtents(), *topologyB.GetExtents(), axes)) return MeshCombination::kApart;
  // The list form refuses only an empty list, so a mesh without faces is reported as apart too.
  return CPolyBooleanOpr::BooleanOperFace(*topologyA.GetEntFacePtrs(), *topologyB.GetEntFacePtrs(), op, out,
                                          tol)
             ? MeshCombination::kCombined
             : MeshCombination::kApart;
}

}  // namespace ktgeo::detail

bool CPolyBooleanOpr::BooleanOperFace(const Ent3dData& a, const Ent3dData& b, Zeph::BoolOperType op,
                                      Ent3dData& out, double tol) {
  if (!NamesItsPoints(a) || !NamesItsPoints(b)) return false;
  return ktgeo::detail::CombineMeshes(a, b, op, out, tol, ApartAxes::kSpace) == MeshCombination::kCombined;
}

bool CPolyBooleanOpr::BooleanOperFace(const KtArray<EntFaceData*>& a, const KtArray<EntFaceData*>& b,
                                      Zeph::BoolOperType op, Ent3dData& out, double tol) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  const CoincidentTolScope tolerance(tol);
  PolygonSetOwner subject;
  PolygonSetOwner clip;
  ktgeo::detail::TransFacesToClipPolygon(a, subject.Set());
  ktgeo::detail::TransFacesToClipPolygon(b, clip.Set());
  ktgeo::detail::ClipInto(beam_ClipOpFromBoolOper(op), subject.Set(), clip.Set());
  // `out` is first written here, after both operands have become contours, which is why it may be
  // one of the input meshes.
  ktgeo::detail::TransClipPolygonToEnt3d(subject.Set(), out);
  return true;
}

bool CPolyBooleanOpr::BooleanOperFace(const KtArray<EntFaceData*>& faces, Zeph::BoolOperType op,
                                      Ent3dData& out, double tol) {
  if (faces.GetSize() < 2) return false;
  const CoincidentTolScope tolerance(tol);
  const beam_ClipOp clipOp = beam_ClipOpFromBoolOper(op);
  PolygonSetOwner running;
  ktgeo::detail::AddFaceContour(*faces[0], 0, running.Set());
  for (int i = 1; i < faces.GetSize(); ++i) {
    // A fresh set each round holds one face only. With exclusive-or and three identical faces, the
    // first two cancel and the third remains.
    PolygonSetOwner next;
    ktgeo::detail::AddFaceContour(*faces[i], 0, next.Set());
    ktgeo::detail::ClipInto(clipOp, running.Set(), next.Set());
  }
  ktgeo::detail::TransClipPolygonToEnt3d(running.Set(), out);
  return true;
}

bool CPolyBooleanOpr::BooleanOperFace(const Ent3dData& a, KtArray<KtDbPLine*> plines, Zeph::BoolOperType op,
                                      Ent3dData& out, double tol) {
  if (plines.IsEmpty() || !NamesItsPoints(a)) return false;
  out = a;
  for (const KtDbPLine* polyline : plines) {
    Ent3dData face;
    // A skipped polyline is not an empty operand: an intersection passes over it and keeps `out`.
    if (!PolylineFace(polyline, face)) continue;
    // The running result lies at z 0 while the polylines may not, so only x and y tell whether they meet.
    if (ktgeo::detail::CombineMeshes(out, face, op, out, tol, ApartAxes::kPlan) == MeshCombination::kApart) {
      // Once an intersection has emptied `out`, each later face also arrives here, and the result
      // stays empty.
      AddApartFace(face, op, out);
    }
  }
  return true;
}

bool CPolyBooleanOpr::BooleanOperFace(const KtDbPLine& a, const KtDbPLine& b, Zeph::BoolOperType op,
                                      Ent3dData& out, double tol) {
  Ent3dData faceA;
  Ent3dData faceB;
  if (!faceA.SetOneFace(a) || !faceB.SetOneFace(b)) return false;
  // The mesh form compares boxes in space, so outlines at z 0 and z 5 are refused even where they
  // overlap in plan.
  return BooleanOperFace(faceA, faceB, op, out, tol);
}
