#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>
#include <ktgeo/scene/CSimEntInfo.h>

/// Record kind 2: a list of single entities, which the record owns, and the segment and floor settings.
///
/// Archive form: the version 2 (int), the entity count (4 raw bytes), per entity its kind (4 raw bytes)
/// and its own form, then UseSegName (int), SegName (text) and UseFloor (int). Older records end before
/// any of the last three fields; those keep their values.
class KTGEO_API COthersTypeEntDataInfo : public CEntDataInfo_Base {
 public:
  /// An empty list, UseFloor and UseSegName 0.
  COthersTypeEntDataInfo();
  /// The copy owns copies of the entities, made through their archive form.
  COthersTypeEntDataInfo(const COthersTypeEntDataInfo& other);
  /// Deletes the entities held, then copies those of `other`; assigning a list to itself changes nothing.
  COthersTypeEntDataInfo& operator=(const COthersTypeEntDataInfo& other);
  /// Unregisters and deletes every entity.
  ~COthersTypeEntDataInfo() override;

  static VersionID GetStaticVersionID() { return VersionID_OthersType; }

  /// Runs the trial parse (which turns `s_bErrorVer` on when it fails), then reads the entities and
  /// appends them. 0 when an entity cannot be read, when the count exceeds what the bytes left can hold
  /// or when a field is cut; the entities read before stay appended.
  int SerializeFrom(const CKTArchive& archive) override;
  /// 0, the fields after it not written, as soon as an entity cannot be written.
  int SerializeTo(CKTArchive& archive) override;
  /// True when the list that follows the version at the read position parses as one whose sub-version-1
  /// solids carry their UVs as doubles. Always seeks back to where it started and never throws; it may
  /// change the segment and floor fields, which the real read overwrites.
  bool TrySerializeFrom(const CKTArchive& archive);

  /// Calls `GetFaceLineData` of each entity in order, so that owner k is the entity that topology k
  /// describes. 1.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Calls `SetEntInfo` of every entity whose address is `owner`.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms every entity by its own `TransFormBy`. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Widens `extents` by every entity that reports a box. 1.
  int GetExtents(OdGeExtents3d& extents) override;
  /// Cuts every entity; entities that become null are removed and deleted, and the pieces cut off join
  /// the list once each. `out` is left holding the last entity's piece when it joined the list (owned by
  /// the list), else null. 1.
  int SliceEnt3dData(const OdGePlane& plane, CSimEntInfo*& out) override;
  /// Appends a new copy of each entity, in order, made through its archive form; the caller owns the
  /// copies (registered with the memory manager). 1.
  int GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) override;

  /// Creates an empty entity of kind `type` (registered with the memory manager; the caller owns it).
  /// Kinds without a class of their own (1, 9, 0, negative, above 10) give a `CSimEntInfo_Vegetation`.
  static CSimEntInfo* BuildSimEntInfo(CSimEntInfo::EntType type);
  /// Appends `entity`, which the list owns from now on.
  void AddSimEntInfo(CSimEntInfo* entity);
  /// Appends every pointer of `entities`, which the list owns from now on.
  void SetSimEntInfoArr(KtArray<CSimEntInfo*> entities);
  /// Empties the list without deleting anything: the entities belong to whoever holds their pointers.
  void DetachSimEntInfo();
  int GetSimEntInfoCount() const;
  /// A copy of the pointer list; the entities stay owned by the record.
  KtArray<CSimEntInfo*> GetSimEntInfoArr() const;

  int GetUseFloor() const;
  void SetUseFloor(int useFloor);
  int GetUseSegName() const;
  void SetUseSegName(int useSegName);
  CString GetSegName() const;
  void SetSegName(const CString& segName);

  /// The process-wide reader switch, false at load. The reader turns it on when the trial parse of a list
  /// fails; nothing in the library turns it off. While it is on, sub-version-1 solids read their system
  /// UVs as 4-byte floats instead of doubles.
  static bool GetErrorVer();
  static void SetErrorVer(bool errorVer);

 protected:
  static bool s_bErrorVer;

 private:
  KtArray<CSimEntInfo*> m_entities;
  int m_UseFloor = 0;
  int m_UseSegName = 0;
  CString m_SegName;
};
