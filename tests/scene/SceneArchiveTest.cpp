/*
 * Checks the binary form of the scene records held by CSimEntDataInfo, for kinds 1 to 5. Most
 * tests fill a wrapper, write it to bytes, read those bytes or a changed copy into a prepared
 * wrapper through ReadInto, and compare the answer, the fields or a second write. Streams built by
 * hand pin the layout independently of the writer, and cut or overwritten streams exercise
 * refusal. The UV switch and the error-version switch are static and shared by all wrappers, so
 * tests that set them hold a SwitchGuard and set the value before they write or read.
 */
#include <chrono>
#include <climits>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "LiveRegistrations.h"
#include "SceneRecordFixtures.h"

namespace {

using scene_test::ArchiveOf;
using scene_test::Bytes;
using scene_test::BytesOf;
using scene_test::FillWrapper;
using scene_test::PrepareReader;
using scene_test::SwitchGuard;
using scene_test::Write;

// The kind is also the wrapper's version number, the first 4 bytes of its stream: 1 mesh, 2 entity
// list, 3 raw bytes, 4 terrain, 5 animation.
constexpr int kRecordKinds[] = {1, 2, 3, 4, 5};

// Reads `bytes` into a fresh wrapper made ready for `kind`; returns the reader's answer.
int ReadInto(CSimEntDataInfo& wrapper, const Bytes& bytes, int kind) {
  // Must come before the read: a wrapper set up for another kind refuses the stream, as a mesh
  // does with an animation's bytes in RereadingAnAnimationReplacesIt.
  PrepareReader(wrapper, kind);
  const CKTArchive archive = ArchiveOf(bytes);
  return wrapper.SerializeFrom(archive);
}

// A mesh's bytes depend on the UV switch in force at the time of this call, so set the switch
// first.
Bytes FilledBytes(int kind) {
  CSimEntDataInfo wrapper;
  FillWrapper(wrapper, kind);
  return Write(wrapper);
}

// Writes the stream of the scene records by hand, independently of the archive classes.
class StreamBuilder {
 public:
  // Low byte first, whatever the host's byte order. Going through unsigned keeps the shifts well
  // defined for negative values: -3 becomes fd ff ff ff.
  StreamBuilder& Int(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
      m_bytes.push_back(static_cast<unsigned char>(bits >> shift));
    return *this;
  }
  StreamBuilder& Double(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 64; shift += 8)
      m_bytes.push_back(static_cast<unsigned char>(bits >> shift));
    return *this;
  }
  StreamBuilder& Float(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return Int(static_cast<std::int32_t>(bits));
  }
  // The length counts UTF-16 units, not bytes, and no terminator follows. "ab" takes 8 bytes: 02
  // 00 00 00 61 00 62 00.
  StreamBuilder& Text(const std::u16string& text) {
    Int(static_cast<std::int32_t>(text.size()));
    for (char16_t unit : text) {
      m_bytes.push_back(static_cast<unsigned char>(unit & 0xff));
      m_bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    return *this;
  }
  StreamBuilder& Point(double x, double y, double z) { return Double(x).Double(y).Double(z); }
  const Bytes& bytes() const { return m_bytes; }

 private:
  Bytes m_bytes;
};

// A wrapper of one entity list holding one solid with a hole: triangle 0-1-2 with the hole 2-1-0. The
// sub-version and the UV encoding are the caller's; `uvs` writes the UV part.
Bytes OneSolidList(int subVersion, void (*uvs)(StreamBuilder&)) {
  StreamBuilder stream;
  // The entity count 1 lies at offset 8 and the entity's kind at offset 12. The entity's own
  // header on the next line repeats the kind, and the two must agree.
  stream.Int(2).Int(2).Int(1).Int(CSimEntInfo::EntType_Solid);
  stream.Int(1).Int(-7).Text(u"ab").Int(5).Int(CSimEntInfo::EntType_Solid).Int(0).Int(1).Int(0);
  stream.Int(subVersion).Int(3).Point(0, 0, 0).Point(100, 0, 0).Point(0, 100, 0);
  // Eight entries follow: 3 and its indices 0 1 2, then -3 and 2 1 0. The negative count marks the
  // loop as a hole in the face before it.
  stream.Int(8).Int(3).Int(0).Int(1).Int(2).Int(-3).Int(2).Int(1).Int(0);
  uvs(stream);
  // One visibility value for each edge of the two loops, 3 + 3 = 6. The list's own tail comes
  // after the solid: UseSegName, the name and UseFloor.
  stream.Int(6).Int(1).Int(0).Int(1).Int(1).Int(0).Int(1);
  stream.Int(1).Text(u"seg").Int(1);
  return stream.bytes();
}

// Two UVs per point, as hosts store them.
constexpr float kUvs[] = {0.5f, 0.25f, 0.75f, 1.0f, 0.0f, 0.125f};

void DoubleUvs(StreamBuilder& stream) {
  // The count is of single values, 6, not of UV pairs or points. The doubles then take 48 bytes
  // where FloatUvs takes 24.
  stream.Int(static_cast<std::int32_t>(std::size(kUvs)));
  for (float uv : kUvs)
    stream.Double(uv);
}

void FloatUvs(StreamBuilder& stream) {
  stream.Int(static_cast<std::int32_t>(std::size(kUvs)));
  for (float uv : kUvs)
    stream.Float(uv);
}

// Returns a reference into the wrapper, which must outlive it. The checks are EXPECT because
// gtest's ASSERT macros need a function returning void.
const CSimEntInfo_Solid& OnlySolid(const CSimEntDataInfo& wrapper) {
  const auto* list = dynamic_cast<const COthersTypeEntDataInfo*>(wrapper.GetEntDataBaseInfo());
  EXPECT_NE(list, nullptr);
  EXPECT_EQ(list->GetSimEntInfoCount(), 1);
  return dynamic_cast<const CSimEntInfo_Solid&>(*list->GetSimEntInfoArr()[0]);
}

// Both UV encodings must lead to these same values; a float widened to double narrows back
// unchanged, so the comparison can be exact. Sizes are asserted before indexing, and a failed
// ASSERT leaves only this function, not the calling test.
void ExpectTheSolid(const CSimEntInfo_Solid& solid) {
  EXPECT_EQ(solid.GetFloorId(), -7);
  EXPECT_EQ(solid.GetHandle(), CString(L"ab"));
  EXPECT_EQ(solid.GetComType(), 5);
  EXPECT_EQ(solid.GetIsRiskMark(), 1);
  ASSERT_EQ(solid.GetPointArr().length(), 3u);
  EXPECT_EQ(solid.GetPointArr()[2], OdGePoint3d(0, 100, 0));
  ASSERT_EQ(solid.GetFaceInfoArr().GetSize(), 8);
  EXPECT_EQ(solid.GetFaceInfoArr()[4], -3);  // the hole's count survives the 4-byte field
  ASSERT_EQ(solid.GetSysUVArr().GetSize(), static_cast<int>(std::size(kUvs)));
  for (int i = 0; i < solid.GetSysUVArr().GetSize(); ++i)
    EXPECT_EQ(solid.GetSysUVArr()[i], kUvs[i]);
  ASSERT_EQ(solid.GetEdgeVisArr().GetSize(), 6);
  EXPECT_EQ(solid.GetEdgeVisArr()[1], 0);
  EXPECT_EQ(solid.GetEdgeVisArr()[5], 1);
}

TEST(SceneArchive, WriteReadWriteGivesEqualBytes) {
  SwitchGuard guard;
  for (int hasUV : {0, 1}) {
    // Set before the bytes are made, because the mesh's layout follows the switch when it is
    // written.
    CEnd3dDataInfo::SetHasUVInfo(hasUV);
    for (int kind : kRecordKinds) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << ", UV switch " << hasUV);
      LiveRegistrations live;
      {
        const Bytes written = FilledBytes(kind);
        CSimEntDataInfo reader;
        ASSERT_EQ(ReadInto(reader, written, kind), 1);
        EXPECT_EQ(reader.GetVersion(), kind);
        // Comparing bytes covers each stored field without listing them. A field that both writer
        // and reader skip would not show here, nor would a layout change made to both; the
        // hand-built streams pin the layout.
        EXPECT_EQ(Write(reader), written);
      }
      EXPECT_EQ(live.Count(), 0);
    }
  }
}

