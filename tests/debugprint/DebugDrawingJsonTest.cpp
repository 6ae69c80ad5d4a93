#include <ktgeo/debugprint/CTestPrintOpr.h>

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace {

// A decimal comma and a grouping separator: under this locale a number stream reads "0.5" as 0.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Installs the comma locale as the process's global C++ locale, and, when the machine has one, a C locale
// with a decimal comma; both are put back at the end of the scope.
class CommaLocaleScope {
 public:
  CommaLocaleScope()
      : m_savedCLocale(std::setlocale(LC_ALL, nullptr)),
        m_savedLocale(std::locale::global(std::locale(std::locale::classic(), new CommaNumbers))) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
      if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    }
  }
  ~CommaLocaleScope() {
    std::locale::global(m_savedLocale);
    std::setlocale(LC_ALL, m_savedCLocale.c_str());
  }

 private:
  std::string m_savedCLocale;
  std::locale m_savedLocale;
};

CTestPrint_Border* MakeBorder(const OdGePoint3d& begin, const OdGePoint3d& end, double bulge) {
  auto* curve = new CTestPrint_Border;
  curve->setBorder(CGeBorder(begin, end, bulge));
  return curve;
}

CTestPrint_Polygon* MakePolygon(std::initializer_list<OdGePoint3d> points) {
  auto* curve = new CTestPrint_Polygon;
  curve->appendPtArr(OdArray<OdGePoint3d>(points));
  return curve;
}

CTestPrint_Text* MakeText(const OdGePoint3d& position, double height, const std::string& text) {
  auto* curve = new CTestPrint_Text;
  curve->setTextInfo(position, height, text);
  return curve;
}

CTestPrint_Group* MakeGroup(const std::string& name, unsigned char red, unsigned char green,
                            unsigned char blue) {
  auto* group = new CTestPrint_Group;
  group->setName(name);
  group->setRGB(red, green, blue);
  return group;
}

std::string Save(CTestPrintOpr& drawing) {
  std::string text;
  EXPECT_TRUE(drawing.saveJsonInfo(text));
  return text;
}

// Every kind of curve and a nested group, with Chinese text in a name and a label.
CTestPrintOpr EveryKindDrawing() {
  CTestPrintOpr drawing;
  CTestPrint_Group* walls = MakeGroup("walls", 255, 0, 10);
  walls->appendCurve(MakeBorder({0, 0, 0}, {1, 2, 3}, 0.5));
  walls->appendCurve(MakePolygon({{100, 200, 0}, {-300.25, 400, 5}}));
  walls->appendCurve(MakeText({150, 250, 0}, 2.5, "\xE4\xB8\xAD\xE6\x96\x87"));
  CTestPrint_Group* rooms = MakeGroup("\xE6\x88\xBF\xE9\x97\xB4", 1, 2, 3);
  rooms->appendCurve(new CTestPrint_Polygon);
  walls->appendGroup(rooms);
  drawing.appendGroupInfo(walls);
  return drawing;
}

constexpr char kEveryKindJson[] =
    "[{\"color\":\"255,0,10\",\"drawInfo\":["
    "{\"bugle\":0.5,\"endPt\":\"1.000000,2.000000,3.000000\",\"startPt\":\"0.000000,0.000000,0.000000\","
    "\"type\":\"Border\"},"
    "{\"ptInfo\":[{\"pt\":\"100.000000,200.000000,0.000000\"},{\"pt\":\"-300.250000,400.000000,5.000000\"}],"
    "\"type\":\"Polygon\"},"
    "{\"height\":2.5,\"pos\":\"150.000000,250.000000,0.000000\",\"text\":\"\\u4e2d\\u6587\",\"type\":"
    "\"Text\"}],"
    "\"group\":\"walls\",\"groupInfo\":["
    "{\"color\":\"1,2,3\",\"drawInfo\":[{\"ptInfo\":null,\"type\":\"Polygon\"}],\"group\":\"\\u623f\\u95f4\","
    "\"groupInfo\":null}]}]\n";

