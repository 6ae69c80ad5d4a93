/*
 * Exercises small record containers: named parameters, rows that are written to bytes and read
 * back, and an ordered array of key and value pairs. Rows travel from a source set through a heap
 * buffer owned by the caller into a second set, where they are compared cell by cell. Damaged
 * input must be refused without leaving a row behind. The pair array allows duplicate keys, so its
 * lookups depend on insertion order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/base/CMapA2BArray.h>
#include <ktgeo/platform/base/CParm.h>
#include <ktgeo/platform/base/DataSet.h>
#include <ktgeo/platform/frame/AfxExceptions.h>

namespace {

TEST(BaseRecords, ParametersKeepTheirPartsInOrder) {
  const CParm defaulted;
  EXPECT_TRUE(defaulted.GetName().IsEmpty());
  EXPECT_EQ(defaulted.GetType(), CParm::ParmType_Text);

  CParm width(CString(L"Width"), CString(L"240"), CString(), CParm::ParmType_Number);
  // Replaces name, value, description and type together; "mm" comes back from GetDescription
  // because it is the third argument.
  width.SetParm(CString(L"Height"), CString(L"600"), CString(L"mm"), static_cast<CParm::ParmType>(200));
  EXPECT_EQ(width.GetName(), CString(L"Height"));
  EXPECT_EQ(width.GetValue(), CString(L"600"));
  EXPECT_EQ(width.GetDescription(), CString(L"mm"));
  EXPECT_EQ(static_cast<int>(width.GetType()), 200) << "any stored byte comes back";

  CParms parms;
  // Add returns the index of the new entry, so the first one gives 0.
  EXPECT_EQ(parms.Add(defaulted), 0);
  EXPECT_EQ(parms.Add(width), 1);
  EXPECT_EQ(parms.GetCount(), 2);
  EXPECT_EQ(parms[1], width);
  int visited = 0;
  for (const CParm& parm : parms)
    visited += parm == width ? 1 : 0;
  EXPECT_EQ(visited, 1);
  // With two entries, 2 is the first index past the end.
  EXPECT_THROW(parms.GetAt(2), CInvalidArgException);
  EXPECT_THROW(parms[-1], CInvalidArgException);
  parms.RemoveAll();
  EXPECT_TRUE(parms.IsEmpty());
}

// An empty list gives a row without cells, which is not the same as a row holding one empty cell.
NDataModelDataSet::Row MakeRow(std::initializer_list<const wchar_t*> cells) {
  NDataModelDataSet::Row row;
  for (const wchar_t* cell : cells)
    row.emplace_back(cell);
  return row;
}

TEST(BaseRecords, DataSetRowsRoundTripThroughTheirBytes) {
  NDataModelDataSet source(CString(L"Walls"));
  source.GetDataSetBuffer().AddRow(MakeRow({L"W-1", L"240", L"混凝土"}));
  source.GetDataSetBuffer().AddRow(MakeRow({}));
  source.GetDataSetBuffer().AddRow(MakeRow({L"", L"x"}));
  ASSERT_EQ(source.GetRowCount(), 3);
  EXPECT_EQ(source.GetTableName(), CString(L"Walls"));

  NDataModelDataSet target;
  for (int i = 0; i < source.GetRowCount(); ++i) {
    unsigned char* bytes = nullptr;
    unsigned int length = 0;
    // The call allocates the bytes and the caller must free them with delete[], which the
    // unique_ptr to an array does even if a later check leaves the loop.
    ASSERT_EQ(source.BuildSimRow2Buffer(source.GetDataSetBuffer().GetBuffPtr(i), bytes, length), 1);
    const std::unique_ptr<unsigned char[]> owned(bytes);
    EXPECT_EQ(target.ReadBuffer2SimRow(bytes, length), 1);
  }
  ASSERT_EQ(target.GetRowCount(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(*target.GetDataSetBuffer().GetBuffPtr(i), *source.GetDataSetBuffer().GetBuffPtr(i)) << i;
  }
  // An index outside the rows gives null here, whereas CParms throws.
  EXPECT_EQ(source.GetDataSetBuffer().GetBuffPtr(3), nullptr);
  EXPECT_EQ(source.GetDataSetBuffer().GetBuffPtr(-1), nullptr);
}

TEST(BaseRecords, DataSetRefusesRowsThatAreNotExactlyOneRow) {
  NDataModelDataSet dataSet;
  // A deliberately wrong pointer and length, never dereferenced, show that a failed build resets
  // both outputs.
  unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
  unsigned int length = 7;
  EXPECT_EQ(dataSet.BuildSimRow2Buffer(nullptr, bytes, length), 0);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(length, 0u);

  const NDataModelDataSet::Row row = MakeRow({L"a", L"bc"});
  ASSERT_EQ(dataSet.BuildSimRow2Buffer(&row, bytes, length), 1);
  // The bytes are copied so that the buffer can be freed at once; length stays valid for the loop.
  std::vector<unsigned char> encoded(bytes, bytes + length);
  delete[] bytes;

  // Tries each shorter prefix, including the empty one, so a cut inside a cell is refused as well
  // as one between cells.
  for (unsigned int cut = 0; cut < length; ++cut) {
    EXPECT_EQ(dataSet.ReadBuffer2SimRow(encoded.data(), cut), 0) << cut;
  }
  // One surplus byte is enough for refusal: the input has to be used up exactly.
  encoded.push_back(0);
  EXPECT_EQ(dataSet.ReadBuffer2SimRow(encoded.data(), static_cast<unsigned int>(encoded.size())), 0);
  EXPECT_EQ(dataSet.ReadBuffer2SimRow(nullptr, 4), 0);
  const unsigned char hugeCount[] = {0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(dataSet.ReadBuffer2SimRow(hugeCount, 4), 0);
  // None of the refused reads may have added a partial row.
  EXPECT_EQ(dataSet.GetRowCount(), 0);
}

TEST(BaseRecords, PairArrayKeepsInsertionOrderAndFindsTheFirstKey) {
  CMapA2BArray<int, std::vector<int>> map;
  map.Add(5, {1, 2});
  map.Add(3, {});
  map.Add(5, {9});
  ASSERT_EQ(map.GetSize(), 3);
  EXPECT_EQ(map.GetKeyAt(0), 5);
  EXPECT_EQ(map.GetKeyAt(1), 3);
  EXPECT_EQ(map.Find(5), 0);
  EXPECT_EQ(map.Find(4), -1);
  // Starts with 7 to show that a successful Lookup replaces the old content; the failed one
  // afterwards must leave the result alone.
  std::vector<int> found{7};
  EXPECT_TRUE(map.Lookup(5, found));
  EXPECT_EQ(found, (std::vector<int>{1, 2}));
  EXPECT_FALSE(map.Lookup(4, found));
  EXPECT_EQ(found, (std::vector<int>{1, 2}));
  // GetValueAt returns a reference into the array, so this changes the stored value and not a
  // copy.
  map.GetValueAt(1).push_back(8);
  // The duplicate key is visited twice: 5 + 3 + 5 = 13.
  int keySum = 0;
  for (const auto& entry : map)
    keySum += entry.key;
  EXPECT_EQ(keySum, 13);
  EXPECT_EQ(map.GetValueAt(1), std::vector<int>{8});
  EXPECT_THROW(map.GetKeyAt(3), CInvalidArgException);
  map.RemoveAt(0);
  // Removing the first entry leaves keys 3 and 5, so the second 5 is now the first match, at index
  // 1.
  EXPECT_EQ(map.Find(5), 1);
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
