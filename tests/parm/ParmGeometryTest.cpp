/*
 * Checks that borders, matrices, polylines, solids and lists survive storage in a parameter map
 * and a trip through its archive. Geometry is kept as a nested map with fixed sub-keys, while
 * lists are kept as text under byte keys. The tests add a shape, pass the map through ReadBack,
 * and fetch it into outputs that already hold other data, which shows what a getter replaces and
 * what it leaves. Others damage or empty the nested maps to fix what is refused and what reads as
 * a default.
 */
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/parm/CBim_DetailParmMap.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ParmTestSupport.h"

namespace {

using parm_test::ArchiveOf;
using parm_test::Bytes;
using parm_test::Serialized;

constexpr unsigned int kKey = 70000;
// Lies in the band for bytes, 30'002 to 40'000, because a list is stored as the bytes of its text.
constexpr unsigned int kListKey = 30005;

// The map read back from the archive of `map`.
void ReadBack(const CBim_DetailParmMap& map, CBim_DetailParmMap& read) {
  const Bytes bytes = Serialized(map);
  // A failure here ends ReadBack but not the calling test, which goes on with an empty map until
  // its own ASSERT on a getter stops it.
  ASSERT_EQ(read.UnSerializeImp(ArchiveOf(bytes)), 1);
  // Writing the result again and comparing the bytes also covers entries the calling test does not
  // look at.
  EXPECT_EQ(Serialized(read), bytes);
}

KtDbPLine Polyline(int count, std::mt19937& random, int closed) {
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  std::uniform_real_distribution<double> bulge(-1.5, 1.5);
  KtDbPLine pline;
  for (int i = 0; i < count; ++i) {
    pline.addVertexAt(i, OdGePoint3d(coordinate(random), coordinate(random), coordinate(random)),
                      bulge(random));
  }
  pline.setClosed(closed);
  return pline;
}

void ExpectSamePolyline(const KtDbPLine& a, const KtDbPLine& b) {
  ASSERT_EQ(a.numVerts(), b.numVerts());
  // isClosed returns an int, so the flags are compared as true or false and not by their numbers.
  EXPECT_EQ(a.isClosed() != 0, b.isClosed() != 0);
  for (int i = 0; i < a.numVerts(); ++i) {
    OdGePoint3d p, q;
    a.getPointAt(i, p);
    b.getPointAt(i, q);
    EXPECT_EQ(p, q) << i;
    EXPECT_EQ(a.getBulgeAt(i), b.getBulgeAt(i)) << i;
  }
}

// The entries of a nested map, as (sub-key, kind) pairs in order.
std::vector<std::pair<unsigned int, int>> Layout(const CBim_DetailParmMap& map, unsigned int key) {
  // The key must be present and hold a nested map that is not null. GetValue gives null for an
  // absent key, and a value of another class makes the cast throw.
  std::vector<std::pair<unsigned int, int>> layout;
  const auto& value = dynamic_cast<const CBim_DetailParm_ParmMap&>(*map.GetValue(key));
  for (const auto& [subKey, parm] : value.GetValue()->GetDetailParmMap())
    layout.emplace_back(subKey, parm->GetParmType());
  return layout;
}

TEST(ParmGeometry, PolylineMapHoldsItsVertices) {
  KtDbPLine pline;
  pline.addVertexAt(0, OdGePoint3d(0, 0, 0), 0.5);
  pline.addVertexAt(1, OdGePoint3d(10, 0, 0), 0.0);
  CBim_DetailParmMap map;
  ASSERT_EQ(map.AddPlineValue(kKey, pline), 1);
  EXPECT_EQ(map.AddPlineValue(kKey, pline), 0);

  // A polyline keeps its vertex count under 3 and its closed flag under 4. Vertex i has its bulge
  // under 10003 + i and its point under 20003 + i, so two vertices take 2 + 2 * 2 = 6 entries.
  const auto& nested = *dynamic_cast<const CBim_DetailParm_ParmMap&>(*map.GetValue(kKey)).GetValue();
  // Where 0 is the expected answer, the variable starts with something else, so a getter that
  // wrote nothing would be noticed.
  int count = 0, closed = -1;
  double bulge0 = 0, bulge1 = 1;
  OdGePoint3d p0(1, 1, 1), p1;
  EXPECT_EQ(nested.GetIntValue(3, count), 1);
  EXPECT_EQ(nested.GetIntValue(4, closed), 1);
  EXPECT_EQ(nested.GetDoubleValue(10003, bulge0), 1);
  EXPECT_EQ(nested.GetDoubleValue(10004, bulge1), 1);
  EXPECT_EQ(nested.GetXYZValue(20003, p0), 1);
  EXPECT_EQ(nested.GetXYZValue(20004, p1), 1);
  EXPECT_EQ(nested.GetDetailParmMap().size(), 6u);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(bulge0, 0.5);
  EXPECT_EQ(bulge1, 0.0);
  EXPECT_EQ(p0, OdGePoint3d(0, 0, 0));
  EXPECT_EQ(p1, OdGePoint3d(10, 0, 0));

  CBim_DetailParmMap read;
  ReadBack(map, read);
  KtDbPLine back;
  // One vertex and a set closed flag are in place beforehand; the getter must replace both and not
  // add to them.
  back.addVertexAt(0, OdGePoint3d(5, 5, 5), 0);
  back.setClosed(1);
  ASSERT_EQ(read.GetPlineValue(kKey, back), 1);
  ExpectSamePolyline(back, pline);
}

TEST(ParmGeometry, GeometryRoundTripsThroughTheArchive) {
  std::mt19937 random(8102);
  const CGeBorder border(OdGePoint3d(100.125, -200, 3), OdGePoint3d(400, 650.5, -7), -0.75);
  OdGeMatrix3d matrix;
  // Three rows of four numbers are filled because those are the twelve that get stored; the fourth
  // row is checked separately below.
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 4; ++column)
      matrix(row, column) = std::uniform_real_distribution<double>(-1e3, 1e3)(random);
  }
  const KtDbPLine open = Polyline(7, random, 0);
  const KtDbPLine closed = Polyline(50, random, 1);
  // The upper limit exists because vertex sub-keys must stay inside their bands. From 10'003 to
  // 20'000, for instance, there is room for 9'998 bulges.
  const KtDbPLine longest = Polyline(CBim_DetailParmMap::kMaxPolylineVertices, random, 1);
  const OdGePoint3d point(12.5, -300, 1e-3);
  const OdGeVector3d vector(0, 0.6, -0.8);

  CBim_DetailParmMap map;
  ASSERT_EQ(map.AddGeBorderValue(kKey, border), 1);
  ASSERT_EQ(map.AddMatrixValue(kKey + 1, matrix), 1);
  ASSERT_EQ(map.AddPlineValue(kKey + 2, open), 1);
  ASSERT_EQ(map.AddPlineValue(kKey + 3, longest), 1);
  ASSERT_EQ(map.AddSolidValue(kKey + 4, border, closed), 1);
  ASSERT_EQ(map.AddSolidValue(kKey + 5, point, open, vector, 2750.25), 1);
  // Every part of a composite sits in the band of its kind.
  EXPECT_EQ(Layout(map, kKey + 4), (std::vector<std::pair<unsigned int, int>>{{60003, 5}, {60004, 5}}));
  // The polyline keeps sub-key 60004 in both kinds of solid, even though this one has no border
  // under 60003. The number goes to 10003, the point to 20003 and the vector to 20004.
  EXPECT_EQ(Layout(map, kKey + 5),
            (std::vector<std::pair<unsigned int, int>>{{10003, 2}, {20003, 3}, {20004, 3}, {60004, 5}}));

  CBim_DetailParmMap read;
  ReadBack(map, read);

  CGeBorder borderBack;
  // The tag is not part of the stored border, so the getter must leave the caller's 9 in place.
  borderBack.SetTag1(9);
  ASSERT_EQ(read.GetGeBorderValue(kKey, borderBack), 1);
  EXPECT_EQ(borderBack.GetPointBegin(), border.GetPointBegin());
  EXPECT_EQ(borderBack.GetPointEnd(), border.GetPointEnd());
  EXPECT_EQ(borderBack.GetBulge(), border.GetBulge());
  EXPECT_EQ(borderBack.GetTag1(), 9);

  OdGeMatrix3d matrixBack;
  // The last row gets 10, 11, 12 and 13, which are neither stored nor the identity's values, so
  // any write to this row would show.
  for (unsigned column = 0; column < 4; ++column)
    matrixBack(3, column) = 10.0 + column;
  ASSERT_EQ(read.GetMatrixValue(kKey + 1, matrixBack), 1);
  for (unsigned row = 0; row < 3; ++row) {
    for (unsigned column = 0; column < 4; ++column)
      EXPECT_EQ(matrixBack(row, column), matrix(row, column));
  }
  for (unsigned column = 0; column < 4; ++column)
    EXPECT_EQ(matrixBack(3, column), 10.0 + column);

  // The same object receives polylines of different lengths in turn. Going from the longest to the
  // 50 vertices of `closed` shows that surplus vertices are removed.
  KtDbPLine plineBack;
  ASSERT_EQ(read.GetPlineValue(kKey + 2, plineBack), 1);
  ExpectSamePolyline(plineBack, open);
  ASSERT_EQ(read.GetPlineValue(kKey + 3, plineBack), 1);
  ExpectSamePolyline(plineBack, longest);

  CGeBorder solidBorder;
  ASSERT_EQ(read.GetSolidValue(kKey + 4, solidBorder, plineBack), 1);
  EXPECT_EQ(solidBorder.GetPointEnd(), border.GetPointEnd());
  ExpectSamePolyline(plineBack, closed);

  OdGePoint3d pointBack;
  OdGeVector3d vectorBack;
  double number = 0;
  ASSERT_EQ(read.GetSolidValue(kKey + 5, pointBack, plineBack, vectorBack, number), 1);
  EXPECT_EQ(pointBack, point);
  EXPECT_EQ(vectorBack, vector);
  EXPECT_EQ(number, 2750.25);
  ExpectSamePolyline(plineBack, open);
}

