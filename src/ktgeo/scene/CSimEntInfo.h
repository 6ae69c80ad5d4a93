#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CFaceLineData;
class CKTArchive;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePlane;

/// A single scene entity, held by an entity list or a terrain record: the header that every kind shares.
///
/// Archive form of the header, the first part of every entity form: the version 1 (int), the floor id
/// (4 raw bytes), the handle (text), the component type, the entity kind, the solid type and the risk
/// mark (4 raw bytes each) and NoNeedTrans3DEnt (int). A derived kind writes its base's whole form, then
/// its own part, which opens with its sub-version (int).
///
/// Readers answer 0 on a short or damaged stream, on a count that the bytes left cannot hold, and when
/// the kind in the stream names another class than the entity's own (a plain solid cannot turn into a
/// textured one). The trial readers (`TrySerializeFrom`) answer whether the stream fits the current
/// layout; they read into the entity and leave the read position where they stopped.
class KTGEO_API CSimEntInfo {
 public:
  /// The entity kind.
  enum EntType : int {
    EntType_Default = 1,          ///< the header alone
    EntType_Solid = 2,            ///< `CSimEntInfo_Solid`
    EntType_Cylinder = 3,         ///< `CSimEntInfo_Cylinder`
    EntType_RefSolid = 4,         ///< `CSimEntInfo_RefSolid`
    EntType_SimTextureSolid = 5,  ///< `CSimEntInfo_SimTextureSolid`
    EntType_SimMatCylinder = 6,   ///< `CSimEntInfo_SimMatCylinder`
    EntType_NoloText = 7,         ///< `CSimEntInfo_NoloText`
    EntType_ObjEnt = 8,           ///< `CObjEntInfo`
    EntType_Vegetation = 9,       ///< `CSimEntInfo_Vegetation`
    EntType_DynamicTextrue = 10,  ///< `CSimEntInfo_DynamicTextrue`
  };

  /// Every number 0, the handle empty, the kind 1.
  CSimEntInfo();
  CSimEntInfo(const CSimEntInfo& other) = default;
  CSimEntInfo& operator=(const CSimEntInfo& other) = default;
  virtual ~CSimEntInfo();

  /// The trial read of the entity's form: true when every field could be read and the checked fields hold
  /// values of the current layout.
  virtual bool TrySerializeFrom(const CKTArchive& archive);
  /// Reads the entity's form. 1, or 0 as the class comment says.
  virtual int SerializeFrom(const CKTArchive& archive);
  /// Appends the entity's form. 1; a derived kind answers 0 when its base part did.
  virtual int SerializeTo(CKTArchive& archive);
  /// Appends the entity's owner (itself) and a new topology of its mesh, which the caller owns. 1 for the
  /// kinds with a mesh, else 0.
  virtual int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) = 0;
  /// Takes back a mesh when `owner` is this entity; see the kinds.
  virtual void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                          KtArray<float>& uvs) = 0;
  /// Moves the entity by `matrix`. 1.
  virtual int TransFormBy(const OdGeMatrix3d& matrix) = 0;
  /// Widens `extents` (never reset) by the entity's geometry. 1 when the kind reports a box; the base 0.
  virtual int GetExtents(OdGeExtents3d& extents);
  /// Cuts the entity by `plane`, keeping the part on the side that the normal points to; the part cut off
  /// becomes a new entity in `out` (owned by the caller). 1 when the kind cuts; the base 0.
  virtual int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out);
  /// 1 when the entity holds no geometry; the header alone 1.
  virtual int IsNull();
  /// Empties the mesh of the kinds that have one; the others do nothing.
  virtual void ClearSolidInfo();

  int GetFloorId() const { return m_floorId; }
  void SetFloorID(int floorId) { m_floorId = floorId; }
  CString GetHandle() const { return m_handle; }
  void SetHandle(const CString& handle) { m_handle = handle; }
  int GetComType() const { return m_comType; }
  void SetComType(int comType) { m_comType = comType; }
  int GetSolidType() const { return m_solidType; }
  void SetSolidType(int solidType) { m_solidType = solidType; }
  /// 0 or 1.
  int GetIsRiskMark() const { return m_isRiskMark; }
  void SetIsRiskMark(int isRiskMark) { m_isRiskMark = isRiskMark; }
  /// 0 or 1.
  int GetNoNeedTrans3DEnt() const { return m_noNeedTrans3DEnt; }
  void SetNoNeedTrans3DEnt(int noNeedTrans3DEnt) { m_noNeedTrans3DEnt = noNeedTrans3DEnt; }
  EntType GetEntType() const { return m_entType; }
  void SetEntType(EntType type) { m_entType = type; }

 protected:
  /// Appends the header with `kind` in place of the entity's own kind.
  void WriteHeader(CKTArchive& archive, EntType kind) const;

 private:
  int m_floorId = 0;
  CString m_handle;
  int m_comType = 0;
  int m_solidType = 0;
  int m_isRiskMark = 0;
  int m_noNeedTrans3DEnt = 0;
  EntType m_entType = EntType_Default;
};
