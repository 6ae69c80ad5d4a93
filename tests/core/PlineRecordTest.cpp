/*
 * Writes polylines to an archive with AddData and reads them back with ReadData, checking the byte
 * layout as well as the values. A read either takes the whole record or returns 0 and leaves the
 * target as it was. The refusal tests therefore read into a copy of Target and compare it with a
 * fresh one, and MemoryBalance checks that abandoned reads leave nothing allocated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>

#include "PlineTestSupport.h"

using pline_test::ExpectSameVertices;
using pline_test::MakePoly;
using pline_test::MemoryBalance;

namespace {

// Copies the first bytes into a new archive; length must not exceed the length of the source,
// whose buffer is read directly.
CKtArchiveBase Prefix(const CKtArchiveBase& archive, unsigned int length) {
  CKtArchiveBase prefix;
  prefix.AddData(archive.GetData(), length);
  return prefix;
}

// Its vertices and normal differ from the records it is read over, so even a partly applied read
// would show.
KtDbPLine Target() {
  return MakePoly({{-5, -5, 0.3}, {-6, -6}}, 0, OdGeVector3d(1, 0, 0));
}

TEST(PlineRecord, RoundTripsVerticesFlagsClosedFlagAndNormal) {
  // The closed flag is 3 rather than 1 to show that the number itself is stored. The header takes
  // 34 bytes and each vertex 38, which makes 148 in all.
  const KtDbPLine pl =
      MakePoly({{0, 0, 0.5, 7}, {100, 0, -1.5, 7}, {100, 100, 0.0, 8}}, 3, OdGeVector3d(0, 0.6, 0.8));
  CKtArchiveBase archive;
  EXPECT_EQ(pl.AddData(archive), 1);
  // version, closed flag, normal, count, then three vertices of version, point, bulge and flag.
  EXPECT_EQ(archive.GetDataLen(), 2u + 4 + 24 + 4 + 3 * (2 + 24 + 8 + 4));

  KtDbPLine back = Target();
  EXPECT_EQ(back.ReadData(archive), 1);
  ExpectSameVertices(back, pl);
  EXPECT_EQ(back.isClosed(), 3);
  EXPECT_EQ(back.normal(), pl.normal());
  EXPECT_EQ(archive.GetBytesLeft(), 0u);

  // The flag of each vertex travels as written: the last four bytes are the last vertex's flag.
  std::vector<unsigned char> bytes(archive.GetData(), archive.GetData() + archive.GetDataLen());
  const unsigned char flag[4] = {5, 0, 0, 0};
  std::memcpy(bytes.data() + bytes.size() - 4, flag, 4);
  CKtArchiveBase flagged;
  flagged.AddData(bytes.data(), static_cast<unsigned int>(bytes.size()));
  // Only a second write shows the flag here, so the patched record is read, written again and
  // compared byte by byte.
  EXPECT_EQ(back.ReadData(flagged), 1);
  CKtArchiveBase rewritten;
  back.AddData(rewritten);
  ASSERT_EQ(rewritten.GetDataLen(), bytes.size());
  EXPECT_EQ(std::memcmp(rewritten.GetData(), bytes.data(), bytes.size()), 0);
}

TEST(PlineRecord, EveryShorterPrefixIsRefusedAndChangesNothing) {
  MemoryBalance memory;
  // The empty polyline has a record of just the 34 header bytes, so cuts at its end fall within
  // the count.
  for (const KtDbPLine& pl : {MakePoly({{0, 0, 0.5}, {100, 0}, {100, 100}}, 1), KtDbPLine()}) {
    CKtArchiveBase archive;
    pl.AddData(archive);
    for (unsigned int length = 0; length < archive.GetDataLen(); ++length) {
      SCOPED_TRACE(length);
      const CKtArchiveBase prefix = Prefix(archive, length);
      KtDbPLine target = Target();
      EXPECT_EQ(target.ReadData(prefix), 0);
      ExpectSameVertices(target, Target());
      EXPECT_EQ(target.normal(), OdGeVector3d(1, 0, 0));
    }
    KtDbPLine whole = Target();
    // The full length goes through Prefix as well, which shows that the refusals above come from
    // the missing bytes and not from the copying.
    EXPECT_EQ(whole.ReadData(Prefix(archive, archive.GetDataLen())), 1);
    ExpectSameVertices(whole, pl);
  }
  EXPECT_TRUE(memory.Balanced());
}

TEST(PlineRecord, RefusesUnknownVersionsZeroNormalsAndImpossibleCounts) {
  // The type of each argument decides how many bytes AddData writes, so version and count must
  // keep theirs. The order is that of a polyline record: version, closed flag, normal, count.
  auto header = [](unsigned short version, double nz, unsigned long count) {
    CKtArchiveBase archive;
    archive.AddData(version);
    archive.AddData(1);
    archive.AddData(0.0, 0.0, nz);
    archive.AddData(count);
    return archive;
  };
  struct Case {
    const char* name;
    CKtArchiveBase archive;
  };
  const Case cases[] = {
      {"version 2", header(2, 1.0, 0)},
      {"zero normal", header(1, 0.0, 0)},
      // Four billion vertices cannot follow in the few bytes left: refused before anything is made.
      {"count beyond the bytes", header(1, 1.0, 0xFFFFFFFFul)},
  };
  MemoryBalance memory;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KtDbPLine target = Target();
    EXPECT_EQ(target.ReadData(c.archive), 0);
    ExpectSameVertices(target, Target());
  }
  EXPECT_TRUE(memory.Balanced());

  // A complete record of no vertices is a polyline of no vertices.
  KtDbPLine target = Target();
  // The normal only has to be other than zero. Its length is stored and comes back as it was, here
  // 2.
  EXPECT_EQ(target.ReadData(header(1, -2.0, 0)), 1);
  EXPECT_EQ(target.numVerts(), 0);
  EXPECT_EQ(target.isClosed(), 1);
  EXPECT_EQ(target.normal(), OdGeVector3d(0, 0, -2));
}

}  // namespace