TEST(ParmGeometry, TooManyVerticesAreRefused) {
  std::mt19937 random(9999);
  // One vertex over the limit. The adders have to refuse before they store anything, as the map
  // must still be empty afterwards.
  const KtDbPLine tooLong = Polyline(CBim_DetailParmMap::kMaxPolylineVertices + 1, random, 0);
  CBim_DetailParmMap map;
  EXPECT_EQ(map.AddPlineValue(kKey, tooLong), 0);
  EXPECT_EQ(map.AddSolidValue(kKey, CGeBorder(), tooLong), 0);
  EXPECT_EQ(map.AddSolidValue(kKey, OdGePoint3d(), tooLong, OdGeVector3d(), 1.0), 0);
  EXPECT_TRUE(map.GetDetailParmMap().empty());

  // A stored count beyond what a polyline map can hold, or below 0, is refused by every reader.
  for (const int count : {CBim_DetailParmMap::kMaxPolylineVertices + 1, -1}) {
    SCOPED_TRACE(count);
    CBim_DetailParmMap stored;
    const KtDbPLine two = Polyline(2, random, 0);
    stored.AddPlineValue(kKey, two);
    stored.AddSolidValue(kKey + 1, CGeBorder(), two);
    stored.AddSolidValue(kKey + 2, OdGePoint3d(), two, OdGeVector3d(), 1.0);
    const auto nestedOf = [&](unsigned int key) {
      // Getters hand out const pointers. The cast lets the test edit the map that `stored` owns,
      // in order to create a count that the adders would not write.
      return const_cast<CBim_DetailParmMap*>(
          dynamic_cast<const CBim_DetailParm_ParmMap&>(*stored.GetValue(key)).GetValue());
    };
    // Changes the count alone; the two vertices remain, so the stored count contradicts the
    // entries.
    nestedOf(kKey)->SetIntValue(3, count);
    const auto solidPline = [&](unsigned int key) {
      // In a solid the polyline sits one level deeper, under 60004, so its count is reached
      // through two nested maps.
      return const_cast<CBim_DetailParmMap*>(
          dynamic_cast<const CBim_DetailParm_ParmMap&>(*nestedOf(key)->GetValue(60004)).GetValue());
    };
    solidPline(kKey + 1)->SetIntValue(3, count);
    solidPline(kKey + 2)->SetIntValue(3, count);

    // The outputs hold recognisable values. A solid's getter has to check the polyline's count
    // before it writes the border or the point, or a refusal would leave a half-filled result.
    KtDbPLine untouched = Polyline(3, random, 1);
    const KtDbPLine before = untouched;
    CGeBorder border(OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6), 0.5);
    OdGePoint3d point(7, 7, 7);
    OdGeVector3d vector(8, 8, 8);
    double number = 9;
    EXPECT_EQ(stored.GetPlineValue(kKey, untouched), 0);
    EXPECT_EQ(stored.GetSolidValue(kKey + 1, border, untouched), 0);
    EXPECT_EQ(stored.GetSolidValue(kKey + 2, point, untouched, vector, number), 0);
    ExpectSamePolyline(untouched, before);
    EXPECT_EQ(border.GetPointBegin(), OdGePoint3d(1, 2, 3));
    EXPECT_EQ(point, OdGePoint3d(7, 7, 7));
    EXPECT_EQ(number, 9);
  }
}