TEST(SceneArchive, EveryEntityKindSurvivesInAList) {
  SwitchGuard guard;
  CSimEntDataInfo source;
  FillWrapper(source, CEntDataInfo_Base::VersionID_OthersType);
  CSimEntDataInfo copy;
  ASSERT_EQ(ReadInto(copy, Write(source), 2), 1);
  const auto& list = dynamic_cast<const COthersTypeEntDataInfo&>(*copy.GetEntDataBaseInfo());
  // The array is a copy, but its pointers lead to the entities held by `copy`, so they are valid
  // only while that wrapper lives.
  const KtArray<CSimEntInfo*> entities = list.GetSimEntInfoArr();
  ASSERT_EQ(entities.GetSize(), static_cast<int>(std::size(scene_test::kEntityKinds)));
  for (int i = 0; i < entities.GetSize(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entities[i]->GetEntType(), scene_test::kEntityKinds[i]);
    EXPECT_EQ(entities[i]->GetComType(), 100 + scene_test::kEntityKinds[i]);
  }
  auto& reference = dynamic_cast<CSimEntInfo_RefSolid&>(*entities[2]);
  // Each element has its own value, 1/3, 1/4, 1/5 and so on, so a shifted or swapped element fails
  // the comparison.
  for (int i = 0; i < CSimEntInfo_RefSolid::kPlacementSize; ++i)
    EXPECT_EQ(reference.GetMater()[i], 1.0f / static_cast<float>(i + 3));
  const auto& texture = dynamic_cast<const CSimEntInfo_SimTextureSolid&>(*entities[3]);
  EXPECT_EQ(texture.getSimPartName(), CString(L"part"));
  EXPECT_EQ(texture.GetAlign(), CString(L">^"));
  EXPECT_EQ(texture.GetFaceInfoArr()[10], -4);
  EXPECT_EQ(list.GetSegName(), CString(L"segment"));
}

