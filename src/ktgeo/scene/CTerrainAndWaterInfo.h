#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/CEntDataInfo_Base.h>

/// Record kind 4: terrain points with three host values, a no-edit list, colour and texture, water, and
/// the solids on the terrain, which the record owns.
///
/// Archive form: the version 1 (4 raw bytes), terrain values 1 and 2 (int), the terrain points, terrain
/// value 3 (int), texture and colour (texts), the no-edit list, has-water and the water level (int), the
/// solid count (4 bytes) and each solid in the plain `CSimEntInfo_Solid` form, without its kind before it.
class KTGEO_API CTerrainAndWaterInfo : public CEntDataInfo_Base {
 public:
  /// Empty, every value 0.
  CTerrainAndWaterInfo();
  /// The copy owns copies of the solids, made through their archive form.
  CTerrainAndWaterInfo(const CTerrainAndWaterInfo& other);
  /// Deletes the solids held, then copies those of `other`; assigning a record to itself changes nothing.
  CTerrainAndWaterInfo& operator=(const CTerrainAndWaterInfo& other);
  /// Unregisters and deletes every solid.
  ~CTerrainAndWaterInfo() override;

  static VersionID GetStaticVersionID() { return VersionID_TerrainAndWater; }

  /// Replaces the points and the no-edit list and appends the solids read. 0 when a field is cut or
  /// damaged, when a count exceeds what the bytes left can hold or when a solid cannot be read.
  int SerializeFrom(const CKTArchive& archive) override;
  /// Writes every solid in the plain solid's form, whatever its class.
  int SerializeTo(CKTArchive& archive) override;

  /// No meshes of its own: 0.
  int GetFaceLineData(KtArray<void*>& owners, KtArray<CFaceLineData*>& topologies) override;
  /// Does nothing.
  void SetEntInfo(void* owner, OdArray<OdGePoint3d>& points, KtArray<long>& faceList,
                  KtArray<float>& uvs) override;
  /// Transforms every terrain point, then every solid. 1.
  int TransFormBy(const OdGeMatrix3d& matrix) override;
  /// Appends the record's own solid pointers: they stay owned by the record. 1.
  int GetSimEntInfoArr(KtArray<CSimEntInfo*>& out) override;

  /// Appends `points` to the terrain points and sets the three values.
  void SetTerrainInfo(const OdArray<OdGePoint3d>& points, int value1, int value2, int value3);
  /// Appends the terrain points to `points` and returns the three values.
  void GetTerrainInfo(OdArray<OdGePoint3d>& points, int& value1, int& value2, int& value3) const;
  /// Appends the no-edit list to `out`.
  void GetNoEdit(OdArray<int>& out) const;
  /// Appends `values` to the no-edit list.
  void SetNoEdit(const OdArray<int>& values);
  void GetColor(CString& color) const;
  void SetColor(const CString& color);
  void GetTextrue(CString& texture) const;
  void SetTextrue(const CString& texture);
  /// Sets the level and has-water to 1.
  void SetWaterLevel(int level);
  void GetWaterLevel(int& hasWater, int& level) const;
  /// Appends the solid pointers (plain `CSimEntInfo_Solid` objects), which the record owns from now on.
  void SetEntInfo(const KtArray<CSimEntInfo*>& solids);

 private:
  OdArray<OdGePoint3d> m_terrainPoints;
  int m_terrainValue1 = 0;
  int m_terrainValue2 = 0;
  int m_terrainValue3 = 0;
  OdArray<int> m_noEdit;
  CString m_color;
  CString m_texture;
  int m_waterLevel = 0;
  int m_hasWater = 0;
  KtArray<CSimEntInfo*> m_solids;
};