TEST(ParmGeometry, MissingSubKeysReadAsDefaults) {
  CBim_DetailParmMap map;
  for (const unsigned int key : {kKey, kKey + 1})
    map.AddValue(key, parm_test::Registered(new CBim_DetailParm_ParmMap));
  // Splits the two keys: kKey keeps a value with a null map, while kKey + 1 now has a map without
  // entries. The first makes a getter return 0, the second makes it succeed with defaults.
  const_cast<CBim_DetailParm_ParmMap&>(dynamic_cast<const CBim_DetailParm_ParmMap&>(*map.GetValue(kKey + 1)))
      .SetValue(parm_test::Registered(new CBim_DetailParmMap));
  map.AddIntValue(5, 1);

  // A nested-map value without a map is no composite.
  KtDbPLine pline;
  CGeBorder border;
  OdGeMatrix3d matrix;
  EXPECT_EQ(map.GetPlineValue(kKey, pline), 0);
  EXPECT_EQ(map.GetMatrixValue(kKey, matrix), 0);
  EXPECT_EQ(map.GetGeBorderValue(5, border), 0);
  EXPECT_EQ(map.GetGeBorderValue(kKey + 9, border), 0);

  // An empty nested map: the count is missing, so the polyline reads back empty.
  pline.addVertexAt(0, OdGePoint3d(1, 1, 0), 0);
  pline.addVertexAt(1, OdGePoint3d(2, 1, 0), 0);
  pline.setClosed(1);
  EXPECT_EQ(map.GetPlineValue(kKey + 1, pline), 1);
  EXPECT_EQ(pline.numVerts(), 0);
  EXPECT_EQ(pline.isClosed(), 0);

  // An existing but empty border map resets points and bulge to zero and still returns 1.
  border.Set(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6), 0.5);
  EXPECT_EQ(map.GetGeBorderValue(kKey + 1, border), 1);
  EXPECT_EQ(border.GetPointBegin(), OdGePoint3d());
  EXPECT_EQ(border.GetPointEnd(), OdGePoint3d());
  EXPECT_EQ(border.GetBulge(), 0.0);

  OdGePoint3d point(1, 1, 1);
  OdGeVector3d vector(1, 1, 1);
  double number = 1;
  // Gives the polyline a vertex again, so that its count of 0 after the solid is read means it was
  // cleared.
  pline.addVertexAt(0, OdGePoint3d(1, 1, 0), 0);
  EXPECT_EQ(map.GetSolidValue(kKey + 1, point, pline, vector, number), 1);
  EXPECT_EQ(point, OdGePoint3d());
  EXPECT_EQ(vector, OdGeVector3d());
  EXPECT_EQ(number, 0.0);
  EXPECT_EQ(pline.numVerts(), 0);
  // The solid with a border behaves differently from the one with a point: with 60003 missing the
  // getter returns 1 but leaves the border as it was, so the bulge is still 0.5 and not 0.
  border.Set(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6), 0.5);
  EXPECT_EQ(map.GetSolidValue(kKey + 1, border, pline), 1);
  EXPECT_EQ(border.GetBulge(), 0.5);
}

