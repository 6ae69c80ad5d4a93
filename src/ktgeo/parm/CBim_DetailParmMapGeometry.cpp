#include <ktgeo/parm/CBim_DetailParmMap.h>

#include <utility>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/parm/detail/ParmUnits.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/polyline/KtPolyConvert.h>

using ktgeo::detail::kParmMapUnit;

namespace {

// Sub-keys of a border.
constexpr unsigned int kBorderBulgeKey = 10003;
constexpr unsigned int kBorderBeginKey = 20003;
constexpr unsigned int kBorderEndKey = 20004;

// Sub-keys of a matrix: row i is under the first key + i.
constexpr unsigned int kMatrixRowKey = 20003;
constexpr unsigned int kMatrixTranslationKey = 10003;
constexpr unsigned int kMatrixStoredRows = 3;

// Sub-keys of a polyline: vertex i is under the first key + i.
constexpr unsigned int kVertexCountKey = 3;
constexpr unsigned int kClosedKey = 4;
constexpr unsigned int kVertexPointKey = 20003;
constexpr unsigned int kVertexBulgeKey = 10003;

// Sub-keys of the two kinds of solid.
constexpr unsigned int kSolidBorderKey = 60003;
constexpr unsigned int kSolidPlineKey = 60004;
constexpr unsigned int kSolidPointKey = 20003;
constexpr unsigned int kSolidVectorKey = 20004;
constexpr unsigned int kSolidNumberKey = 10003;

bool IsStorableVertexCount(int count) {
  return count >= 0 && count <= CBim_DetailParmMap::kMaxPolylineVertices;
}

void FillBorder(CBim_DetailParmMap& map, const CGeBorder& border) {
  map.AddDoubleValue(kBorderBulgeKey, border.GetBulge());
  map.AddXYZValue(kBorderBeginKey, border.GetPointBegin());
  map.AddXYZValue(kBorderEndKey, border.GetPointEnd());
}

void ReadBorder(const CBim_DetailParmMap& map, CGeBorder& border) {
  double bulge = 0.0;
  OdGePoint3d begin;
  OdGePoint3d end;
  map.GetDoubleValue(kBorderBulgeKey, bulge);
  map.GetXYZValue(kBorderBeginKey, begin);
  map.GetXYZValue(kBorderEndKey, end);
  border.SetBulge(bulge);
  border.SetPointBegin(begin);
  border.SetPointEnd(end);
}

void FillMatrix(CBim_DetailParmMap& map, const OdGeMatrix3d& matrix) {
  for (unsigned int row = 0; row < kMatrixStoredRows; ++row) {
    map.AddXYZValue(kMatrixRowKey + row, matrix(row, 0), matrix(row, 1), matrix(row, 2));
    map.AddDoubleValue(kMatrixTranslationKey + row, matrix(row, 3));
  }
}

void ReadMatrix(const CBim_DetailParmMap& map, OdGeMatrix3d& matrix) {
  for (unsigned int row = 0; row < kMatrixStoredRows; ++row) {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double translation = 0.0;
    map.GetXYZValue(kMatrixRowKey + row, x, y, z);
    map.GetDoubleValue(kMatrixTranslationKey + row, translation);
    matrix(row, 0) = x;
    matrix(row, 1) = y;
    matrix(row, 2) = z;
    matrix(row, 3) = translation;
  }
}

void FillPline(CBim_DetailParmMap& map, const KtDbPLine& pline) {
  const int count = pline.numVerts();
  map.AddIntValue(kVertexCountKey, count);
  map.AddIntValue(kClosedKey, pline.isClosed() != 0 ? 1 : 0);
  for (int i = 0; i < count; ++i) {
    OdGePoint3d point;
    double bulge = 0.0;
    pline.getPointAt(i, point);
    pline.getBulgeAt(i, bulge);
    const auto offset = static_cast<unsigned int>(i);
    map.AddXYZValue(kVertexPointKey + offset, point);
    map.AddDoubleValue(kVertexBulgeKey + offset, bulge);
  }
}

// The stored vertex count (0 when missing); false for a count that no polyline map can hold.
bool StoredVertexCount(const CBim_DetailParmMap& map, int& count) {
  count = 0;
  map.GetIntValue(kVertexCountKey, count);
  return IsStorableVertexCount(count);
}

// False, `pline` untouched, for a count out of range.
bool ReadPline(const CBim_DetailParmMap& map, KtDbPLine& pline) {
  int count = 0;
  if (!StoredVertexCount(map, count)) return false;
  int closed = 0;
  map.GetIntValue(kClosedKey, closed);
  OdArray<OdGePoint3d> points;
  OdArray<double> bulges;
  points.reserve(static_cast<unsigned int>(count));
  bulges.reserve(static_cast<unsigned int>(count));
  for (unsigned int i = 0; i < static_cast<unsigned int>(count); ++i) {
    OdGePoint3d point;
    double bulge = 0.0;
    map.GetXYZValue(kVertexPointKey + i, point);
    map.GetDoubleValue(kVertexBulgeKey + i, bulge);
    points.append(point);
    bulges.append(bulge);
  }
  // Fewer than two vertices are refused and leave the polyline empty and open, which is the answer.
  KtPoly::CreatePoly(points, bulges, closed == 1 ? 1 : 0, pline);
  return true;
}

// True when the map holds no entry under `key`, or a nested polyline map that can be read.
bool IsAbsentOrReadablePline(const CBim_DetailParmMap& map, unsigned int key,
                             const CBim_DetailParmMap* nested) {
  if (map.GetValue(key) == nullptr) return true;
  int count = 0;
  return nested != nullptr && StoredVertexCount(*nested, count);
}

}  // namespace