// The curves and groups of two drawings agree; points within the six decimals of their texts.
void ExpectSameGroup(const CTestPrint_Group& a, const CTestPrint_Group& b) {
  EXPECT_EQ(a.getName(), b.getName());
  unsigned char ar, ag, ab, br, bg, bb;
  a.getRGB(ar, ag, ab);
  b.getRGB(br, bg, bb);
  EXPECT_EQ(ar, br);
  EXPECT_EQ(ag, bg);
  EXPECT_EQ(ab, bb);
  ASSERT_EQ(a.getCurveList().size(), b.getCurveList().size());
  const auto expectNear = [](const OdGePoint3d& p, const OdGePoint3d& q) {
    EXPECT_NEAR(p.x, q.x, 5e-7);
    EXPECT_NEAR(p.y, q.y, 5e-7);
    EXPECT_NEAR(p.z, q.z, 5e-7);
  };
  for (size_t i = 0; i < a.getCurveList().size(); ++i) {
    const CTestPrint_Curve* ca = a.getCurveList()[i];
    const CTestPrint_Curve* cb = b.getCurveList()[i];
    ASSERT_EQ(ca->GetCurveType(), cb->GetCurveType());
    if (const auto* border = dynamic_cast<const CTestPrint_Border*>(ca)) {
      const auto& other = dynamic_cast<const CTestPrint_Border&>(*cb);
      expectNear(border->getBorder().GetPointBegin(), other.getBorder().GetPointBegin());
      expectNear(border->getBorder().GetPointEnd(), other.getBorder().GetPointEnd());
      EXPECT_EQ(border->getBorder().GetBulge(), other.getBorder().GetBulge());
    } else if (const auto* polygon = dynamic_cast<const CTestPrint_Polygon*>(ca)) {
      const auto& other = dynamic_cast<const CTestPrint_Polygon&>(*cb);
      ASSERT_EQ(polygon->getPtArr().size(), other.getPtArr().size());
      for (unsigned j = 0; j < polygon->getPtArr().size(); ++j)
        expectNear(polygon->getPtArr()[j], other.getPtArr()[j]);
    } else {
      const auto& text = dynamic_cast<const CTestPrint_Text&>(*ca);
      const auto& other = dynamic_cast<const CTestPrint_Text&>(*cb);
      expectNear(text.getPt(), other.getPt());
      EXPECT_EQ(text.getHeight(), other.getHeight());
      EXPECT_EQ(text.getText(), other.getText());
    }
  }
  ASSERT_EQ(a.getGroupList().size(), b.getGroupList().size());
  for (size_t i = 0; i < a.getGroupList().size(); ++i)
    ExpectSameGroup(*a.getGroupList()[i], *b.getGroupList()[i]);
}

void ExpectSameDrawing(const CTestPrintOpr& a, const CTestPrintOpr& b) {
  ASSERT_EQ(a.getGroupList().size(), b.getGroupList().size());
  for (size_t i = 0; i < a.getGroupList().size(); ++i)
    ExpectSameGroup(*a.getGroupList()[i], *b.getGroupList()[i]);
}

// Groups nested `depth` deep, each with a border, a polygon and a label, coordinates drawn from `random`.
CTestPrint_Group* RandomGroup(std::mt19937& random, int depth) {
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  std::uniform_real_distribution<double> bulge(-2.0, 2.0);
  std::uniform_int_distribution<int> channel(0, 255);
  const auto point = [&] { return OdGePoint3d(coordinate(random), coordinate(random), coordinate(random)); };
  CTestPrint_Group* group =
      MakeGroup("\xE5\xB1\x82 " + std::to_string(depth), static_cast<unsigned char>(channel(random)),
                static_cast<unsigned char>(channel(random)), static_cast<unsigned char>(channel(random)));
  group->appendCurve(MakeBorder(point(), point(), bulge(random)));
  group->appendCurve(MakePolygon({point(), point(), point()}));
  group->appendCurve(MakeText(point(), coordinate(random), "\xE6\xA0\x87\xE6\xB3\xA8 \"q\" \\ \n"));
  if (depth > 0) group->appendGroup(RandomGroup(random, depth - 1));
  return group;
}

TEST(DebugDrawingJson, LiteralDocumentPinsTheFormat) {
  CTestPrintOpr drawing = EveryKindDrawing();
  EXPECT_EQ(Save(drawing), kEveryKindJson);

  CTestPrintOpr loaded;
  ASSERT_TRUE(loaded.loadJsonInfo(kEveryKindJson));
  ExpectSameDrawing(loaded, drawing);
  EXPECT_EQ(Save(loaded), kEveryKindJson);
}