TEST(ParmGeometry, ListsAsText) {
  CBim_DetailParmMap map;
  map.AddArrayValue(kListKey, OdArray<int>{1, -2, 3});
  // Text keeps three decimals, so 1/3 is stored as 0.333 and comes back as that. In the same way
  // 4.0006 below becomes 4.001. Lists are therefore not exact, unlike numbers stored under their
  // own keys.
  map.AddArrayValue(kListKey + 1, OdArray<double>{1.0, -2.5, 1.0 / 3.0});
  map.AddArrayValue(kListKey + 2, OdArray<OdGePoint2d>{{1, 2}, {-3.25, 4}});
  map.AddArrayValue(kListKey + 3, OdArray<OdGePoint3d>{{1, 2, 3}, {4.0006, 5, -6}});
  CStringArray handles;
  handles.Add(CString(L"A"));
  handles.Add(CString(L"B"));
  map.AddRefHandleValue(kListKey + 4, handles);
  // An empty list still creates an entry, so reading it later succeeds and yields nothing, while
  // an absent key returns 0.
  map.AddArrayValue(kListKey + 5, OdArray<int>());
  EXPECT_EQ(map.AddArrayValue(kListKey, OdArray<double>{9.0}), 0);

  const struct {
    unsigned int key;
    const wchar_t* text;
  } stored[] = {
      {kListKey, L"1;-2;3;"},
      {kListKey + 1, L"1.000;-2.500;0.333;"},
      {kListKey + 2, L"1.000,2.000;-3.250,4.000;"},
      {kListKey + 3, L"1.000,2.000,3.000;4.001,5.000,-6.000;"},
      {kListKey + 4, L"|A|B"},
      {kListKey + 5, L""},
  };
  for (const auto& [key, text] : stored) {
    CString read = L"untouched";
    EXPECT_EQ(map.GetStringValue(key, read), 1);
    EXPECT_EQ(read, CString(text)) << key;
  }

  CBim_DetailParmMap back;
  ReadBack(map, back);
  // The 7 stays in front of the items read, so GetArrayValue appends; callers who want just the
  // stored list must pass an empty array.
  OdArray<int> integers{7};
  ASSERT_EQ(back.GetArrayValue(kListKey, integers), 1);
  EXPECT_EQ(integers, (OdArray<int>{7, 1, -2, 3}));
  OdArray<double> numbers;
  ASSERT_EQ(back.GetArrayValue(kListKey + 1, numbers), 1);
  EXPECT_EQ(numbers, (OdArray<double>{1.0, -2.5, 0.333}));
  OdArray<OdGePoint2d> plan;
  ASSERT_EQ(back.GetArrayValue(kListKey + 2, plan), 1);
  EXPECT_EQ(plan, (OdArray<OdGePoint2d>{{1, 2}, {-3.25, 4}}));
  OdArray<OdGePoint3d> points;
  ASSERT_EQ(back.GetArrayValue(kListKey + 3, points), 1);
  EXPECT_EQ(points, (OdArray<OdGePoint3d>{{1, 2, 3}, {4.001, 5, -6}}));
  CStringArray handlesBack;
  // Handle lists work the other way round: "old" is gone after the read, so GetRefHandleValue
  // replaces what the array held.
  handlesBack.Add(CString(L"old"));
  ASSERT_EQ(back.GetRefHandleValue(kListKey + 4, handlesBack), 1);
  ASSERT_EQ(handlesBack.GetSize(), 2);
  EXPECT_EQ(handlesBack[0], CString(L"A"));
  EXPECT_EQ(handlesBack[1], CString(L"B"));
  OdArray<int> none;
  ASSERT_EQ(back.GetArrayValue(kListKey + 5, none), 1);
  EXPECT_TRUE(none.isEmpty());

  // Only byte values hold lists.
  map.AddIntValue(5, 1);
  EXPECT_EQ(map.GetArrayValue(5, integers), 0);
  EXPECT_EQ(map.GetRefHandleValue(5, handlesBack), 0);
  EXPECT_EQ(map.GetArrayValue(99, points), 0);
}

