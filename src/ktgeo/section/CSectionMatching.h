#pragma once

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

/// Tells whether two closed section outlines are congruent: whether a translation, a turn about Z and, if
/// need be, a mirroring carry one onto the other, and which matrix does it.
///
/// Outlines are compared as seen in plan, from +Z: an outline whose normal points down is read with its
/// arcs turning the way they run in plan.
///
/// Each outline is reduced, in standard form, to its vertex count, area and centroid and, per vertex, the
/// vector from the centroid, its length and the bulge. Two outlines match when their counts agree, their
/// areas differ by at most `kAreaTolerance`, and some cyclic shift of the first's vertices, turned about
/// Z, agrees with the second's: lengths within `kDistanceTolerance`, bulges within `kBulgeTolerance`,
/// vectors within `kVectorTolerance` per component. The mirror image is tried when the outline itself does
/// not fit. One source outline can be kept and compared with many targets.
class KTGEO_API CSectionMatching {
 public:
  /// The measures of one outline in standard form. Points and vectors lie at z = 0.
  struct KTGEO_API SectionData {
    /// Centroid of the area of the vertex polygon (bulges ignored).
    OdGePoint3d barycenter;
    /// Enclosed area, arcs included.
    double area = 0.0;
    int count = 0;
    OdArray<OdGePoint3d> points;
    OdArray<double> bulges;
    /// Vertex minus centroid, per vertex.
    OdArray<OdGeVector3d> vectors;
    /// Length of each vector.
    OdArray<double> distances;
    // The same measures of the mirror image, walked counter-clockwise from the image of the last vertex;
    // made on first need.
    OdArray<OdGeVector3d> mirroredVectors;
    OdArray<double> mirroredBulges;
    OdArray<double> mirroredDistances;
  };

  static constexpr double kAreaTolerance = 100.0;
  static constexpr double kDistanceTolerance = 1.0;
  static constexpr double kBulgeTolerance = 0.05;
  static constexpr double kVectorTolerance = 0.001;

  CSectionMatching() = default;
  CSectionMatching(const CSectionMatching&) = default;
  CSectionMatching& operator=(const CSectionMatching&) = default;
  virtual ~CSectionMatching();

  /// Keeps the measures of `source` for later `GetMatrix` calls. False, the kept measures unchanged, when
  /// `source` is open or has fewer than 2 vertices.
  bool SetSourceSection(const KtDbPLine& source);
  /// True when the kept source matches `target`; `matrix` then carries the source onto the target. False
  /// when no source has been kept. On false `matrix` is either untouched or holds a translation.
  bool GetMatrix(const KtDbPLine& target, OdGeMatrix3d& matrix);

  /// True when `a` matches `b`; `matrix` then carries `a` onto `b`: the translation to `b`'s centroid,
  /// times the turn, times the mirroring about the Y axis when mirrored, times the translation of `a`'s
  /// centroid to the origin.
  static bool GetMatrix(const KtDbPLine& a, const KtDbPLine& b, OdGeMatrix3d& matrix);
  /// True when `a` matches `b`; `mirrored` tells whether `a`'s mirror image was needed and `angle`
  /// (radians, [0, 2pi)) is the turn about Z, applied after the mirroring. Both are written only when the
  /// counts and areas agree.
  static bool GetMatrix(const KtDbPLine& a, const KtDbPLine& b, bool& mirrored, double& angle);
  /// True when `a` matches `b`.
  static bool IsSectionMatching(const KtDbPLine& a, const KtDbPLine& b);

 private:
  static bool GetSectionData(const KtDbPLine& pl, SectionData& data);
  /// Fills `data`'s mirrored measures unless they are there already.
  static void MakeMirrorData(SectionData& data);
  static bool GetMatrix(SectionData& a, const SectionData& b, OdGeMatrix3d& matrix);
  static bool GetMatrix(SectionData& a, const SectionData& b, bool& mirrored, double& angle);
  /// Tries every cyclic start of `a`'s measures against `b`'s, in order; the first that fits gives the
  /// turn from `a` to `b` in `angle`.
  static bool IsVecMatching(const OdArray<OdGeVector3d>& aVectors, const OdArray<double>& aBulges,
                            const OdArray<double>& aDistances, const OdArray<OdGeVector3d>& bVectors,
                            const OdArray<double>& bBulges, const OdArray<double>& bDistances, double& angle);
  /// out = source[start..n-1] followed by source[0..start-1].
  static void GetPosArray(int start, const OdArray<double>& source, OdArray<double>& out);
  static void GetPosArray(int start, const OdArray<OdGeVector3d>& source, OdArray<OdGeVector3d>& out);
  /// Every pair at one index within `tol`; true when `a` is empty.
  static bool IsEqual(const OdArray<double>& a, const OdArray<double>& b, double tol);
  /// Every pair at one index equal component by component within `kVectorTolerance`.
  static bool IsEqual(const OdArray<OdGeVector3d>& a, const OdArray<OdGeVector3d>& b);
  /// Turns every vector counter-clockwise about Z by `angle`; nothing for |angle| below 0.0001.
  static void RotateVectArray(OdArray<OdGeVector3d>& vectors, double angle);
  /// The angle from `from` to `to`, counter-clockwise about Z, in [0, 2pi).
  static double GetAngle(const OdGeVector3d& from, const OdGeVector3d& to);

  SectionData m_source;
};