TEST(DebugDrawingJson, EmptyDrawingIsNull) {
  CTestPrintOpr empty;
  EXPECT_EQ(Save(empty), "null\n");
  for (const char* text : {"", "null", "null\n", " \t\r\n", "[]", "// nothing here\nnull"}) {
    SCOPED_TRACE(text);
    CTestPrintOpr drawing;
    EXPECT_TRUE(drawing.loadJsonInfo(text));
    EXPECT_TRUE(drawing.getGroupList().empty());
  }
}

TEST(DebugDrawingJson, SaveLoadSaveIsStable) {
  std::mt19937 random(20240611);
  CTestPrintOpr drawing;
  for (int i = 0; i < 4; ++i)
    drawing.appendGroupInfo(RandomGroup(random, i * 3));
  const std::string first = Save(drawing);

  CTestPrintOpr loaded;
  ASSERT_TRUE(loaded.loadJsonInfo(first));
  ExpectSameDrawing(loaded, drawing);
  EXPECT_EQ(Save(loaded), first);

  // Loading appends to the groups already there.
  ASSERT_TRUE(loaded.loadJsonInfo(first));
  EXPECT_EQ(loaded.getGroupList().size(), 2 * drawing.getGroupList().size());
}

TEST(DebugDrawingJson, LocaleDoesNotChangeTheText) {
  CTestPrintOpr drawing = EveryKindDrawing();
  std::mt19937 random(7);
  drawing.appendGroupInfo(RandomGroup(random, 2));
  const std::string classic = Save(drawing);

  const CommaLocaleScope comma;
  const std::locale installed;
  EXPECT_EQ(Save(drawing), classic);
  CTestPrintOpr loaded;
  ASSERT_TRUE(loaded.loadJsonInfo(classic));
  ExpectSameDrawing(loaded, drawing);
  EXPECT_EQ(Save(loaded), classic);
  // The reader puts the caller's locale back.
  EXPECT_TRUE(std::locale() == installed);
  EXPECT_EQ(std::use_facet<std::numpunct<char>>(std::locale()).decimal_point(), ',');
}

// A small valid group around one curve object.
std::string GroupWith(const std::string& curve, const std::string& colour = "\"1,2,3\"") {
  return "[{\"group\":\"g\",\"color\":" + colour + ",\"drawInfo\":[" + curve + "]}]";
}

TEST(DebugDrawingJson, BadTextIsRefused) {
  const std::string deep = std::string(1001, '[') + std::string(1001, ']');
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"cut short", "[{\"group\":\"g\",\"color\":\"1,2,3\""},
      {"text after the document", "[] x"},
      {"second document", "[] []"},
      {"trailing comma", "[{\"group\":\"g\",\"color\":\"1,2,3\"},]"},
      {"nested too deep", deep},
      {"root object", "{\"group\":\"g\",\"color\":\"1,2,3\"}"},
      {"root number", "5"},
      {"root text", "\"g\""},
      {"group is a text", "[\"g\"]"},
      {"name is a number", "[{\"group\":5,\"color\":\"1,2,3\"}]"},
      {"colour is an array", "[{\"group\":\"g\",\"color\":[1,2,3]}]"},
      {"colour of two parts", "[{\"group\":\"g\",\"color\":\"1,2\"}]"},
      {"colour missing", "[{\"group\":\"g\"}]"},
      {"curves are a text", "[{\"group\":\"g\",\"color\":\"1,2,3\",\"drawInfo\":\"x\"}]"},
      {"curves are an object", "[{\"group\":\"g\",\"color\":\"1,2,3\",\"drawInfo\":{\"a\":1}}]"},
      {"curve is a number", GroupWith("5")},
      {"type is a number", GroupWith("{\"type\":1}")},
      {"border end of two parts",
       GroupWith("{\"type\":\"Border\",\"startPt\":\"0,0,0\",\"endPt\":\"1,2\",\"bugle\":0}")},
      {"border points of four parts",
       GroupWith("{\"type\":\"Border\",\"startPt\":\"0,0,0,0\",\"endPt\":\"1,2,3,4\",\"bugle\":0}")},
      {"bulge is a text",
       GroupWith("{\"type\":\"Border\",\"startPt\":\"0,0,0\",\"endPt\":\"1,2,3\",\"bugle\":\"1\"}")},
      {"point of two parts",
       GroupWith("{\"type\":\"Polygon\",\"ptInfo\":[{\"pt\":\"1,2,3\"},{\"pt\":\"1,2\"}]}")},
      {"points are a number", GroupWith("{\"type\":\"Polygon\",\"ptInfo\":3}")},
      {"point item is a text", GroupWith("{\"type\":\"Polygon\",\"ptInfo\":[\"1,2,3\"]}")},
      {"text position of two parts",
       GroupWith("{\"type\":\"Text\",\"pos\":\"1,2\",\"height\":1,\"text\":\"t\"}")},
      {"height is a text",
       GroupWith("{\"type\":\"Text\",\"pos\":\"1,2,3\",\"height\":\"1\",\"text\":\"t\"}")},
      {"label is a number", GroupWith("{\"type\":\"Text\",\"pos\":\"1,2,3\",\"height\":1,\"text\":5}")},
      {"sub-groups are a number", "[{\"group\":\"g\",\"color\":\"1,2,3\",\"groupInfo\":7}]"},
      {"sub-group fails",
       "[{\"group\":\"g\",\"color\":\"1,2,3\",\"groupInfo\":[{\"group\":\"s\",\"color\":\"1\"}]}]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CTestPrintOpr drawing;
    EXPECT_FALSE(drawing.loadJsonInfo(c.text));
    EXPECT_TRUE(drawing.getGroupList().empty());
  }
}