TEST(SceneArchive, HandBuiltStreamPinsTheLayout) {
  SwitchGuard guard;
  // The switch is static and may still be on from an earlier read, which would make the check
  // below meaningless.
  COthersTypeEntDataInfo::SetErrorVer(false);
  // Sub-version 1 stored its UVs as doubles; the trial parse recognises that and leaves the switch off.
  const Bytes old = OneSolidList(1, DoubleUvs);
  CSimEntDataInfo wrapper;
  ASSERT_EQ(ReadInto(wrapper, old, 2), 1);
  EXPECT_FALSE(COthersTypeEntDataInfo::GetErrorVer());
  ExpectTheSolid(OnlySolid(wrapper));

  // The writer gives the current sub-version with its UVs as 4-byte floats, byte for byte.
  const Bytes current = OneSolidList(2, FloatUvs);
  // Reading sub-version 1 and writing again converts the record: the sub-version becomes 2 and the
  // six UVs shrink from 48 to 24 bytes.
  EXPECT_EQ(Write(wrapper), current);
}

TEST(SceneArchive, OldFloatUvsFailTheTrialAndTurnTheSwitchOn) {
  SwitchGuard guard;
  COthersTypeEntDataInfo::SetErrorVer(false);
  // Marked sub-version 1 but with 4-byte UVs. Parsed as doubles, the UVs would take 48 bytes where
  // 24 were written and run on into the visibility values, so the trial fails and the switch makes
  // the real read take floats.
  const Bytes faulty = OneSolidList(1, FloatUvs);
  CSimEntDataInfo wrapper;
  ASSERT_EQ(ReadInto(wrapper, faulty, 2), 1);
  EXPECT_TRUE(COthersTypeEntDataInfo::GetErrorVer());
  ExpectTheSolid(OnlySolid(wrapper));
}

