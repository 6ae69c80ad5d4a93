/*
 * Writes each kind of geometry, array, parameter and table record to a CKTArchive and checks that
 * it reads back equal, and that damaged or shortened input is refused. RecordCases pairs a writer
 * with a reader per record form, and one test drives them all through the shared round-trip
 * helper. The remaining tests fix byte layouts and pin down what a target holds after a failed
 * read, which differs by type: polylines, planes and loops stay as they were, while lists and
 * parameters keep what was read before the failure. A last group checks that records are built
 * from the overridable primitives and that copied archives are independent.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ArchiveTestSupport.h"

#include <ktgeo/core/archive/CKTArchive.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CParm.h>
#include <ktgeo/platform/base/DataSet.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>

namespace {

using archive_test::ArchiveOf;
using archive_test::Bytes;
using archive_test::Contents;
using archive_test::ExpectRoundTripAndPrefixesRefused;

void ExpectSamePoint(const OdGePoint3d& a, const OdGePoint3d& b) {
  // Compares without a tolerance, as a stored double must come back with the same value.
  EXPECT_EQ(a.x, b.x);
  EXPECT_EQ(a.y, b.y);
  EXPECT_EQ(a.z, b.z);
}

// Looks at geometry alone; the attached object and the tags are not in a border record, which
// BorderCarriesOnlyItsGeometry checks.
void ExpectSameBorder(const CGeBorder& a, const CGeBorder& b) {
  ExpectSamePoint(a.GetPointBegin(), b.GetPointBegin());
  ExpectSamePoint(a.GetPointEnd(), b.GetPointEnd());
  EXPECT_EQ(a.GetBulge(), b.GetBulge());
}

// A closed outline of side 100 at height 5 whose top edge is a half circle bulging outwards.
CGeBorderArray RoomEdges() {
  CGeBorderArray edges;
  CGeBorder bottom(OdGePoint3d(0, 0, 5), OdGePoint3d(100, 0, 5), 0.0);
  CGeBorder right(OdGePoint3d(100, 0, 5), OdGePoint3d(100, 100, 5), 0.0);
  // A bulge is the tangent of a quarter of the swept angle, so 1.0 = tan(45°) means 180 degrees.
  // The outline runs counter-clockwise, so a positive bulge points outwards.
  CGeBorder top(OdGePoint3d(100, 100, 5), OdGePoint3d(0, 100, 5), 1.0);
  CGeBorder left(OdGePoint3d(0, 100, 5), OdGePoint3d(0, 0, 5), 0.0);
  edges.Add(bottom);
  edges.Add(right);
  edges.Add(top);
  edges.Add(left);
  return edges;
}

// A closed polyline off the XY plane: a normal other than +Z and vertices with z.
KtDbPLine TiltedPolyline() {
  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint3d(0, 0, 10), 0.0);
  pl.addVertexAt(1, OdGePoint3d(300, 0, 10), 0.5);
  pl.addVertexAt(2, OdGePoint3d(300, 200, 10), -0.25);
  // The normal has unit length (0.36 + 0.64 = 1) and two nonzero components, so a reader that fell
  // back to +Z would be noticed.
  pl.setNormal(OdGeVector3d(0, 0.6, 0.8));
  pl.setClosed(1);
  return pl;
}

void ExpectSamePolyline(const KtDbPLine& a, const KtDbPLine& b) {
  // The loop indexes both polylines by a's count, so a mismatch must stop here. ASSERT_EQ returns
  // from this helper only; the calling test goes on.
  ASSERT_EQ(a.numVerts(), b.numVerts());
  for (int i = 0; i < a.numVerts(); ++i) {
    OdGePoint3d pa, pb;
    a.getPointAt(i, pa);
    b.getPointAt(i, pb);
    ExpectSamePoint(pa, pb);
    EXPECT_EQ(a.getBulgeAt(i), b.getBulgeAt(i));
  }
  EXPECT_EQ(a.isClosed(), b.isClosed());
  EXPECT_EQ(a.normal().x, b.normal().x);
  EXPECT_EQ(a.normal().y, b.normal().y);
  EXPECT_EQ(a.normal().z, b.normal().z);
}

NDataModelDataSet WallTable() {
  NDataModelDataSet table(L"walls");
  table.GetDataSetBuffer().AddRow({CString(L"W1"), CString(L"240")});
  // The second row has a non-ASCII cell and an empty one, which covers wide characters and a
  // string of length zero.
  table.GetDataSetBuffer().AddRow({CString(L"墙"), CString(L"")});
  return table;
}

OdGeMatrix3d SampleMatrix3d() {
  OdGeMatrix3d m;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      m.entry[r][c] = 100.0 * r + c + 0.25;
  return m;
}

// One record form. `read` builds a fresh target on each call, returns the reader's own result and
// compares values only when its flag is true, because the helper also calls it on shortened input
// where there is no full value to compare. `name` labels failures.
struct RecordCase {
  const char* name;
  std::function<void(CKTArchive&)> write;
  std::function<bool(const CKTArchive&, bool)> read;
};

// Every record form: written, read back equal, and refused when cut short anywhere.
std::vector<RecordCase> RecordCases() {
  std::vector<RecordCase> cases;
  cases.push_back({"point3d", [](CKTArchive& ar) { ar.AddData(OdGePoint3d(100, -200, 300.5)); },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdGePoint3d p;
                     const bool ok = ar.ReadData(p);
                     if (check) ExpectSamePoint(p, OdGePoint3d(100, -200, 300.5));
                     return ok;
                   }});
  cases.push_back({"vector2d", [](CKTArchive& ar) { ar.AddData(OdGeVector2d(-3.5, 700)); },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdGeVector2d v;
                     const bool ok = ar.ReadData(v);
                     if (check) {
                       EXPECT_EQ(v.x, -3.5);
                       EXPECT_EQ(v.y, 700.0);
                     }
                     return ok;
                   }});
  cases.push_back({"matrix2d",
                   [](CKTArchive& ar) {
                     OdGeMatrix2d m;
                     // Sets two off-diagonal entries that are not mirror images of each other, so
                     // a transposed matrix would fail the check.
                     m.entry[0][2] = 150.0;
                     m.entry[1][0] = -0.5;
                     ar.AddData(m);
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdGeMatrix2d m;
                     const bool ok = ar.ReadData(m);
                     if (check) {
                       EXPECT_EQ(m.entry[0][2], 150.0);
                       EXPECT_EQ(m.entry[1][0], -0.5);
                       EXPECT_EQ(m.entry[2][2], 1.0);
                     }
                     return ok;
                   }});
  cases.push_back({"matrix3d", [](CKTArchive& ar) { ar.AddData(SampleMatrix3d()); },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdGeMatrix3d m;
                     const bool ok = ar.ReadData(m);
                     if (check) {
                       for (int r = 0; r < 4; ++r)
                         for (int c = 0; c < 4; ++c)
                           EXPECT_EQ(m.entry[r][c], SampleMatrix3d().entry[r][c]);
                     }
                     return ok;
                   }});
  cases.push_back(
      {"plane",
       [](CKTArchive& ar) { ar.AddData(OdGePlane(OdGePoint3d(100, 200, 300), OdGeVector3d(0, 0, -250))); },
       [](const CKTArchive& ar, bool check) -> bool {
         OdGePlane plane;
         const bool ok = ar.ReadData(plane);
         if (check) {
           ExpectSamePoint(plane.pointOnPlane(), OdGePoint3d(100, 200, 300));
           // The plane was built with a normal of length 250 and comes back with a unit normal:
           // (0, 0, -250) becomes (0, 0, -1). Only the direction survives, hence the comparison
           // with the unit vector.
           EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(0, 0, -1)));
         }
         return ok;
       }});
  cases.push_back({"int array",
                   [](CKTArchive& ar) {
                     // Includes a negative number and the largest 32-bit int.
                     ar.AddData(OdArray<int>{1, -2, 2147483647});
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdArray<int> values;
                     const bool ok = ar.ReadData(values);
                     if (check) {
                       EXPECT_EQ(values.length(), 3u);
                       EXPECT_EQ(values[1], -2);
                       EXPECT_EQ(values[2], 2147483647);
                     }
                     return ok;
                   }});
  cases.push_back({"double array",
                   [](CKTArchive& ar) {
                     // -1e300 is far outside the range of a float, so storing the elements in
                     // single precision would fail.
                     ar.AddData(OdArray<double>{0.125, -1e300});
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdArray<double> values;
                     const bool ok = ar.ReadData(values);
                     if (check) {
                       EXPECT_EQ(values.length(), 2u);
                       EXPECT_EQ(values[1], -1e300);
                     }
                     return ok;
                   }});
  cases.push_back({"point2d array",
                   [](CKTArchive& ar) {
                     ar.AddData(OdArray<OdGePoint2d>{{100, 200}, {-300, 400}});
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdArray<OdGePoint2d> values;
                     const bool ok = ar.ReadData(values);
                     if (check) {
                       EXPECT_EQ(values.length(), 2u);
                       EXPECT_EQ(values[1].x, -300.0);
                     }
                     return ok;
                   }});
  cases.push_back({"vector3d array",
                   [](CKTArchive& ar) {
                     ar.AddData(OdArray<OdGeVector3d>{{1, 2, 3}, {4, 5, 6}});
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     OdArray<OdGeVector3d> values;
                     const bool ok = ar.ReadData(values);
                     if (check) {
                       EXPECT_EQ(values.length(), 2u);
                       EXPECT_EQ(values[1].z, 6.0);
                     }
                     return ok;
                   }});
  cases.push_back({"handle array",
                   [](CKTArchive& ar) {
                     CKtDbHandleArray handles;
                     // Has bits set in both 32-bit halves; a handle cut to its low half would read
                     // back as 1.
                     handles.Add(CKtDbHandle(0xFFFFFFFF00000001ull));
                     handles.Add(CKtDbHandle(0x2Full));
                     ar.AddData(handles);
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     CKtDbHandleArray handles;
                     const bool ok = ar.ReadData(handles);
                     if (check) {
                       EXPECT_EQ(handles.GetSize(), 2);
                       EXPECT_EQ(handles[0].ObjId(), 0xFFFFFFFF00000001ull);
                       EXPECT_EQ(handles[1].ObjId(), 0x2Full);
                     }
                     return ok;
                   }});
  cases.push_back({"border array", [](CKTArchive& ar) { ar.AddData(RoomEdges()); },
                   [](const CKTArchive& ar, bool check) -> bool {
                     CGeBorderArray borders;
                     const bool ok = ar.ReadData(borders);
                     if (check) {
                       const CGeBorderArray expected = RoomEdges();
                       EXPECT_EQ(borders.GetSize(), expected.GetSize());
                       for (INT_PTR i = 0; i < borders.GetSize(); ++i)
                         ExpectSameBorder(borders[i], expected[i]);
                     }
                     return ok;
                   }});
  cases.push_back({"area",
                   [](CKTArchive& ar) {
                     CGeArea area;
                     area.Set(RoomEdges());
                     ar.AddData(area);
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     CGeArea area;
                     const bool ok = ar.ReadData(area);
                     if (check) {
                       const CGeBorderArray expected = RoomEdges();
                       EXPECT_EQ(area.GetBorderCount(), 4);
                       for (int i = 0; i < 4; ++i)
                         ExpectSameBorder(area.GetBorderAt(i), expected[i]);
                     }
                     return ok;
                   }});
  cases.push_back({"polyline", [](CKTArchive& ar) { ar.AddData(TiltedPolyline()); },
                   [](const CKTArchive& ar, bool check) -> bool {
                     KtDbPLine pl;
                     const bool ok = ar.ReadData(pl);
                     if (check) ExpectSamePolyline(pl, TiltedPolyline());
                     return ok;
                   }});
  cases.push_back(
      {"parameters",
       [](CKTArchive& ar) {
         CParms parms;
         // The description is given a text on purpose: the record leaves it out, and the reader's
         // check below expects it to be empty.
         parms.Add(CParm(CString(L"width"), CString(L"240"), CString(L"not stored"), CParm::ParmType_Number));
         parms.Add(CParm(CString(L"名称"), CString(L"外墙")));
         ar.AddData(parms);
       },
       [](const CKTArchive& ar, bool check) -> bool {
         CParms parms;
         const bool ok = ar.ReadData(parms);
         if (check) {
           EXPECT_EQ(parms.GetCount(), 2);
           EXPECT_EQ(parms[0].GetName(), CString(L"width"));
           EXPECT_EQ(parms[0].GetType(), CParm::ParmType_Number);
           EXPECT_TRUE(parms[0].GetDescription().IsEmpty());
           EXPECT_EQ(parms[1].GetValue(), CString(L"外墙"));
         }
         return ok;
       }});
  cases.push_back({"data set",
                   [](CKTArchive& ar) {
                     // Data sets are passed by pointer, unlike the other forms, because the record
                     // can also stand for a null data set.
                     const NDataModelDataSet table = WallTable();
                     ar.AddData(&table);
                   },
                   [](const CKTArchive& ar, bool check) -> bool {
                     NDataModelDataSet table;
                     const bool ok = ar.ReadData(&table);
                     if (check) {
                       const NDataModelDataSet expected = WallTable();
                       EXPECT_EQ(table.GetRowCount(), 2);
                       for (int i = 0; i < 2; ++i)
                         EXPECT_EQ(*table.GetDataSetBuffer().GetBuffPtr(i),
                                   *expected.GetDataSetBuffer().GetBuffPtr(i));
                     }
                     return ok;
                   }});
  return cases;
}

// A new record form needs just an entry in RecordCases to be covered. The cost grows with the
// square of the record size: the tilted polyline takes 4 + 3 * 32 + 24 + 4 = 128 bytes, so it is
// read once whole and 128 times cut short, at lengths 0 to 127.
TEST(ArchiveRecords, RoundTripAndEveryShorterPrefixIsRefused) {
  for (const RecordCase& record : RecordCases()) {
    SCOPED_TRACE(record.name);
    ExpectRoundTripAndPrefixesRefused(record.write, record.read);
  }
}

// The polyline record, byte by byte: count, per vertex point and bulge, normal, closed flag.
TEST(ArchiveRecords, PolylineLayoutIsPinned) {
  // No normal is set, so the bytes below also fix the default normal, (0, 0, 1).
  KtDbPLine pl;
  pl.addVertexAt(0, OdGePoint3d(1.0, 2.0, 0.0), 0.5);
  pl.addVertexAt(1, OdGePoint3d(-2.0, 0.0, 0.0), 0.0);
  pl.setClosed(1);
  CKTArchive ar;
  ar.AddData(pl);

  // The record is 4 + 2 * 32 + 24 + 4 = 96 bytes, with the low byte of each number first. Data
  // already stored in this layout becomes unreadable if the order or width of a field changes, so
  // a failure here means a format change and not just a test to update.
  const Bytes expected = {
      0x02, 0x00, 0x00, 0x00,                          // 2 vertices
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  // x 1.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // y 2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // z 0.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xE0, 0x3F,  // bulge 0.5
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,  // x -2.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // y 0.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // z 0.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // bulge 0.0
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // normal (0,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  //   0,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F,  //   1)
      0x01, 0x00, 0x00, 0x00,                          // closed
  };
  EXPECT_EQ(Contents(ar), expected);
}

TEST(ArchiveRecords, BorderCarriesOnlyItsGeometry) {
  CGeBorder written(OdGePoint3d(100, 200, 5), OdGePoint3d(300, 200, 5), -0.5);
  // Nonzero values on the written border make the zeros checked after reading meaningful.
  written.SetAttachObj(5);
  written.SetTag1(1);
  written.SetTag2(2);
  CKTArchive ar;
  ar.AddData(written);
  // Two points of three doubles and one bulge make 56 bytes, the edge size that
  // CutInsideTheFourthEdge relies on.
  EXPECT_EQ(ar.GetDataLen(), 7u * sizeof(double));

  CGeBorder read;
  ASSERT_TRUE(ar.ReadData(read));
  ExpectSameBorder(read, written);
  EXPECT_EQ(read.GetAttachObj(), 0u);
  EXPECT_EQ(read.GetTag1(), 0);
  EXPECT_EQ(read.GetTag2(), 0);
}

TEST(ArchiveRecords, ArrayReadersReplaceTheirContents) {
  CKTArchive ar;
  ar.AddData(OdArray<int>{1, -2, 3});
  // A 4-byte count followed by three 4-byte ints.
  EXPECT_EQ(ar.GetDataLen(), 16u);
  // Starts with an element, so a reader that appended would end up with four.
  OdArray<int> values{7};
  ASSERT_TRUE(ar.ReadData(values));
  EXPECT_EQ(values, (OdArray<int>{1, -2, 3}));
}

// A stream cut inside the fourth of five edges: the list keeps the three whole ones, the loop stays.
TEST(ArchiveRecords, CutInsideTheFourthEdge) {
  CGeBorderArray five = RoomEdges();
  five.Add(five[0]);
  CKTArchive ar;
  ar.AddData(five);
  const Bytes bytes = Contents(ar);
  // The count takes 4 bytes and an edge 56, so the cut is at byte 192 of 284: three whole edges,
  // then 20 bytes of the fourth, which end halfway through its third double.
  const std::size_t cut = 4 + 3 * 56 + 20;

  CGeBorderArray borders;
  // The list holds an edge beforehand; ending with three and not four shows that the reader
  // dropped the old contents even though the read failed.
  borders.Add(five[2]);
  EXPECT_FALSE(ArchiveOf(bytes, cut).ReadData(borders));
  ASSERT_EQ(borders.GetSize(), 3);
  ExpectSameBorder(borders[2], five[2]);

  CGeArea area;
  CGeBorderArray triangle;
  triangle.Add(CGeBorder(OdGePoint3d(0, 0, 0), OdGePoint3d(500, 0, 0), 0.0));
  triangle.Add(CGeBorder(OdGePoint3d(500, 0, 0), OdGePoint3d(0, 500, 0), 0.0));
  triangle.Add(CGeBorder(OdGePoint3d(0, 500, 0), OdGePoint3d(0, 0, 0), 0.0));
  area.Set(triangle);
  EXPECT_FALSE(ArchiveOf(bytes, cut).ReadData(area));
  ASSERT_EQ(area.GetBorderCount(), 3);
  // The triangle and the readable part of the stream both have three edges, so the count alone
  // proves nothing. Edge 1 tells them apart: it starts at (500, 0, 0) in the triangle and at (100,
  // 0, 5) in the stream.
  ExpectSameBorder(area.GetBorderAt(1), triangle[1]);
}

TEST(ArchiveRecords, EmptyRecordsAndNullValues) {
  // A polyline record without vertices leaves the target alone.
  CKTArchive empty;
  empty.AddData(KtDbPLine());
  KtDbPLine target = TiltedPolyline();
  // The answer is true although the target does not change, so success does not mean that the
  // polyline now matches the empty one that was written.
  EXPECT_TRUE(empty.ReadData(target));
  ExpectSamePolyline(target, TiltedPolyline());

  // A loop record without edges empties the loop.
  CKTArchive noEdges;
  noEdges.AddData(CGeArea());
  CGeArea area;
  area.Set(RoomEdges());
  EXPECT_TRUE(noEdges.ReadData(area));
  EXPECT_EQ(area.GetBorderCount(), 0);

  // A handle read from nothing is null.
  CKtDbHandle handle(0x123456789ull);
  EXPECT_FALSE(CKTArchive().ReadData(handle));
  EXPECT_TRUE(handle.isNull());

  // A null data set is one int 0 and reads back without touching the data set.
  CKTArchive nullSet;
  // The cast gives the null pointer a type, which selects the data set overload.
  nullSet.AddData(static_cast<const NDataModelDataSet*>(nullptr));
  EXPECT_EQ(Contents(nullSet), (Bytes{0, 0, 0, 0}));
  NDataModelDataSet table = WallTable();
  EXPECT_TRUE(nullSet.ReadData(&table));
  EXPECT_EQ(table.GetRowCount(), 2);
  EXPECT_EQ(table.GetTableName(), CString(L"walls"));
}

TEST(ArchiveRecords, ParameterCutAfterItsName) {
  CKTArchive ar;
  ar.AddData(CParm(CString(L"height"), CString(L"3000"), CString(), CParm::ParmType_Integer));
  CKTArchive cut;
  // Writing just the name yields the start of the full record, cut exactly between two fields.
  cut.AddData(CString(L"height"));
  ASSERT_LT(cut.GetDataLen(), ar.GetDataLen());

  // Each field starts with something other than its cleared value, so the checks show which fields
  // a failed read resets.
  CParm parm(CString(L"old"), CString(L"value"), CString(L"text"), CParm::ParmType_Switch);
  EXPECT_FALSE(cut.ReadData(parm));
  // The name has already been replaced when the read fails, while the value and description are
  // emptied and the type is back to text. A caller that needs the old parameter after a failure
  // must keep its own copy.
  EXPECT_EQ(parm.GetName(), CString(L"height"));
  EXPECT_TRUE(parm.GetValue().IsEmpty());
  EXPECT_TRUE(parm.GetDescription().IsEmpty());
  EXPECT_EQ(parm.GetType(), CParm::ParmType_Text);
}

TEST(ArchiveRecords, ZeroNormalIsRefusedAndChangesNothing) {
  // Builds the record by hand from a point and a normal, the two parts of a plane record. The
  // bytes are complete, so the refusal comes from the zero vector, which has no direction, and not
  // from running out of input.
  CKTArchive planeRecord;
  planeRecord.AddData(OdGePoint3d(100, 100, 100));
  planeRecord.AddData(OdGeVector3d(0, 0, 0));
  OdGePlane plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0));
  EXPECT_FALSE(planeRecord.ReadData(plane));
  ExpectSamePoint(plane.pointOnPlane(), OdGePoint3d(1, 2, 3));
  EXPECT_TRUE(plane.normal().isEqualTo(OdGeVector3d(1, 0, 0)));

  CKTArchive polylineRecord;
  // Follows the polyline layout with one vertex: count, point, bulge, normal, closed flag. The
  // literal types matter because they select the AddData overload: 1ul is the count, 0.0 an 8-byte
  // bulge and 1 a 4-byte flag.
  polylineRecord.AddData(1ul);
  polylineRecord.AddData(OdGePoint3d(100, 0, 0));
  polylineRecord.AddData(0.0);
  polylineRecord.AddData(OdGeVector3d(0, 0, 0));
  polylineRecord.AddData(1);
  KtDbPLine pl = TiltedPolyline();
  EXPECT_FALSE(polylineRecord.ReadData(pl));
  ExpectSamePolyline(pl, TiltedPolyline());
}

// A count far beyond the bytes left fails at once; the readers reserve nothing for it.
TEST(ArchiveRecords, DamagedCountsAllocateNothing) {
  CKTArchive ar;
  // A count of about four billion, followed by just the 24 bytes of one point.
  ar.AddData(0xFFFFFFFFul);
  ar.AddData(OdGePoint3d(100, 200, 300));
  const Bytes bytes = Contents(ar);

  OdArray<OdGePoint3d> points;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(points));
  // The one point that the bytes do hold is kept, although the read as a whole fails.
  EXPECT_EQ(points.length(), 1u);
  OdArray<int> ints;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(ints));
  CKtDbHandleArray handles;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(handles));
  // A handle takes 8 bytes, so the 24 bytes left hold three at most. The capacity must follow the
  // bytes left and not the announced count.
  EXPECT_LE(handles.GetCapacity(), 3);
  CGeBorderArray borders;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(borders));
  KtDbPLine pl;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(pl));
  CParms parms;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(parms));

  // A data-set row that announces more bytes than follow.
  CKTArchive table;
  // A data set record by hand: the int 1 says that a data set follows, then come its name, a row
  // count of 1 and the byte length of that row. Only the 8 bytes of one double are there to back
  // the length.
  table.AddData(1);
  table.AddData(CString(L"walls"));
  table.AddData(1ul);
  table.AddData(0xFFFFFFF0ul);
  table.AddData(0.0);
  NDataModelDataSet read;
  EXPECT_FALSE(table.ReadData(&read));
  EXPECT_EQ(read.GetRowCount(), 0);
}

TEST(ArchiveRecords, DataSetReaderStopsAtARefusedRow) {
  CKTArchive ar;
  const NDataModelDataSet table = WallTable();
  ar.AddData(&table);
  Bytes bytes = Contents(ar);
  // The second row's cell count grows beyond what its bytes hold, so the data set refuses that row.
  const std::size_t firstRowEnd = 4 + (4 + 2 * 5) + 4 + (4 + 4 + 4 + 2 * 2 + 4 + 2 * 3);
  // The first row ends at 4 + 14 + 4 + 26 = 48: marker, table name, row count, then the row with
  // its byte length, cell count and two strings. The second row's byte length fills bytes 48 to
  // 51, so byte 52 is the low byte of its cell count, which goes from 2 to 9 while the byte length
  // stays right.
  bytes[firstRowEnd + 4] = 9;

  NDataModelDataSet read;
  EXPECT_FALSE(ArchiveOf(bytes).ReadData(&read));
  // The row read before the refused one stays in the data set.
  ASSERT_EQ(read.GetRowCount(), 1);
  EXPECT_EQ(*read.GetDataSetBuffer().GetBuffPtr(0), *table.GetDataSetBuffer().GetBuffPtr(0));

  // A data set to fill is needed once rows follow.
  EXPECT_FALSE(ArchiveOf(Contents(ar)).ReadData(static_cast<NDataModelDataSet*>(nullptr)));
}

// Records go through the virtual primitives, so an archive that overrides one changes every record.
class CountingArchive : public CKTArchive {
 public:
  using CKTArchive::AddData;
  // The overrides would hide the other AddData overloads by name, so the using declaration above
  // is needed for the call with a border array. The qualified call to the base class skips virtual
  // dispatch and so cannot recurse.
  void AddData(double x, double y, double z) override {
    ++tripleWrites;
    CKTArchive::AddData(x, y, z);
  }
  void AddData(double value) override {
    ++singleWrites;
    CKTArchive::AddData(value);
  }
  int tripleWrites = 0;
  int singleWrites = 0;
};

TEST(ArchiveRecords, RecordsUseTheVirtualPrimitives) {
  CountingArchive ar;
  ar.AddData(RoomEdges());
  // Four edges with two points each give 8 triple writes, and their bulges give 4 single ones. The
  // 4 also shows that a triple write does not pass through the single-value overload, which would
  // add 24.
  EXPECT_EQ(ar.tripleWrites, 8);
  EXPECT_EQ(ar.singleWrites, 4);
}

TEST(ArchiveRecords, CopiesOwnTheirBuffer) {
  CKTArchive ar;
  ar.AddData(OdGePoint3d(100, 200, 300));
  CKTArchive copy(ar);
  // Appending after the copy would show a shared buffer: the copy must stay at the 24 bytes of one
  // point.
  ar.AddData(1);
  EXPECT_EQ(copy.GetDataLen(), 24u);
  OdGePoint3d p;
  ASSERT_TRUE(copy.ReadData(p));
  ExpectSamePoint(p, OdGePoint3d(100, 200, 300));
}

}  // namespace
