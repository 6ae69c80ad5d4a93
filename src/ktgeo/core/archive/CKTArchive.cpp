/*
 * Passes the primitive reads and writes straight to the base archive and adds the one record built
 * here, the data set. Writing a data set encodes its rows first, then sends a flag, the table
 * name, the row count and the length and bytes of each row through the primitives. Reading takes
 * the same parts back in the same order and hands each row to the target data set. Nothing in the
 * stream marks where a part begins, so the writer and the reader must change together.
 */
#include <ktgeo/core/archive/CKTArchive.h>

#include <memory>
#include <vector>

#include <ktgeo/platform/base/DataSet.h>

CKTArchive::CKTArchive() = default;
CKTArchive::CKTArchive(unsigned int initialSize) : CKtArchiveBase(initialSize) {}
CKTArchive::CKTArchive(const CKTArchive& other) = default;
CKTArchive& CKTArchive::operator=(const CKTArchive& other) = default;
CKTArchive::~CKTArchive() = default;

// The base class is named in this and the following forwards because that makes the call
// non-virtual. A plain AddData(value) would select this same override again and recurse without
// end.
void CKTArchive::AddData(const CStringArray& value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(const CString& value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(int value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(double x, double y, double z) {
  CKtArchiveBase::AddData(x, y, z);
}
void CKTArchive::AddData(double x, double y) {
  CKtArchiveBase::AddData(x, y);
}
void CKTArchive::AddData(double value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(long value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(short value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(signed char value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(unsigned long value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(unsigned short value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(unsigned char value) {
  CKtArchiveBase::AddData(value);
}
void CKTArchive::AddData(const void* data, unsigned int length) {
  CKtArchiveBase::AddData(data, length);
}

// The readers hand on the base's answer unchanged; the record readers rely on it to stop at the
// first failure.
bool CKTArchive::ReadData(CStringArray& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(CString& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(int& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(double& x, double& y, double& z) const {
  return CKtArchiveBase::ReadData(x, y, z);
}
bool CKTArchive::ReadData(double& x, double& y) const {
  return CKtArchiveBase::ReadData(x, y);
}
bool CKTArchive::ReadData(double& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(long& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(short& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(signed char& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(unsigned long& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(unsigned short& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(unsigned char& value) const {
  return CKtArchiveBase::ReadData(value);
}
bool CKTArchive::ReadData(void* data, unsigned int length) const {
  return CKtArchiveBase::ReadData(data, length);
}

namespace {

constexpr int kNullDataSet = 0;
constexpr int kDataSetFollows = 1;

// Holds one encoded row until it is written. The unique_ptr makes the type move-only, and the
// bytes are freed together with the vector of rows.
struct RowBytes {
  std::unique_ptr<unsigned char[]> bytes;
  unsigned int length = 0;
};

// Encodes the rows in order up to the first that the data set cannot encode, so that the record's count
// can name exactly the rows that follow it.
std::vector<RowBytes> EncodeRows(const NDataModelDataSet& dataSet) {
  std::vector<RowBytes> rows;
  const NDataModelDataSetBuffer& buffer = dataSet.GetDataSetBuffer();
  for (int i = 0; i < dataSet.GetRowCount(); ++i) {
    unsigned char* bytes = nullptr;
    unsigned int length = 0;
    const int encoded = dataSet.BuildSimRow2Buffer(buffer.GetBuffPtr(i), bytes, length);
    // Ownership is taken before the result is checked, so a buffer handed out by a call that then
    // reports failure is released as well.
    std::unique_ptr<unsigned char[]> owned(bytes);
    if (encoded == 0) break;
    rows.push_back(RowBytes{std::move(owned), length});
  }
  return rows;
}

}  // namespace

void CKTArchive::AddData(const NDataModelDataSet* dataSet) {
  if (dataSet == nullptr) {
    AddData(kNullDataSet);
    return;
  }
  // All rows are encoded before the first write, because the count stands ahead of the rows in the
  // stream and is known only once encoding has stopped. If the third of five rows fails, the count
  // is 2 and the last two rows are not tried.
  const std::vector<RowBytes> rows = EncodeRows(*dataSet);
  AddData(kDataSetFollows);
  AddData(dataSet->GetTableName());
  AddData(static_cast<unsigned long>(rows.size()));
  for (const RowBytes& row : rows) {
    AddData(static_cast<unsigned long>(row.length));
    AddData(static_cast<const void*>(row.bytes.get()), row.length);
  }
}

bool CKTArchive::ReadData(NDataModelDataSet* dataSet) const {
  unsigned long flag = 0;
  // The flag was written as an int; reading it as an unsigned long consumes the same 4 bytes.
  if (!ReadData(flag)) return false;
  if (flag == kNullDataSet) return true;
  // This test has to follow the flag, since a null record needs no target. On this exit the name,
  // count and rows are still unread.
  if (dataSet == nullptr) return false;

  CString tableName;
  unsigned long rowCount = 0;
  if (!ReadData(tableName) || !ReadData(rowCount)) return false;
  for (unsigned long i = 0; i < rowCount; ++i) {
    unsigned long length = 0;
    // The length is checked against the bytes left before anything is allocated for it.
    if (!ReadData(length) || length > GetBytesLeft()) return false;
    const auto byteCount = static_cast<unsigned int>(length);
    // A row of length 0 still gets a one-byte buffer, so the calls below receive the address of a
    // real byte while byteCount stays 0.
    const auto bytes = std::make_unique<unsigned char[]>(byteCount == 0 ? 1 : byteCount);
    if (!ReadData(static_cast<void*>(bytes.get()), byteCount)) return false;
    if (dataSet->ReadBuffer2SimRow(bytes.get(), byteCount) == 0) return false;
  }
  return true;
}