TEST(SceneArchive, TrialFailuresStillReadCompletely) {
  SwitchGuard guard;
  struct Case {
    const char* name;
    void (*change)(COthersTypeEntDataInfo&);
  };
  const Case cases[] = {
      {"UseSegName 2", [](COthersTypeEntDataInfo& list) { list.SetUseSegName(2); }},
      {"TextureMode 5",
       [](COthersTypeEntDataInfo& list) {
         auto* texture = dynamic_cast<CSimEntInfo_SimTextureSolid*>(list.GetSimEntInfoArr()[3]);
         texture->SetTextureMode(static_cast<CSimEntInfo_SimTextureSolid::SolidTextureMode>(5));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset for each case, since the case before has left the switch on and would hide a trial
    // that did not fail.
    COthersTypeEntDataInfo::SetErrorVer(false);
    CSimEntDataInfo source;
    FillWrapper(source, 2);
    c.change(dynamic_cast<COthersTypeEntDataInfo&>(*source.GetEntDataBaseInfo()));
    const Bytes written = Write(source);
    CSimEntDataInfo copy;
    ASSERT_EQ(ReadInto(copy, written, 2), 1);
    EXPECT_TRUE(COthersTypeEntDataInfo::GetErrorVer());
    // The failed trial must not cost any data: the odd value itself has to come back, as well as
    // all that follows it.
    EXPECT_EQ(Write(copy), written);
  }
}

TEST(SceneArchive, OldTexturedSolidReadsWithoutItsLaterTexts) {
  CSimEntInfo_SimTextureSolid source;
  scene_test::FillTexture(source);
  CKTArchive solidPart;
  // The qualified call writes only the base class part. Its length is the offset at which the
  // textured part begins, with its sub-version first.
  source.CSimEntInfo_Solid::SerializeTo(solidPart);
  CKTArchive archive;
  source.SerializeTo(archive);
  // Rewritten as sub-version 1: the sub-version patched, PBRInfo "pbr" and SimPartName "part" cut off.
  Bytes bytes = BytesOf(archive);
  // Each text is a 4-byte length plus 2 bytes per unit, so "pbr" takes 10 bytes and "part" 12, and
  // 22 bytes go from the end.
  bytes.resize(bytes.size() - (4 + 2 * 3) - (4 + 2 * 4));
  bytes[solidPart.GetDataLen()] = 1;

  CSimEntInfo_SimTextureSolid read;
  const CKTArchive old = ArchiveOf(bytes);
  ASSERT_EQ(read.SerializeFrom(old), 1);
  // Nothing may be left over: in a list, the next entity would otherwise be read from the wrong
  // place.
  EXPECT_EQ(old.GetBytesLeft(), 0u);
  EXPECT_EQ(read.getPBRInfo(), CString());
  EXPECT_EQ(read.getSimPartName(), CString());
  EXPECT_EQ(read.GetStrText(), CString(L"label"));
  EXPECT_EQ(read.GetCutBack(), 1);
}

TEST(SceneArchive, EveryTruncationAnswersZeroButCleanOldEnds) {
  SwitchGuard guard;
  for (int kind : kRecordKinds) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const Bytes full = FilledBytes(kind);
    // Older lists and animations may end before their last fields: the byte counts of those tails.
    std::vector<size_t> cleanEnds;
    if (kind == 2) cleanEnds = {4 + 18 + 4, 18 + 4, 4};  // UseSegName, SegName "segment", UseFloor
    // Loop, the two colours, the texts {"walk"} and UseCutGeo.
    if (kind == 5) cleanEnds = {4 + 4 + 4 + 16 + 4, 4 + 4 + 16 + 4, 4 + 16 + 4, 16 + 4, 4};
    LiveRegistrations live;
    // Runs from the empty stream to one byte short of the full one. A cut inside a field must
    // answer 0 even when it falls in the optional tail.
    for (size_t length = 0; length < full.size(); ++length) {
      const Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length));
      const bool clean =
          std::find(cleanEnds.begin(), cleanEnds.end(), full.size() - length) != cleanEnds.end();
      CSimEntDataInfo reader;
      EXPECT_EQ(ReadInto(reader, cut, kind), clean ? 1 : 0) << "length " << length;
    }
    EXPECT_EQ(live.Count(), 0);
  }
}