TEST(DebugDrawingJson, GroupsBeforeAFailureStay) {
  CTestPrintOpr drawing;
  EXPECT_FALSE(
      drawing.loadJsonInfo("[{\"group\":\"a\",\"color\":\"1,2,3\"},{\"group\":\"b\",\"color\":\"1,2\"},{"
                           "\"group\":\"c\",\"color\":\"1,2,3\"}]"));
  ASSERT_EQ(drawing.getGroupList().size(), 1u);
  EXPECT_EQ(drawing.getGroupList()[0]->getName(), "a");
}

TEST(DebugDrawingJson, LenientReadingAsWritten) {
  // Unknown (here lower-case) types and null curve items are left out, missing members read as empty or
  // 0, and colour parts keep their low eight bits.
  CTestPrintOpr drawing;
  ASSERT_TRUE(drawing.loadJsonInfo(GroupWith(
      "{\"type\":\"border\",\"startPt\":\"0,0,0\"},null,{\"type\":\"Text\",\"pos\":\" 7.5,-2,1e2\"},"
      "{\"type\":\"Polygon\"},{\"type\":\"Border\",\"startPt\":\"1,2,3\",\"endPt\":\"4,5,6\"}",
      "\"300,-1,256\"")));
  ASSERT_EQ(drawing.getGroupList().size(), 1u);
  const CTestPrint_Group& group = *drawing.getGroupList()[0];
  unsigned char red, green, blue;
  group.getRGB(red, green, blue);
  EXPECT_EQ(red, 44);
  EXPECT_EQ(green, 255);
  EXPECT_EQ(blue, 0);
  ASSERT_EQ(group.getCurveList().size(), 3u);
  const auto& text = dynamic_cast<const CTestPrint_Text&>(*group.getCurveList()[0]);
  EXPECT_EQ(text.getPt(), OdGePoint3d(7.5, -2, 100));
  EXPECT_EQ(text.getHeight(), 0.0);
  EXPECT_EQ(text.getText(), "");
  EXPECT_TRUE(dynamic_cast<const CTestPrint_Polygon&>(*group.getCurveList()[1]).getPtArr().empty());
  const auto& border = dynamic_cast<const CTestPrint_Border&>(*group.getCurveList()[2]);
  EXPECT_EQ(border.getBorder().GetPointEnd(), OdGePoint3d(4, 5, 6));
  EXPECT_EQ(border.getBorder().GetBulge(), 0.0);
}

// `groups` groups, each the only sub-group of the one before. The parser counts every value as a level,
// texts included: the root array, per group its object and the array of its sub-groups, and the texts of
// the innermost group, 2 x `groups` + 1 levels in all.
std::string NestedGroups(int groups) {
  std::string text = "[";
  for (int i = 1; i < groups; ++i)
    text += "{\"group\":\"g\",\"color\":\"1,2,3\",\"groupInfo\":[";
  text += "{\"group\":\"g\",\"color\":\"1,2,3\"}";
  for (int i = 1; i < groups; ++i)
    text += "]}";
  return text + "]";
}

