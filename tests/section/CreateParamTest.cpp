/*
 * Checks CGeoTypeParam, the record that describes a section by type code, values and placement.
 * The tests fix its default state, the numbers behind its type codes, the display names that
 * CreateParamNames gives for a type, and that copies are complete and independent.
 */
#include <vector>

#include <gtest/gtest.h>

#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/section/CGeoTypeParam.h>

namespace {

std::vector<CString> Names(CGeoTypeParam::GeometricalType type, bool& named) {
  CGeoTypeParam param;
  param.type = type;
  CStringArray names;
  // An entry put in beforehand shows whether CreateParamNames replaces the list or merely appends
  // to it; it must be gone even when the type has no names.
  names.Add(CString(L"left over"));
  named = param.CreateParamNames(names);
  return std::vector<CString>(names.begin(), names.end());
}

TEST(SectionParam, DefaultRecord) {
  const CGeoTypeParam param;
  EXPECT_EQ(param.type, CGeoTypeParam::kNoType);
  EXPECT_TRUE(param.parameterValues.isEmpty());
  EXPECT_EQ(param.mirroredFlag, 0);
  EXPECT_EQ(param.basePoint, OdGePoint3d::kOrigin);
  EXPECT_EQ(param.rotationAngle, 0.0);
  EXPECT_TRUE(param.placement.isIdentity());
}

TEST(SectionParam, TypeCodesNeverChange) {
  // The numbers are written out here, so inserting or reordering an enumerator fails the test
  // instead of silently changing what a saved code means.
  const std::pair<int, int> codes[] = {
      {CGeoTypeParam::kNoType, 0},
      {CGeoTypeParam::kRectangle, 1},
      {CGeoTypeParam::kCircularSegment, 5},
      {CGeoTypeParam::kCross, 7},
      {CGeoTypeParam::kIsoscelesTrapezoid, 9},
      {CGeoTypeParam::kRegularPentagon, 11},
      {CGeoTypeParam::kHexagonWidestAtOneHeight, 18},
      {CGeoTypeParam::kSixLine, 23},
      {CGeoTypeParam::kVogRectangle, 609},
      {CGeoTypeParam::kVogArcSidedRectangle, 619},
      {CGeoTypeParam::kVogLowSegment, 623},
  };
  for (const auto& [code, stored] : codes)
    EXPECT_EQ(code, stored);
}

TEST(SectionParam, DisplayNamesReplaceTheList) {
  struct Row {
    CGeoTypeParam::GeometricalType type;
    std::vector<const wchar_t*> names;
  };
  // Where names exist there is one for each value, in value order: T has five of both. An empty
  // list gives false but does not mean that the type cannot be drawn, as kLSection shows.
  const Row rows[] = {
      {CGeoTypeParam::kRectangle, {L"B", L"H"}},
      {CGeoTypeParam::kCircle, {L"D"}},
      {CGeoTypeParam::kTSection, {L"B1", L"B", L"B2", L"H1", L"H2"}},
      {CGeoTypeParam::kFiveLine, {L"B1", L"B2", L"B3", L"B4", L"B5"}},
      {CGeoTypeParam::kSixLine, {L"B1", L"B2", L"B3", L"B4", L"B5"}},
      {CGeoTypeParam::kNoType, {}},
      {CGeoTypeParam::kLSection, {}},
      {CGeoTypeParam::kVogRectangle, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    bool named = false;
    const std::vector<CString> names = Names(row.type, named);
    EXPECT_EQ(named, !row.names.empty());
    ASSERT_EQ(names.size(), row.names.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(names[i], CString(row.names[i]));
  }
}

TEST(SectionParam, CopiesCarryEveryField) {
  CGeoTypeParam source;
  source.type = CGeoTypeParam::kLSection;
  source.parameterValues = OdArray<double>{60, 240, 180, 50};
  source.mirroredFlag = 1;
  source.basePoint = OdGePoint3d(10, 20, 30);
  source.rotationAngle = 0.5;
  source.placement.setToTranslation(OdGeVector3d(100, 200, 0));

  CGeoTypeParam target;
  // Seven old values against four new ones: the assignment must shorten the array, not just
  // overwrite its front.
  target.parameterValues = OdArray<double>{1, 2, 3, 4, 5, 6, 7};
  target = source;
  const CGeoTypeParam copy(source);
  // The cast gives both pointers the same type, which the braced list needs for its element type
  // to be deduced.
  for (const CGeoTypeParam* param : {static_cast<const CGeoTypeParam*>(&target), &copy}) {
    EXPECT_EQ(param->type, CGeoTypeParam::kLSection);
    EXPECT_EQ(param->parameterValues, source.parameterValues);
    EXPECT_EQ(param->mirroredFlag, 1);
    EXPECT_EQ(param->basePoint, OdGePoint3d(10, 20, 30));
    EXPECT_EQ(param->rotationAngle, 0.5);
    EXPECT_TRUE(param->placement.isEqualTo(source.placement));
  }

  // The copies own their values.
  target.parameterValues[0] = 99;
  // The write to target must reach neither the source nor the other copy.
  EXPECT_EQ(source.parameterValues[0], 60);
  EXPECT_EQ(copy.parameterValues[0], 60);

  CGeoTypeParam& self = target;
  // Self-assignment must keep the values; an operator that cleared its target first would lose
  // them.
  target = self;
  EXPECT_EQ(target.parameterValues.size(), 4u);
  EXPECT_EQ(target.parameterValues[0], 99);
}

}  // namespace