TEST(SceneArchive, HugeCountsEndPromptly) {
  SwitchGuard guard;
  for (int kind : kRecordKinds) {
    SCOPED_TRACE(testing::Message() << "kind " << kind);
    const Bytes full = FilledBytes(kind);
    LiveRegistrations live;
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t value : {INT_MAX, INT_MIN}) {
      // The value is laid over each byte offset, aligned or not, so every count field is hit
      // without the test knowing where the counts are.
      for (size_t at = 0; at + 4 <= full.size(); ++at) {
        Bytes damaged = full;
        for (int k = 0; k < 4; ++k)
          damaged[at + k] = static_cast<unsigned char>(static_cast<std::uint32_t>(value) >> (8 * k));
        CSimEntDataInfo reader;
        // The answer is ignored on purpose, since many offsets hold plain data for which the value
        // is legal. What matters is that the read ends in time and leaves nothing registered.
        ReadInto(reader, damaged, kind);
      }
    }
    EXPECT_EQ(live.Count(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  }
}

TEST(SceneArchive, CountsBeyondTheBytesLeftAnswerZero) {
  struct Case {
    const char* name;
    int kind;
    size_t at;  // offset of the count in the wrapper's stream
  };
  // Offsets include the 4-byte version at the front. For kind 3 the stream starts 3, 1, size,
  // which puts the size at offset 8.
  const Case cases[] = {
      {"vertex count", 1, 4}, {"entity count", 2, 8}, {"byte size", 3, 8}, {"terrain values", 4, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = FilledBytes(c.kind);
    for (int k = 0; k < 4; ++k)
      damaged[c.at + k] = static_cast<unsigned char>(0x7fffffffu >> (8 * k));
    CSimEntDataInfo reader;
    EXPECT_EQ(ReadInto(reader, damaged, c.kind), 0);
    // A read that fails inside the body leaves the wrapper emptied, with version 0 and no record,
    // rather than half filled.
    EXPECT_EQ(reader.GetVersion(), 0);
    EXPECT_EQ(reader.GetEntDataBaseInfo(), nullptr);
  }
}

TEST(SceneArchive, AHeaderMustNameTheClassItIsReadInto) {
  SwitchGuard guard;
  COthersTypeEntDataInfo list;
  list.AddSimEntInfo(scene_test::MakeFilledEntity(CSimEntInfo::EntType_SimTextureSolid));
  CKTArchive archive;
  // Stands in for the wrapper's version, so the list starts at offset 4 and its first entity's
  // kind falls at offset 12. Patching the low byte is enough for these small kind numbers.
  archive.AddData(2);
  list.SerializeTo(archive);
  Bytes bytes = BytesOf(archive);
  bytes[12] = CSimEntInfo::EntType_Solid;  // the list's kind; the header still says textured

  CSimEntDataInfo reader;
  EXPECT_EQ(ReadInto(reader, bytes, 2), 0);
  EXPECT_EQ(reader.GetEntDataBaseInfo(), nullptr);
}

TEST(SceneArchive, TerrainStoresPlainSolids) {
  LiveRegistrations live;
  {
    CSimEntDataInfo source;
    // SetVersion also creates the record of that kind, so it has to come before
    // GetEntDataBaseInfo.
    source.SetVersion(4);
    auto& terrain = dynamic_cast<CTerrainAndWaterInfo&>(*source.GetEntDataBaseInfo());
    KtArray<CSimEntInfo*> solids;
    solids.Add(scene_test::MakeFilledEntity(CSimEntInfo::EntType_SimTextureSolid));
    terrain.SetEntInfo(solids);
    const Bytes written = Write(source);

    CSimEntDataInfo copy;
    ASSERT_EQ(ReadInto(copy, written, 4), 1);
    KtArray<CSimEntInfo*> read;
    copy.GetSimEntInfoArr(read);
    ASSERT_EQ(read.GetSize(), 1);
    const auto* solid = dynamic_cast<const CSimEntInfo_Solid*>(read[0]);
    ASSERT_NE(solid, nullptr);
    // The dynamic_cast above would also accept a textured solid, which derives from the plain one.
    // Comparing typeid proves that the exact class was read.
    EXPECT_EQ(typeid(*solid), typeid(CSimEntInfo_Solid));
    EXPECT_EQ(solid->GetEntType(), CSimEntInfo::EntType_Solid);
    EXPECT_EQ(solid->GetFaceInfoArr().GetSize(), 35);
    EXPECT_EQ(Write(copy), written);
  }
  EXPECT_EQ(live.Count(), 0);
}

TEST(SceneArchive, SmallRecordsAndSizes) {
  CSimEntDataInfo empty;
  // Version 7 has no record behind it, so the stream is the 4-byte version alone, and reading it
  // back succeeds with a null record.
  empty.SetVersion(7);
  EXPECT_EQ(Write(empty), (StreamBuilder().Int(7).bytes()));
  CSimEntDataInfo reader;
  ASSERT_EQ(ReadInto(reader, Write(empty), 7), 1);
  EXPECT_EQ(reader.GetVersion(), 7);
  EXPECT_EQ(reader.GetEntDataBaseInfo(), nullptr);

  CSimEntDataInfo noBytes;
  noBytes.SetVersion(3);
  EXPECT_EQ(Write(noBytes), (StreamBuilder().Int(3).Int(1).Int(0).bytes()));
  // The same reader is used again after version 7, so a wrapper can change kind between reads once
  // it has been prepared.
  ASSERT_EQ(ReadInto(reader, Write(noBytes), 3), 1);
  EXPECT_EQ(Write(reader), Write(noBytes));

  CSimEntDataInfo negative;
  EXPECT_EQ(ReadInto(negative, StreamBuilder().Int(3).Int(1).Int(-1).bytes(), 3), 0);
}

TEST(SceneArchive, MeshLayoutFollowsTheUvSwitch) {
  SwitchGuard guard;
  CSimEntDataInfo source;
  source.SetVersion(1);
  auto& mesh = dynamic_cast<CEnd3dDataInfo&>(*source.GetEntDataBaseInfo());
  scene_test::FillMesh(mesh);
  CEnd3dDataInfo::SetHasUVInfo(0);
  // Up to the entries both forms take 440 bytes. This one adds two 4-byte counts and 28 visibility
  // bytes, 476 in all; the UV form adds a single zero count, 444 in all.
  const Bytes withFlags = Write(source);
  CEnd3dDataInfo::SetHasUVInfo(1);
  const Bytes withUvs = Write(source);
  // 12 vertices, 35 entries; then 0 flags and 28 visibility bytes, or 0 UVs.
  EXPECT_EQ(withFlags.size(), 4u + 4 + 12 * 24 + 4 + 35 * 4 + 4 + 4 + 28);
  EXPECT_EQ(withUvs.size(), 4u + 4 + 12 * 24 + 4 + 35 * 4 + 4);
}

TEST(SceneArchive, RereadingAnAnimationReplacesIt) {
  CSimEntDataInfo wrapper;
  FillWrapper(wrapper, 5);
  const Bytes written = Write(wrapper);
  const CKTArchive archive = ArchiveOf(written);
  // The wrapper already holds this animation. If reading added to its lists instead of replacing
  // them, the second write would come out longer.
  ASSERT_EQ(wrapper.SerializeFrom(archive), 1);
  EXPECT_EQ(Write(wrapper), written);

  CSimEntDataInfo mesh;
  FillWrapper(mesh, 1);
  const Bytes meshBytes = Write(mesh);
  const CKTArchive animation = ArchiveOf(written);
  EXPECT_EQ(mesh.SerializeFrom(animation), 0);  // not a mesh's form
  // A stream of the wrong kind is refused before the old content is touched, unlike damage inside
  // a body, which empties the wrapper.
  EXPECT_EQ(Write(mesh), meshBytes);
}

}  // namespace
