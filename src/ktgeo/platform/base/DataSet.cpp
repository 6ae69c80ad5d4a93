/*
 * Turns a row of text cells into archive bytes and back, with a CStringArray as the form handed to
 * the archive. BuildSimRow2Buffer encodes the row it is given, which need not belong to this data
 * set, while ReadBuffer2SimRow appends to the data set's own rows.
 */
#include <ktgeo/platform/base/DataSet.h>

#include <algorithm>
#include <utility>

#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/frame/CStringArray.h>

const NDataModelDataSetBuffer::Row* NDataModelDataSetBuffer::GetBuffPtr(int index) const noexcept {
  if (index < 0 || index >= GetRowCount()) return nullptr;
  return &m_rows[static_cast<size_t>(index)];
}

int NDataModelDataSetBuffer::AddRow(Row row) {
  m_rows.push_back(std::move(row));
  return GetRowCount() - 1;
}

NDataModelBaseDataSet::NDataModelBaseDataSet() = default;
NDataModelBaseDataSet::NDataModelBaseDataSet(const CString& tableName) : m_tableName(tableName) {}
NDataModelBaseDataSet::NDataModelBaseDataSet(const NDataModelBaseDataSet&) = default;
NDataModelBaseDataSet& NDataModelBaseDataSet::operator=(const NDataModelBaseDataSet&) = default;
NDataModelBaseDataSet::~NDataModelBaseDataSet() = default;

NDataModelDataSet::NDataModelDataSet() = default;
NDataModelDataSet::NDataModelDataSet(const CString& tableName) : NDataModelBaseDataSet(tableName) {}
NDataModelDataSet::NDataModelDataSet(const NDataModelDataSet&) = default;
NDataModelDataSet& NDataModelDataSet::operator=(const NDataModelDataSet&) = default;
NDataModelDataSet::~NDataModelDataSet() = default;

int NDataModelDataSet::BuildSimRow2Buffer(const Row* row, unsigned char*& buffer,
                                          unsigned int& length) const {
  // Cleared before the null check, so that the outputs are defined even when 0 is returned.
  buffer = nullptr;
  length = 0;
  if (row == nullptr) return 0;
  CStringArray cells;
  for (const CString& cell : *row)
    cells.Add(cell);
  CKtArchiveBase bytes;
  // A row with the single cell "AB" takes 4 + 4 + 2 * 2 = 12 bytes; a row without cells is just
  // the 4-byte count.
  bytes.AddData(cells);
  // The archive is local to this call, so its bytes are copied into a block that outlives it.
  buffer = new unsigned char[bytes.GetDataLen()];
  std::copy_n(bytes.GetData(), bytes.GetDataLen(), buffer);
  length = bytes.GetDataLen();
  return 1;
}

int NDataModelDataSet::ReadBuffer2SimRow(const unsigned char* buffer, unsigned int length) {
  if (buffer == nullptr) return 0;
  CKtArchiveBase bytes(length);
  bytes.AddData(buffer, length);
  CStringArray cells;
  // Decoding goes into a local array first, so a failed read or leftover bytes leave the stored
  // rows unchanged.
  if (!bytes.ReadData(cells) || bytes.GetBytesLeft() != 0) return 0;
  m_rows.AddRow(Row(cells.begin(), cells.end()));
  return 1;
}
