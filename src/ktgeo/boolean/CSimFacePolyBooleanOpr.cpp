/*
 * Clips the stored contour sets of two faces and hands the outcome to the first, and separately
 * tears down a two-level list of polyline tools.
 */
#include <ktgeo/boolean/CSimFacePolyBooleanOpr.h>

#include <ktgeo/boolean/detail/SimFacePolyUnit.h>
#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/platform/base/Owned.h>

using ktgeo::detail::kSimFacePolyUnit;

bool CSimFacePolyBooleanOpr::BooleanOperFace(CSimFacePoly& a, const CSimFacePoly& b, Zeph::BoolOperType op) {
  // Faces far apart still have a union, so only the other operations can stop early here.
  if (op != Zeph::kUnion && !a.CheckInterExtens(b)) return false;
  if (a.GetPolylineOpr() == nullptr || b.GetPolylineOpr() == nullptr) return false;

  // Clipping into a fresh polygon leaves both inputs whole until `Attach`, which also lets `a` and
  // `b` be one face.
  Owned<CPolyBooleanPolyline> result = MakeOwned<CPolyBooleanPolyline>(kSimFacePolyUnit);
  // The clipper takes its inputs as writable only to mark contours it passes over for a moment; both come
  // back as they were.
  beam_ClipPolygons(beam_ClipOpFromBoolOper(op), &a.GetPolylineOpr()->polygon, &b.GetPolylineOpr()->polygon,
                    &result->polygon);
  a.Attach(result.release());
  return true;
}

void CSimFacePolyBooleanOpr::FreeFacePoly(KtArray<KtArray<CPolylineDivideTool*>*>& groups) {
  for (KtArray<CPolylineDivideTool*>* group : groups) {
    if (group == nullptr) continue;
    for (CPolylineDivideTool* tool : *group)
      DeleteRegistered(tool, kSimFacePolyUnit);
    group->RemoveAll();
  }
  for (KtArray<CPolylineDivideTool*>* group : groups)
    DeleteRegistered(group, kSimFacePolyUnit);
  groups.RemoveAll();
}
