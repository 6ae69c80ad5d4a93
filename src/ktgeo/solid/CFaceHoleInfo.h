#pragma once

#include <ktgeo/mesh/EntFaceData.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>

/// One outer face with the holes still to be cut out of it, and, after `DoSplitFace`, the faces and holes
/// that remain. The faces and holes handed to an info are its own only for `DoSplitFace`, which deletes
/// them and makes new ones (registered with the memory manager); `DetachFaceInfo` hands those on. The
/// destructor frees the two lists and none of the faces; copies share the face pointers.
class KTGEO_API CFaceHoleInfo {
 public:
  /// The faces list holds `outerFace`, the holes list is empty.
  explicit CFaceHoleInfo(EntFaceData_EdgeVis* outerFace);
  CFaceHoleInfo(const CFaceHoleInfo& other) = default;
  CFaceHoleInfo& operator=(const CFaceHoleInfo& other) = default;
  virtual ~CFaceHoleInfo();

  /// Appends `hole` to the holes to cut.
  void AddHole(EntFaceData_EdgeVis* hole);
  /// True when `face` is in the faces list.
  bool IsMainFace(const EntFaceData_EdgeVis* face) const;

  /// Subtracts every hole, in order, from the first face, in that face's own plane. All faces and holes
  /// held before are unregistered and deleted; the faces list then holds the outer faces of the result
  /// and the holes list their holes, new and registered, without parents. A hole that does not overlap
  /// the face leaves it as it was; a face covered wholly by its holes leaves both lists empty. False, and
  /// nothing changed, when the faces list is empty or the first face has no plane of its own to cut in
  /// (no points, all points within 0.001 of the first, points along a line that the face normal runs
  /// along, or coordinates that are not finite).
  bool DoSplitFace();

  /// Appends the faces to `faces` and the holes to `holes`, which own them from then on, and empties both
  /// own lists. True.
  bool DetachFaceInfo(KtArray<EntFaceData_EdgeVis*>& faces, KtArray<EntFaceData_EdgeVis*>& holes);

  /// The outer face first; after a split, the outer faces of the result. Not owned, except by the split.
  KtArray<EntFaceData_EdgeVis*> faces{0, 8};
  /// The holes to cut; after a split, the holes of the result.
  KtArray<EntFaceData_EdgeVis*> holes{0, 8};
};
