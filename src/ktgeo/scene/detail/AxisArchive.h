#pragma once

#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/scene/detail/SceneArchive.h>

namespace ktgeo::detail {

/// The own part of a cylinder's archive form, shared by the plain and the textured cylinder: the
/// sub-version, the radius, the axis points and the UV scale.
struct AxisPart {
  OdArray<OdGePoint3d>& points;
  float& radius;
  float& uScale;
  float& vScale;

  /// The radius and the axis from sub-version 1 on, the UV scale from 2 on.
  static constexpr int kSubVersion = 2;
  static constexpr int kUvScaleSubVersion = 2;

  void Write(CKTArchive& archive) const {
    archive.AddData(kSubVersion);
    AddRaw4Float(archive, radius);
    archive.AddData(points);
    AddRaw4Float(archive, uScale);
    AddRaw4Float(archive, vScale);
  }

  /// 0 when a field that the sub-version names is cut or damaged.
  int Read(const CKTArchive& archive) const {
    int subVersion = 0;
    if (!archive.ReadData(subVersion)) return 0;
    if (subVersion < 1) return 1;
    if (!ReadRaw4Float(archive, radius) || !archive.ReadData(points)) return 0;
    if (subVersion < kUvScaleSubVersion) return 1;
    return ReadRaw4Float(archive, uScale) && ReadRaw4Float(archive, vScale) ? 1 : 0;
  }

  /// Any sub-version passes; the axis points must be read where the sub-version has them.
  bool Try(const CKTArchive& archive) const {
    int subVersion = 0;
    if (!archive.ReadData(subVersion)) return false;
    if (subVersion < 1) return true;
    ReadRaw4Float(archive, radius);
    if (!archive.ReadData(points)) return false;
    if (subVersion >= kUvScaleSubVersion) {
      ReadRaw4Float(archive, uScale);
      ReadRaw4Float(archive, vScale);
    }
    return true;
  }
};

}  // namespace ktgeo::detail
