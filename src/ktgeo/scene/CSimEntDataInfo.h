#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

class CEntDataInfo_Base;
class CFaceLineData;
class CKTArchive;
class CSimEntInfo;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePlane;

/// The wrapper of one scene record: the record kind (`CEntDataInfo_Base::VersionID`, 0 for none) and the
/// record, which the wrapper owns. It is what the host writes to and reads from an archive.
///
/// Archive form: the kind (int), then the record's own form when the wrapper holds a record.
class KTGEO_API CSimEntDataInfo {
 public:
  /// Kind 0, no record.
  CSimEntDataInfo();
  /// Copies through the archive form: the copy of a wrapper whose record the reader cannot create (an
  /// animation record) has the kind but no record. The copy of a wrapper without a record has its kind
  /// and no record.
  CSimEntDataInfo(const CSimEntDataInfo& other);
  /// Makes this wrapper a copy of `other` through the archive form (see `SerializeFrom`); from a wrapper
  /// without a record it takes the kind and releases its own record. Assigning a wrapper to itself
  /// changes nothing.
  CSimEntDataInfo& operator=(const CSimEntDataInfo& other);
  /// Unregisters and deletes the record.
  virtual ~CSimEntDataInfo();

  /// Reads the kind and the record. For kinds 1 to 4 a new record of that kind is read and replaces the
  /// one held. For any other kind the record held is refilled from the stream (its fields replaced), and
  /// without a record nothing more is read (1). 0, the wrapper unchanged, when the record cannot be read,
  /// or when the kind read names another kind than that of the record held.
  virtual int SerializeFrom(const CKTArchive& archive);
  /// Appends the kind and, when there is a record, the record's form and its result; else 1.
  virtual int SerializeTo(CKTArchive& archive) const;
  /// Forwarded to the record; 0 without one.
  virtual int TransFormBy(const OdGeMatrix3d& matrix);
  /// Forwarded to the record; 0 without one.
  virtual int GetExtents(OdGeExtents3d& extents);
  /// Forwarded to the record; 0 without one.
  virtual int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out);

  /// Forwarded to the record; 0 without one.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies);
  /// Forwarded to the record; nothing without one.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList, KtArray<float>& uvs);
  /// Forwarded to the record; 0 without one.
  int GetSimEntInfoArr(KtArray<CSimEntInfo*>& out);

  int GetVersion() const { return m_version; }
  /// The record, still owned by the wrapper; null when there is none.
  CEntDataInfo_Base* GetEntDataBaseInfo() const { return m_record; }
  /// Sets the kind to `kind` and deletes the record; kinds 1 to 4 get an empty record of their kind.
  void SetVersion(int kind);
  /// Takes `record` (which may be null) as the record; the wrapper owns it from now on. The record held
  /// before is not deleted: it belongs to the caller again, who fetched it with `GetEntDataBaseInfo`.
  /// The kind is not changed. An animation record (kind 5) is attached this way after `SetVersion(5)`.
  void SetEntDataBaseInfo(CEntDataInfo_Base* record);

 private:
  void DeleteRecord();

  int m_version = 0;
  CEntDataInfo_Base* m_record = nullptr;
};