TEST(DebugDrawingJson, NestingUpToTheParserLimitLoads) {
  CTestPrintOpr drawing;
  ASSERT_TRUE(drawing.loadJsonInfo(NestedGroups(499)));
  int depth = 0;
  for (const CTestPrint_Group* group = drawing.getGroupList()[0]; group != nullptr;
       group = group->getGroupList().empty() ? nullptr : group->getGroupList()[0]) {
    ++depth;
  }
  EXPECT_EQ(depth, 499);

  CTestPrintOpr tooDeep;
  EXPECT_FALSE(tooDeep.loadJsonInfo(NestedGroups(500)));
  EXPECT_TRUE(tooDeep.getGroupList().empty());
}

TEST(DebugDrawingJson, NamelessCurveFailsTheSave) {
  struct PlainCurve : CTestPrint_Curve {};
  CTestPrintOpr drawing = EveryKindDrawing();
  CTestPrint_Group* group = MakeGroup("bad", 0, 0, 0);
  group->appendCurve(new PlainCurve);
  drawing.appendGroupInfo(group);
  std::string text = "untouched";
  EXPECT_FALSE(drawing.saveJsonInfo(text));
  EXPECT_EQ(text, "untouched");
}

TEST(DebugDrawingJson, CopiesAreDeepAndKeepTheirKinds) {
  CTestPrintOpr original = EveryKindDrawing();
  CTestPrintOpr copy(original);
  CTestPrintOpr assigned;
  assigned.appendGroupInfo(MakeGroup("replaced", 9, 9, 9));
  assigned = original;
  assigned = *&assigned;
  ASSERT_EQ(copy.getGroupList().size(), 1u);
  EXPECT_NE(copy.getGroupList()[0], original.getGroupList()[0]);
  EXPECT_NE(copy.getGroupList()[0]->getCurveList()[0], original.getGroupList()[0]->getCurveList()[0]);
  EXPECT_NE(copy.getGroupList()[0]->getGroupList()[0], original.getGroupList()[0]->getGroupList()[0]);

  // Changing the original afterwards leaves the copies as they were.
  original.getGroupList()[0]->setName("changed");
  original.getGroupList()[0]->appendCurve(MakeBorder({5, 5, 5}, {6, 6, 6}, 0));
  EXPECT_EQ(Save(copy), kEveryKindJson);
  EXPECT_EQ(Save(assigned), kEveryKindJson);

  CTestPrint_Group group = *copy.getGroupList()[0];
  group = *&group;
  CTestPrintOpr fromGroup;
  fromGroup.appendGroupInfo(new CTestPrint_Group(group));
  EXPECT_EQ(Save(fromGroup), kEveryKindJson);
}

TEST(DebugDrawingJson, CurveTypeNames) {
  for (const auto& [name, type] : std::vector<std::pair<std::string, CTestPrint_Curve::CurveType>>{
           {"Border", CTestPrint_Curve::CurveType_Border},
           {"Polygon", CTestPrint_Curve::CurveType_Polygon},
           {"Text", CTestPrint_Curve::CurveType_Text}}) {
    SCOPED_TRACE(name);
    CTestPrint_Curve::CurveType read = CTestPrint_Curve::CurveType_None;
    EXPECT_TRUE(CTestPrint_Curve::typeName2TypeEnum(name, read));
    EXPECT_EQ(read, type);
    std::string written;
    EXPECT_TRUE(CTestPrint_Curve::typeEnum2TypeName(type, written));
    EXPECT_EQ(written, name);
    CTestPrint_Curve* curve = CTestPrint_Curve::createNewCurvePtr(name);
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->GetCurveType(), type);
    delete curve;
  }
  for (const std::string name : {"border", "Border ", "Tex", "", "None"}) {
    SCOPED_TRACE(name);
    CTestPrint_Curve::CurveType read = CTestPrint_Curve::CurveType_Text;
    EXPECT_FALSE(CTestPrint_Curve::typeName2TypeEnum(name, read));
    EXPECT_EQ(read, CTestPrint_Curve::CurveType_Text);
    EXPECT_EQ(CTestPrint_Curve::createNewCurvePtr(name), nullptr);
  }
  std::string untouched = "x";
  EXPECT_FALSE(CTestPrint_Curve::typeEnum2TypeName(CTestPrint_Curve::CurveType_None, untouched));
  EXPECT_FALSE(CTestPrint_Curve::typeEnum2TypeName(static_cast<CTestPrint_Curve::CurveType>(4), untouched));
  EXPECT_EQ(untouched, "x");
}

}  // namespace
