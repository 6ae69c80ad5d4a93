/*
 * Checks what a CKT3dEntData record keeps when it goes through a CKTArchive, which bytes it
 * consists of, and what a failed read leaves behind. SampleEntity supplies the value that the
 * tests write, and ExpectSameRecord compares the fields that the record carries. The handle and
 * the com id travel with a copy of the entity but not with its record, so the tests check those
 * two separately.
 */
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"

#include <ktgeo/core/archive/CKT3dEntData.h>
#include <ktgeo/core/archive/CKTArchive.h>

namespace {

using archive_test::ArchiveOf;
using archive_test::Contents;
using archive_test::ExpectRoundTripAndPrefixesRefused;

CKT3dEntData SampleEntity() {
  CKT3dEntData entity;
  // The values are picked to expose narrowing: a negative 16-bit colour, a handle wider than 32
  // bits, and a code of 70000 that does not fit in 16 bits.
  entity.SetColorIndex(-7);
  entity.SetComType(12);
  entity.SetIsCADEntity(1);
  entity.SetComId(3);
  entity.SetEntHandle(0x1234567890ull);
  entity.Set3dEntInfo(OdArray<OdGePoint3d>{{0, 0, 0}, {1000, 0, 250}, {1000, 500, 250}},
                      OdArray<int>{4, -1, 70000});
  return entity;
}

// Leaves out the handle and the com id, because a record read back does not hold them.
void ExpectSameRecord(const CKT3dEntData& a, const CKT3dEntData& b) {
  EXPECT_EQ(a.GetColorIndex(), b.GetColorIndex());
  EXPECT_EQ(a.GetComType(), b.GetComType());
  EXPECT_EQ(a.GetIsCADEntity(), b.GetIsCADEntity());
  OdArray<OdGePoint3d> pa, pb;
  OdArray<int> ca, cb;
  a.Get3dEntInfo(pa, ca);
  b.Get3dEntInfo(pb, cb);
  EXPECT_EQ(pa, pb);
  EXPECT_EQ(ca, cb);
}

TEST(ArchiveEntData, RoundTripKeepsHandleAndIdOutside) {
  ExpectRoundTripAndPrefixesRefused([](CKTArchive& ar) { EXPECT_EQ(SampleEntity().SerializeTo(ar), 1); },
                                    [](const CKTArchive& ar, bool check) -> bool {
                                      CKT3dEntData read;
                                      const int answer = read.SerializeFrom(ar);
                                      if (check) {
                                        ExpectSameRecord(read, SampleEntity());
                                        EXPECT_EQ(read.GetEntHandle(), 0u);
                                        EXPECT_EQ(read.GetComId(), 0);
                                      }
                                      return answer == 1;
                                    });
}

TEST(ArchiveEntData, ShortRecordLeavesTheEntityAsItWas) {
  CKTArchive ar;
  SampleEntity().SerializeTo(ar);
  const auto bytes = Contents(ar);
  // The cuts fall before the first field, inside the second 16-bit field (bytes 2 and 3), and one
  // byte short of the end.
  for (std::size_t count : {std::size_t{0}, std::size_t{3}, bytes.size() - 1}) {
    CKT3dEntData entity = SampleEntity();
    EXPECT_EQ(entity.SerializeFrom(ArchiveOf(bytes, count)), 0);
    ExpectSameRecord(entity, SampleEntity());
  }
}

TEST(ArchiveEntData, LayoutHasNoVersion) {
  CKT3dEntData entity;
  entity.SetColorIndex(2);
  entity.SetComType(-2);
  entity.Set3dEntInfo(OdArray<OdGePoint3d>(), OdArray<int>{5});
  CKTArchive ar;
  entity.SerializeTo(ar);
  // Colour 2 and com type -2 take two bytes each. The eight zero bytes are the CAD flag and the
  // empty point count, followed by a code count of 1 and the code 5, 20 bytes in all.
  const archive_test::Bytes expected = {0x02, 0x00, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00};
  EXPECT_EQ(Contents(ar), expected);
}

TEST(ArchiveEntData, ValuesAndCopies) {
  CKT3dEntData entity;
  entity.SetColorIndex(70000);
  // The colour index is kept in 16 bits: 70000 - 65536 = 4464.
  EXPECT_EQ(entity.GetColorIndex(), 4464);
  entity.SetComType(-1);
  EXPECT_EQ(entity.GetComType(), -1);

  // Both arrays start filled, so the lengths below show that Get3dEntInfo replaces the contents
  // instead of appending.
  OdArray<OdGePoint3d> points{{9, 9, 9}};
  OdArray<int> codes{9, 9};
  SampleEntity().Get3dEntInfo(points, codes);
  EXPECT_EQ(points.length(), 3u);
  EXPECT_EQ(codes, (OdArray<int>{4, -1, 70000}));

  CKT3dEntData copy(SampleEntity());
  CKT3dEntData assigned;
  assigned = copy;
  ExpectSameRecord(assigned, SampleEntity());
  EXPECT_EQ(assigned.GetEntHandle(), 0x1234567890ull);
  EXPECT_EQ(assigned.GetComId(), 3);
}

}  // namespace
