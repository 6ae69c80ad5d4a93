/*
 * Converts the kinds of debug curve to JSON objects and back. One table links types and names;
 * createNewCurvePtr uses it to pick the class for a name, and the new, still empty curve can then
 * read its members from a JSON object. The derived writers let the base write the type and then
 * add their own members, while the derived readers run the base reader and then put their own type
 * back. Border and text gather their input in locals and store it once everything has been read,
 * whereas a polygon appends point by point.
 */
#include <ktgeo/debugprint/CTestPrint_Curve.h>

#include <array>
#include <string_view>
#include <utility>

#include <ktgeo/debugprint/detail/DebugPrintJson.h>

namespace {

struct CurveTypeName {
  CTestPrint_Curve::CurveType type;
  std::string_view name;
};

// Both lookups walk this table, so a new kind needs a row here as well as a case in
// createNewCurvePtr. CurveType_None has no row, which is why a plain curve of that type cannot be
// written.
constexpr std::array<CurveTypeName, 3> kCurveTypeNames{{
    {CTestPrint_Curve::CurveType_Border, "Border"},
    {CTestPrint_Curve::CurveType_Polygon, "Polygon"},
    {CTestPrint_Curve::CurveType_Text, "Text"},
}};

// Writer and reader share these keys. A changed spelling would still survive a save and load, but
// text saved under the old key would read as if the member were missing; this holds for "bugle"
// too.
constexpr char kTypeKey[] = "type";
constexpr char kStartKey[] = "startPt";
constexpr char kEndKey[] = "endPt";
constexpr char kBulgeKey[] = "bugle";
constexpr char kPointsKey[] = "ptInfo";
constexpr char kPointKey[] = "pt";
constexpr char kPositionKey[] = "pos";
constexpr char kHeightKey[] = "height";
constexpr char kTextKey[] = "text";

}  // namespace

CTestPrint_Curve::CTestPrint_Curve() = default;

CTestPrint_Curve::~CTestPrint_Curve() = default;

bool CTestPrint_Curve::serializeImp(Json::Value& value) const {
  std::string name;
  if (!typeEnum2TypeName(m_curveType, name)) return false;
  value[kTypeKey] = name;
  return true;
}

bool CTestPrint_Curve::unSerializeImp(const Json::Value& value) {
  if (!ktgeo::detail::IsObjectOrNull(value)) return false;
  std::string name;
  // A missing "type" reads as empty text, which matches no row, so the answer is false and the
  // type stays.
  return ktgeo::detail::ReadTextMember(value, kTypeKey, name) && typeName2TypeEnum(name, m_curveType);
}

// Each kind has to override this: the base version copies only the base part, so the points,
// border or label of a derived curve would be lost.
CTestPrint_Curve* CTestPrint_Curve::Clone() const {
  return new CTestPrint_Curve(*this);
}

CTestPrint_Curve* CTestPrint_Curve::createNewCurvePtr(const std::string& typeName) {
  CurveType type = CurveType_None;
  if (!typeName2TypeEnum(typeName, type)) return nullptr;
  switch (type) {
    case CurveType_Border:
      return new CTestPrint_Border;
    case CurveType_Polygon:
      return new CTestPrint_Polygon;
    case CurveType_Text:
      return new CTestPrint_Text;
    // No row of the table yields CurveType_None, so a successful lookup does not lead here.
    case CurveType_None:
      break;
  }
  return nullptr;
}

bool CTestPrint_Curve::typeEnum2TypeName(const CurveType& type, std::string& name) {
  for (const CurveTypeName& entry : kCurveTypeNames) {
    if (entry.type == type) {
      name = entry.name;
      return true;
    }
  }
  return false;
}

bool CTestPrint_Curve::typeName2TypeEnum(const std::string& name, CurveType& type) {
  for (const CurveTypeName& entry : kCurveTypeNames) {
    if (entry.name == name) {
      type = entry.type;
      return true;
    }
  }
  return false;
}

CTestPrint_Border::CTestPrint_Border() : CTestPrint_Curve(CurveType_Border) {}

bool CTestPrint_Border::serializeImp(Json::Value& value) const {
  // The type is CurveType_Border at this point, which has a name, so the base's answer needs no
  // check.
  CTestPrint_Curve::serializeImp(value);
  // Coordinates are rounded to the six decimals of the point text, so 1.23456789 is saved as
  // 1.234568; the bulge is stored as a JSON number and does not pass through that text.
  value[kStartKey] = ktgeo::detail::PointText(m_border.GetPointBegin());
  value[kEndKey] = ktgeo::detail::PointText(m_border.GetPointEnd());
  value[kBulgeKey] = m_border.GetBulge();
  return true;
}

