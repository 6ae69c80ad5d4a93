#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/WinTypes.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CKTArchive;

/// One 3D entity as the host carries it between its stores: a list of points with a parallel list of
/// integer codes, a colour index, a component type and id, the entity's handle and a flag that marks a
/// CAD entity. The meaning of the codes, the component type and id and the colour index is the host's.
///
/// The archive record holds the colour index, the component type, the CAD-entity flag, the points and
/// the codes, without a version number; the entity handle and the component id are not part of it.
/// Copies share the point and code storage until one side changes (the kit's arrays copy on write).
class KTGEO_API CKT3dEntData {
 public:
  CKT3dEntData();
  CKT3dEntData(const CKT3dEntData& other);
  CKT3dEntData& operator=(const CKT3dEntData& other);
  virtual ~CKT3dEntData();

  /// Replaces the codes, then the points, by copies of the arguments.
  void Set3dEntInfo(const OdArray<OdGePoint3d>& points, const OdArray<int>& codes);
  /// Replaces the contents of both outputs by copies of the points and the codes.
  void Get3dEntInfo(OdArray<OdGePoint3d>& points, OdArray<int>& codes) const;

  short GetColorIndex() const { return m_colorIndex; }
  short GetComType() const { return m_comType; }
  short GetComId() const { return m_comId; }
  unsigned __int64 GetEntHandle() const { return m_entHandle; }
  int GetIsCADEntity() const { return m_isCADEntity; }

  /// Stores the low 16 bits of `value` (70000 becomes 4464).
  void SetColorIndex(int value);
  /// Stores the low 16 bits of `value`.
  void SetComType(int value);
  void SetComId(short value) { m_comId = value; }
  void SetEntHandle(unsigned __int64 value) { m_entHandle = value; }
  void SetIsCADEntity(int value) { m_isCADEntity = value; }

  /// Appends the record: colour index and component type (2 bytes each), the CAD-entity flag (int), the
  /// point array and the code array records of `CKTArchive`. Returns 1.
  int SerializeTo(CKTArchive& ar) const;
  /// Reads a record written by `SerializeTo`. Returns 1 and replaces the recorded fields when the whole
  /// record was read; returns 0 and leaves the object unchanged when it is short. The entity handle and
  /// the component id are never touched.
  int SerializeFrom(const CKTArchive& ar);

 private:
  short m_colorIndex = 0;
  short m_comType = 0;
  int m_isCADEntity = 0;
  OdArray<OdGePoint3d> m_points;
  OdArray<int> m_codes;
  unsigned __int64 m_entHandle = 0;
  short m_comId = 0;
};
