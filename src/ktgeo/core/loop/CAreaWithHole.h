#pragma once

#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CArray.h>

class CAreaWithHole;

/// A list of regions with holes by value.
using CAreaWithHoleArray = CArray<CAreaWithHole, CAreaWithHole&>;

/// A region with holes: the outer loop (this `CGeArea`) and the inner loops in the order they were added.
/// Copies are deep; assigning a region to itself keeps it.
class KTGEO_API CAreaWithHole : public CGeArea {
 public:
  /// No edges, no holes.
  CAreaWithHole();
  CAreaWithHole(const CAreaWithHole& other);
  /// The outer loop copied from `outer` (edges, plane vector, tag); no holes.
  CAreaWithHole(const CGeArea& outer);
  CAreaWithHole& operator=(const CAreaWithHole& other);
  ~CAreaWithHole() override;

  /// Appends one hole.
  void AddHole(const CGeArea& hole);
  /// Appends copies of all `holes`; passing this region's own hole list raises the frame's
  /// invalid-argument exception.
  void AddHole(const CGeAreaHoleArray& holes);
  /// Appends, in `other`'s order, each hole of `other` that this outer loop covers (`CGeArea::IsCover`
  /// with `tol`).
  void AddHoleFrom(const CAreaWithHole& other, double tol);
  /// Replaces the contents of `out` by copies of the holes.
  void GetHole(CGeAreaHoleArray& out) const;

 private:
  CGeAreaHoleArray m_holes;
};