bool CTestPrint_Border::unSerializeImp(const Json::Value& value) {
  if (!ktgeo::detail::IsObjectOrNull(value)) return false;
  // The base reads the type for its own sake; a border stays a border.
  CTestPrint_Curve::unSerializeImp(value);
  m_curveType = CurveType_Border;

  std::string startText;
  std::string endText;
  OdGePoint3d start;
  OdGePoint3d end;
  double bulge = 0.0;
  // The chain stops at the first failure. A missing point fails, since empty text does not have
  // three parts, but a missing bulge passes as 0 and gives a straight line.
  if (!ktgeo::detail::ReadTextMember(value, kStartKey, startText) ||
      !ktgeo::detail::ReadTextMember(value, kEndKey, endText) ||
      !ktgeo::detail::ReadPointText(startText, start) || !ktgeo::detail::ReadPointText(endText, end) ||
      !ktgeo::detail::ReadNumberMember(value, kBulgeKey, bulge)) {
    return false;
  }
  // Reached only when every member has been read, which is what keeps the old border intact after
  // a failure.
  m_border.Set(start, end, bulge);
  return true;
}

CTestPrint_Curve* CTestPrint_Border::Clone() const {
  return new CTestPrint_Border(*this);
}

void CTestPrint_Border::setBorder(const CGeBorder& border) {
  m_border = border;
}

CTestPrint_Polygon::CTestPrint_Polygon() : CTestPrint_Curve(CurveType_Polygon) {}

bool CTestPrint_Polygon::serializeImp(Json::Value& value) const {
  CTestPrint_Curve::serializeImp(value);
  Json::Value items;  // stays null when there are no points
  for (const OdGePoint3d& point : m_points) {
    Json::Value item;
    item[kPointKey] = ktgeo::detail::PointText(point);
    items.append(std::move(item));
  }
  value[kPointsKey] = std::move(items);
  return true;
}

bool CTestPrint_Polygon::unSerializeImp(const Json::Value& value) {
  if (!ktgeo::detail::IsObjectOrNull(value)) return false;
  CTestPrint_Curve::unSerializeImp(value);
  // The base may just have taken another kind from the text: with "type" set to "Text",
  // m_curveType is CurveType_Text until this line.
  m_curveType = CurveType_Polygon;

  const Json::Value* items = nullptr;
  // A missing or null list comes back as an empty one, so `items` can be dereferenced whenever the
  // answer is true.
  if (!ktgeo::detail::FindListMember(value, kPointsKey, items)) return false;
  for (const Json::Value& item : *items) {
    std::string text;
    OdGePoint3d point;
    if (!ktgeo::detail::IsObjectOrNull(item) || !ktgeo::detail::ReadTextMember(item, kPointKey, text) ||
        !ktgeo::detail::ReadPointText(text, point)) {
      return false;
    }
    m_points.append(point);
  }
  return true;
}

CTestPrint_Curve* CTestPrint_Polygon::Clone() const {
  return new CTestPrint_Polygon(*this);
}

void CTestPrint_Polygon::appendPtArr(const OdArray<OdGePoint3d>& points) {
  m_points.append(points);
}

CTestPrint_Text::CTestPrint_Text() : CTestPrint_Curve(CurveType_Text) {}

bool CTestPrint_Text::serializeImp(Json::Value& value) const {
  CTestPrint_Curve::serializeImp(value);
  value[kPositionKey] = ktgeo::detail::PointText(m_position);
  value[kHeightKey] = m_height;
  value[kTextKey] = m_text;
  return true;
}

bool CTestPrint_Text::unSerializeImp(const Json::Value& value) {
  if (!ktgeo::detail::IsObjectOrNull(value)) return false;
  CTestPrint_Curve::unSerializeImp(value);
  m_curveType = CurveType_Text;

  std::string positionText;
  OdGePoint3d position;
  double height = 0.0;
  std::string text;
  // Only the position is required: a missing height reads as 0 and a missing text as empty, but a
  // missing "pos" has no three parts and fails.
  if (!ktgeo::detail::ReadTextMember(value, kPositionKey, positionText) ||
      !ktgeo::detail::ReadPointText(positionText, position) ||
      !ktgeo::detail::ReadNumberMember(value, kHeightKey, height) ||
      !ktgeo::detail::ReadTextMember(value, kTextKey, text)) {
    return false;
  }
  setTextInfo(position, height, text);
  return true;
}

CTestPrint_Curve* CTestPrint_Text::Clone() const {
  return new CTestPrint_Text(*this);
}

void CTestPrint_Text::setTextInfo(const OdGePoint3d& position, double height, const std::string& text) {
  m_position = position;
  m_height = height;
  m_text = text;
}
