#pragma once

#include <ktgeo/core/pline/CKtLineArc3d.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdGeExtents3d.h>

class KtDbPLine;

/// A bulge polyline as a list of `CKtLineArc3d` segments, in polyline order, with the box of them all.
///
/// The polyline owns its segments: each is created on the heap and registered with the memory manager,
/// and unregistered before it is deleted. Copies hold copies of the segments.
class KTGEO_API CKtLineArcPolyline {
 public:
  /// No segments, an empty box.
  CKtLineArcPolyline();
  /// Copies the box and every segment.
  CKtLineArcPolyline(const CKtLineArcPolyline& other);
  /// Releases this polyline's segments and takes copies of `other`'s, and its box. Assigning a polyline
  /// to itself keeps it.
  CKtLineArcPolyline& operator=(const CKtLineArcPolyline& other);
  ~CKtLineArcPolyline();

  /// Replaces the segments by those of `polyline`: segment i from vertex i to vertex i + 1 with the
  /// bulge of vertex i (points with their z), and for a closed polyline the segment from the last vertex
  /// back to the first; the box becomes theirs. A polyline of fewer than two vertices leaves no segment
  /// and the box as it was.
  void SetData(const KtDbPLine& polyline);
  /// Deletes every segment; the box stays.
  void Release();

  /// True when some segment is an arc.
  bool HasArc() const;
  /// The segments, owned by this polyline.
  const CKtLineArc3dPtrArray& GetSegments() const { return m_segments; }
  /// The box of all segments.
  const OdGeExtents3d& GetExtents() const { return m_extents; }

 private:
  // Appends a registered copy of `segment`.
  void AddSegment(const CKtLineArc3d& segment);

  OdGeExtents3d m_extents;
  CKtLineArc3dPtrArray m_segments{0, 8};
};
