#pragma once

#include <string>

#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>

namespace Json {
class Value;
}

/// One curve of a debug drawing, saved as a JSON object whose "type" member names its kind.
///
/// The readers (`unSerializeImp`) accept an object, or null read as an object without members. A member
/// that is missing or null reads as empty text, 0 or an empty list; a member of another JSON type than the
/// one written makes the reader answer false. Point texts are "x,y,z" with six decimals and must have
/// exactly three parts. Nothing here depends on the process's locale.
class KTGEO_API CTestPrint_Curve {
 public:
  /// The kinds of curve; the names in brackets are their JSON type names, compared exactly.
  enum CurveType : int {
    CurveType_None = 0,     ///< no kind and no name
    CurveType_Border = 1,   ///< "Border"
    CurveType_Polygon = 2,  ///< "Polygon"
    CurveType_Text = 3,     ///< "Text"
  };

  /// A curve of type `CurveType_None`.
  CTestPrint_Curve();
  virtual ~CTestPrint_Curve();

  /// Writes the member "type" into `value`; false, writing nothing, for a type without a name.
  virtual bool serializeImp(Json::Value& value) const;
  /// Takes the type from the member "type" when it names a kind; true then, false (type unchanged)
  /// otherwise or when `value` is neither an object nor null. A curve of one of the three kinds keeps its
  /// own type whatever the text says.
  virtual bool unSerializeImp(const Json::Value& value);
  /// A new copy of this curve, of its own kind; the caller owns it.
  virtual CTestPrint_Curve* Clone() const;

  CurveType GetCurveType() const { return m_curveType; }

  /// A new empty `CTestPrint_Border`, `CTestPrint_Polygon` or `CTestPrint_Text` for exactly "Border",
  /// "Polygon" or "Text"; null for any other text. The caller owns it.
  static CTestPrint_Curve* createNewCurvePtr(const std::string& typeName);
  /// The JSON name of `type` into `name` and true; false, `name` untouched, for a type without a name.
  static bool typeEnum2TypeName(const CurveType& type, std::string& name);
  /// The type named exactly `name` into `type` and true; false, `type` untouched, for any other text.
  static bool typeName2TypeEnum(const std::string& name, CurveType& type);

 protected:
  explicit CTestPrint_Curve(CurveType type) : m_curveType(type) {}
  // Copies only as part of a kind, so that a curve never takes the type of another kind by slicing.
  CTestPrint_Curve(const CTestPrint_Curve& other) = default;
  CTestPrint_Curve& operator=(const CTestPrint_Curve& other) = default;

  CurveType m_curveType = CurveType_None;
};

/// A border (line or bulge arc): "startPt" and "endPt" as point texts and "bugle" as a number.
class KTGEO_API CTestPrint_Border : public CTestPrint_Curve {
 public:
  /// The null border: both points at the origin, bulge 0.
  CTestPrint_Border();

  bool serializeImp(Json::Value& value) const override;
  /// False, with the border unchanged, unless both point texts have exactly three parts and the bulge is
  /// a number or null.
  bool unSerializeImp(const Json::Value& value) override;
  CTestPrint_Curve* Clone() const override;

  /// Stores a copy of `border`.
  void setBorder(const CGeBorder& border);
  const CGeBorder& getBorder() const { return m_border; }

 private:
  CGeBorder m_border;
};

/// A point chain: "ptInfo", an array of objects {"pt": point text}, null when there are no points.
class KTGEO_API CTestPrint_Polygon : public CTestPrint_Curve {
 public:
  CTestPrint_Polygon();

  bool serializeImp(Json::Value& value) const override;
  /// Appends the points read, in order, to those held. False at the first item whose point text does not
  /// have exactly three parts; the points read before it stay.
  bool unSerializeImp(const Json::Value& value) override;
  CTestPrint_Curve* Clone() const override;

  /// Appends `points`, in order.
  void appendPtArr(const OdArray<OdGePoint3d>& points);
  const OdArray<OdGePoint3d>& getPtArr() const { return m_points; }

 private:
  OdArray<OdGePoint3d> m_points;
};

/// A text label: "pos" as a point text, "height" as a number and "text" as a string (UTF-8).
class KTGEO_API CTestPrint_Text : public CTestPrint_Curve {
 public:
  /// Position at the origin, height 0, empty text.
  CTestPrint_Text();

  bool serializeImp(Json::Value& value) const override;
  /// False, with nothing changed, unless "pos" has exactly three parts, "height" is a number or null and
  /// "text" a string or null.
  bool unSerializeImp(const Json::Value& value) override;
  CTestPrint_Curve* Clone() const override;

  void setTextInfo(const OdGePoint3d& position, double height, const std::string& text);
  const OdGePoint3d& getPt() const { return m_position; }
  double getHeight() const { return m_height; }
  const std::string& getText() const { return m_text; }

 private:
  OdGePoint3d m_position;
  double m_height = 0.0;
  std::string m_text;
};
