#pragma once

#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>

/// The rows of a data set, in order. A row is its cells as text, in column order.
class KTGEO_API NDataModelDataSetBuffer {
 public:
  using Row = std::vector<CString>;

  int GetRowCount() const noexcept { return static_cast<int>(m_rows.size()); }
  /// The row at `index`, or null for an index outside the buffer; valid until the rows change.
  const Row* GetBuffPtr(int index) const noexcept;
  /// Appends `row` and returns its index.
  int AddRow(Row row);
  void RemoveAll() noexcept { m_rows.clear(); }

 private:
  std::vector<Row> m_rows;
};

/// A named table.
class KTGEO_API NDataModelBaseDataSet {
 public:
  NDataModelBaseDataSet();
  explicit NDataModelBaseDataSet(const CString& tableName);
  NDataModelBaseDataSet(const NDataModelBaseDataSet&);
  NDataModelBaseDataSet& operator=(const NDataModelBaseDataSet&);
  virtual ~NDataModelBaseDataSet();

  CString GetTableName() const { return m_tableName; }
  void SetTableName(const CString& tableName) { m_tableName = tableName; }

 private:
  CString m_tableName;
};

/// A named table with its rows, and the byte form of a single row that archives carry. A row's bytes are
/// a u32 cell count followed by each cell as an archive text (u32 count of UTF-16 units, then the units).
class KTGEO_API NDataModelDataSet : public NDataModelBaseDataSet {
 public:
  using Row = NDataModelDataSetBuffer::Row;

  NDataModelDataSet();
  explicit NDataModelDataSet(const CString& tableName);
  NDataModelDataSet(const NDataModelDataSet&);
  NDataModelDataSet& operator=(const NDataModelDataSet&);
  ~NDataModelDataSet() override;

  int GetRowCount() const noexcept { return m_rows.GetRowCount(); }
  NDataModelDataSetBuffer& GetDataSetBuffer() noexcept { return m_rows; }
  const NDataModelDataSetBuffer& GetDataSetBuffer() const noexcept { return m_rows; }

  /// Encodes `row` into a new byte buffer that the caller frees with delete[], and its length; 1. A null
  /// `row` gives 0 with `buffer` null and `length` 0.
  int BuildSimRow2Buffer(const Row* row, unsigned char*& buffer, unsigned int& length) const;

  /// Decodes the `length` bytes at `buffer` as one row and appends it; 1. Bytes that are not exactly one
  /// row give 0 and append nothing.
  int ReadBuffer2SimRow(const unsigned char* buffer, unsigned int length);

 private:
  NDataModelDataSetBuffer m_rows;
};