TEST(ParmGeometry, ListReadersAsWritten) {
  CBim_DetailParmMap map;
  // As 3D points the piece "4,5" lacks a coordinate and is dropped. As 2D points it counts, and
  // the surplus 3 of the first piece is ignored.
  map.AddStringValue(kListKey, L"1,2,3;4,5");
  // Four pieces with no closing ";". In "1;-2;3;" of the previous test the final ";" adds no
  // fourth item, so one empty piece at the very end is not read as 0.
  map.AddStringValue(kListKey + 1, L"4;;x;2");
  // Splits into "A", "", "B" and "". The writer's own form "|A|B" gives two handles, because a
  // leading "|" does not open an empty piece.
  map.AddStringValue(kListKey + 2, L"A||B|");
  OdArray<OdGePoint3d> points;
  OdArray<OdGePoint2d> plan;
  ASSERT_EQ(map.GetArrayValue(kListKey, points), 1);
  ASSERT_EQ(map.GetArrayValue(kListKey, plan), 1);
  EXPECT_EQ(points, (OdArray<OdGePoint3d>{{1, 2, 3}}));
  EXPECT_EQ(plan, (OdArray<OdGePoint2d>{{1, 2}, {4, 5}}));
  // Empty pieces inside a list, and pieces without a number, read as 0; without a final ";" the last
  // piece is an item.
  OdArray<int> integers;
  ASSERT_EQ(map.GetArrayValue(kListKey + 1, integers), 1);
  EXPECT_EQ(integers, (OdArray<int>{4, 0, 0, 2}));
  // Without a leading "|" the first piece is a handle; empty pieces are kept.
  CStringArray handles;
  ASSERT_EQ(map.GetRefHandleValue(kListKey + 2, handles), 1);
  ASSERT_EQ(handles.GetSize(), 4);
  EXPECT_EQ(handles[0], CString(L"A"));
  EXPECT_EQ(handles[1], CString(L""));
  EXPECT_EQ(handles[2], CString(L"B"));
  EXPECT_EQ(handles[3], CString(L""));
}

}  // namespace