template <class Fill>
int CBim_DetailParmMap::AddComposite(unsigned int key, const Fill& fill) {
  if (m_entries.contains(key)) return 0;
  Owned<CBim_DetailParmMap> nested = MakeOwned<CBim_DetailParmMap>(kParmMapUnit);
  fill(*nested);
  return AddNestedMap(key, std::move(nested));
}

template <class Read>
int CBim_DetailParmMap::ReadComposite(unsigned int key, const Read& read) const {
  const CBim_DetailParmMap* nested = FindNestedMap(key);
  if (nested == nullptr) return 0;
  read(*nested);
  return 1;
}

int CBim_DetailParmMap::AddGeBorderValue(unsigned int key, const CGeBorder& border) {
  return AddComposite(key, [&](CBim_DetailParmMap& nested) { FillBorder(nested, border); });
}

int CBim_DetailParmMap::GetGeBorderValue(unsigned int key, CGeBorder& border) const {
  return ReadComposite(key, [&](const CBim_DetailParmMap& nested) { ReadBorder(nested, border); });
}

int CBim_DetailParmMap::AddMatrixValue(unsigned int key, const OdGeMatrix3d& matrix) {
  return AddComposite(key, [&](CBim_DetailParmMap& nested) { FillMatrix(nested, matrix); });
}

int CBim_DetailParmMap::GetMatrixValue(unsigned int key, OdGeMatrix3d& matrix) const {
  return ReadComposite(key, [&](const CBim_DetailParmMap& nested) { ReadMatrix(nested, matrix); });
}

int CBim_DetailParmMap::AddPlineValue(unsigned int key, const KtDbPLine& pline) {
  if (!IsStorableVertexCount(pline.numVerts())) return 0;
  return AddComposite(key, [&](CBim_DetailParmMap& nested) { FillPline(nested, pline); });
}

int CBim_DetailParmMap::GetPlineValue(unsigned int key, KtDbPLine& pline) const {
  const CBim_DetailParmMap* nested = FindNestedMap(key);
  return nested != nullptr && ReadPline(*nested, pline) ? 1 : 0;
}

int CBim_DetailParmMap::AddSolidValue(unsigned int key, const CGeBorder& border, const KtDbPLine& pline) {
  if (!IsStorableVertexCount(pline.numVerts())) return 0;
  return AddComposite(key, [&](CBim_DetailParmMap& nested) {
    nested.AddGeBorderValue(kSolidBorderKey, border);
    nested.AddPlineValue(kSolidPlineKey, pline);
  });
}

int CBim_DetailParmMap::GetSolidValue(unsigned int key, CGeBorder& border, KtDbPLine& pline) const {
  const CBim_DetailParmMap* nested = FindNestedMap(key);
  if (nested == nullptr) return 0;
  const CBim_DetailParmMap* borderMap = nested->FindNestedMap(kSolidBorderKey);
  const CBim_DetailParmMap* plineMap = nested->FindNestedMap(kSolidPlineKey);
  // Every part present is checked before any output changes.
  if (nested->GetValue(kSolidBorderKey) != nullptr && borderMap == nullptr) return 0;
  if (!IsAbsentOrReadablePline(*nested, kSolidPlineKey, plineMap)) return 0;
  if (borderMap != nullptr) ReadBorder(*borderMap, border);
  if (plineMap != nullptr) ReadPline(*plineMap, pline);
  return 1;
}

int CBim_DetailParmMap::AddSolidValue(unsigned int key, const OdGePoint3d& point, const KtDbPLine& pline,
                                      const OdGeVector3d& vector, double number) {
  if (!IsStorableVertexCount(pline.numVerts())) return 0;
  return AddComposite(key, [&](CBim_DetailParmMap& nested) {
    nested.AddXYZValue(kSolidPointKey, point);
    nested.AddXYZValue(kSolidVectorKey, vector);
    nested.AddDoubleValue(kSolidNumberKey, number);
    nested.AddPlineValue(kSolidPlineKey, pline);
  });
}

int CBim_DetailParmMap::GetSolidValue(unsigned int key, OdGePoint3d& point, KtDbPLine& pline,
                                      OdGeVector3d& vector, double& number) const {
  const CBim_DetailParmMap* nested = FindNestedMap(key);
  if (nested == nullptr) return 0;
  const CBim_DetailParmMap* plineMap = nested->FindNestedMap(kSolidPlineKey);
  if (!IsAbsentOrReadablePline(*nested, kSolidPlineKey, plineMap)) return 0;
  OdGePoint3d pointRead;
  OdGeVector3d vectorRead;
  double numberRead = 0.0;
  nested->GetXYZValue(kSolidPointKey, pointRead);
  nested->GetXYZValue(kSolidVectorKey, vectorRead);
  nested->GetDoubleValue(kSolidNumberKey, numberRead);
  if (plineMap != nullptr) {
    ReadPline(*plineMap, pline);
  } else {
    pline.reset(0, 0);
  }
  point = pointRead;
  vector = vectorRead;
  number = numberRead;
  return 1;
}

int CBim_DetailParmMap::AddNestedMap(unsigned int key, Owned<CBim_DetailParmMap> nested) {
  Owned<CBim_DetailParm_ParmMap> value = MakeOwned<CBim_DetailParm_ParmMap>(kParmMapUnit);
  value->SetValue(nested.release());
  return AddOwned(key, std::move(value));
}
