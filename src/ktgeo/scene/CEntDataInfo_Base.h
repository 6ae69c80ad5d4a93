#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CFaceLineData;
class CKTArchive;
class CSimEntInfo;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePlane;

/// One scene record: the common base of the five record kinds that a `CSimEntDataInfo` wrapper holds.
///
/// Readers of every kind trust nothing: they answer 0 on a short or damaged stream, or on a count or size
/// that the bytes left cannot hold, and leave the read position where reading stopped.
class KTGEO_API CEntDataInfo_Base {
 public:
  /// The record kind, stored in the wrapper's archive form.
  enum VersionID : int {
    VersionID_End3d = 1,            ///< `CEnd3dDataInfo`, a mesh
    VersionID_OthersType = 2,       ///< `COthersTypeEntDataInfo`, a list of single entities
    VersionID_Buffer = 3,           ///< `CBuffer_EntDataInfo`, an opaque byte block
    VersionID_TerrainAndWater = 4,  ///< `CTerrainAndWaterInfo`, terrain with water and solids
    VersionID_AnimationBuffer = 5,  ///< `CAnimationBufferDataInfo`, an animation buffer
  };

  /// The kind starts at 0; each kind's constructor sets its own.
  CEntDataInfo_Base();
  CEntDataInfo_Base(const CEntDataInfo_Base& other) = default;
  CEntDataInfo_Base& operator=(const CEntDataInfo_Base& other) = default;
  virtual ~CEntDataInfo_Base();

  /// Reads the record's archive form from the read position of `archive`. The base reads nothing: 1.
  virtual int SerializeFrom(const CKTArchive& archive);
  /// Appends the record's archive form to `archive`. The base writes nothing: 1.
  virtual int SerializeTo(CKTArchive& archive);

  /// Appends, per mesh of the record, its owner (the object that takes the mesh back through
  /// `SetEntInfo`) to `owners` and a new face and edge topology of it to `topologies`; the caller owns
  /// the topologies (registered with the memory manager). 1 when the kind has meshes, else 0.
  virtual int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) = 0;
  /// Hands a mesh back to `owner` (one of the owners from `GetFaceLineData`): its new points, face list
  /// in shell form and UVs. Kinds without meshes do nothing.
  virtual void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                          KtArray<float>& uvs) = 0;
  /// Moves the record by `matrix`. 1, except for the kinds that cannot move (0).
  virtual int TransFormBy(const OdGeMatrix3d& matrix) = 0;
  /// Widens `extents` (never reset) by the record's geometry. 1 when the kind reports a box; the base 0.
  virtual int GetExtents(OdGeExtents3d& extents);
  /// Cuts the record by `plane`, keeping the part on the side that the normal points to; the part cut
  /// off becomes a new entity in `out`, owned by the caller unless stated by the kind. The base: 0.
  virtual int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out);
  /// Appends the record's single entities to `out`: 1 where the kind has them (who owns them is stated
  /// by the kind), the base 0.
  virtual int GetSimEntInfoArr(KtArray<CSimEntInfo*>& out);

  /// The kind held in the record.
  VersionID GetStaticVersionID() const { return m_VersionID; }
  void SetStaticVersionID(VersionID kind) { m_VersionID = kind; }

 protected:
  VersionID m_VersionID;
};
