#pragma once

#include <string>
#include <vector>

#include <ktgeo/debugprint/CTestPrint_Curve.h>
#include <ktgeo/platform/Export.h>

namespace Json {
class Value;
}

/// A named, coloured group of debug curves and of nested groups; it owns both.
///
/// Its JSON object has "group" (the name), "color" ("r,g,b"), "drawInfo" (the curves, null when there are
/// none) and "groupInfo" (the sub-groups, null when there are none).
class KTGEO_API CTestPrint_Group {
 public:
  /// Empty name, colour 0, 0, 0, no curves and no sub-groups.
  CTestPrint_Group();
  /// Deep copy: every curve and sub-group is copied with its own kind, and the copy owns its copies.
  CTestPrint_Group(const CTestPrint_Group& other);
  /// Deletes what this group owned, then copies `other` deeply; safe on itself.
  CTestPrint_Group& operator=(const CTestPrint_Group& other);
  /// Deletes the curves, then the sub-groups.
  virtual ~CTestPrint_Group();

  /// Writes the group into `value`. False at the first curve or sub-group that cannot be written (a curve
  /// of a type without a name); `value` is then partly written.
  virtual bool serializeImp(Json::Value& value) const;
  /// Reads the group from `value`, appending its curves and sub-groups to those held. Curves of an unknown
  /// type name are skipped. False when the colour text does not have exactly three parts, when a curve or
  /// a sub-group fails, or when a member has another JSON type than the one written; what was read before
  /// the failure stays.
  virtual bool unSerializeImp(const Json::Value& value);

  void setName(const std::string& name);
  const std::string& getName() const { return m_name; }
  void setRGB(unsigned char red, unsigned char green, unsigned char blue);
  void getRGB(unsigned char& red, unsigned char& green, unsigned char& blue) const;

  /// Appends `curve`, which the group owns from now on; null is ignored.
  void appendCurve(CTestPrint_Curve* curve);
  /// Appends `group`, which this group owns from now on; null is ignored.
  void appendGroup(CTestPrint_Group* group);
  const std::vector<CTestPrint_Curve*>& getCurveList() const { return m_curves; }
  const std::vector<CTestPrint_Group*>& getGroupList() const { return m_groups; }

 private:
  void Release() noexcept;
  void Swap(CTestPrint_Group& other) noexcept;
  bool ReadColour(const Json::Value& value);
  bool ReadCurves(const Json::Value& value);
  bool ReadSubGroups(const Json::Value& value);

  std::string m_name;
  unsigned char m_red = 0;
  unsigned char m_green = 0;
  unsigned char m_blue = 0;
  std::vector<CTestPrint_Curve*> m_curves;
  std::vector<CTestPrint_Group*> m_groups;
};
