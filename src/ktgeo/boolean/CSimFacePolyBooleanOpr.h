#pragma once

#include <ktgeo/boolean/CSimFacePoly.h>
#include <ktgeo/clipper/BoolOperType.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

class CPolylineDivideTool;

/// Booleans of two face polygons, and the release of their read-back. Static members only.
class KTGEO_API CSimFacePolyBooleanOpr {
 public:
  CSimFacePolyBooleanOpr() = default;
  ~CSimFacePolyBooleanOpr() = default;
  CSimFacePolyBooleanOpr(const CSimFacePolyBooleanOpr&) = default;
  CSimFacePolyBooleanOpr& operator=(const CSimFacePolyBooleanOpr&) = default;

  /// Makes `a` into `a` op `b` (union, intersection, difference `a` minus `b`, any other value
  /// exclusive-or), clipped with the clipper's coincidence tolerance in force; `a` takes the result
  /// polygon and its extents, also when the result has no contours. `a` and `b` may be one face. False,
  /// both faces unchanged, when either face holds no polygon, or, for every op but union, when their
  /// extents lie more than 0.1 apart. Throws `std::bad_alloc` when memory runs out, `a` unchanged.
  static bool BooleanOperFace(CSimFacePoly& a, const CSimFacePoly& b, Zeph::BoolOperType op);

  /// Unregisters and deletes every tool of every group and every group, and empties `groups`.
  static void FreeFacePoly(KtArray<KtArray<CPolylineDivideTool*>*>& groups);
};
