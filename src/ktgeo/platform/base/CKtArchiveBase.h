#pragma once

#include <string>
#include <vector>

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/CStringArray.h>

/// Byte archive base: one growable byte buffer that writers append to and readers consume from a read
/// position. Records built on it are plain sequences of the primitives below, so a reader is called in the
/// writer's order. The stream's encodings do not depend on the machine:
///
/// | value | in the stream |
/// |---|---|
/// | `int`, `long`, `unsigned long` | 4 bytes, little-endian (a `long` is sign-extended on reading) |
/// | `short`, `unsigned short` | 2 bytes, little-endian |
/// | `signed char`, `unsigned char`, `char` | 1 byte |
/// | `double` | 8 bytes, IEEE 754, little-endian |
/// | `CString`, `std::wstring` | u32 count of UTF-16 units, then the units (2 bytes each, little-endian) |
/// | `std::string`, UTF-8 text | u32 byte count, then the bytes |
/// | `CStringArray` | u32 count, then each text |
/// | raw bytes | the bytes as given, no count |
///
/// A `long` or `unsigned long` outside 32 bits keeps its low 32 bits. Readers are const (the read position
/// is not part of the archive's value) and answer false on a short or damaged stream; a failed read
/// consumes nothing and leaves its output unchanged, and no reader allocates for a count that the bytes
/// left cannot hold. A copy has a buffer of its own. A buffer never passes 4 GiB - 1 bytes; a write that
/// would pass it throws std::bad_alloc.
///
/// The virtual operations are the stream's primitives, declared in a fixed slot order; a derived archive
/// that overrides one changes every record built on it.
class KTGEO_API CKtArchiveBase {
 public:
  /// An empty archive.
  CKtArchiveBase();
  /// An empty archive with room for `initialSize` bytes.
  explicit CKtArchiveBase(unsigned int initialSize);
  CKtArchiveBase(const CKtArchiveBase& other);
  CKtArchiveBase(CKtArchiveBase&& other) noexcept;
  CKtArchiveBase& operator=(const CKtArchiveBase& other);
  CKtArchiveBase& operator=(CKtArchiveBase&& other) noexcept;

  virtual ~CKtArchiveBase();

  virtual void AddData(const CStringArray& value);
  virtual void AddData(const CString& value);
  virtual void AddData(const std::wstring& value);
  virtual void AddData(const std::string& value);
  virtual void AddData(int value);
  virtual void AddData(double x, double y, double z);
  virtual void AddData(double x, double y);
  virtual void AddData(double value);
  virtual void AddData(long value);
  virtual void AddData(short value);
  virtual void AddData(signed char value);
  virtual void AddData(unsigned long value);
  virtual void AddData(unsigned short value);
  virtual void AddData(unsigned char value);
  /// Appends `length` raw bytes. A null `data` appends `length` zero bytes, so that a count written before
  /// still matches the stream.
  virtual void AddData(const void* data, unsigned int length);
  virtual void AddChar(char value);
  /// Writes the text as UTF-8 in the `std::string` form.
  virtual void AddDataUTF8(const CString& value);

  /// Replaces `value` by the texts read.
  virtual bool ReadData(CStringArray& value) const;
  virtual bool ReadData(CString& value) const;
  virtual bool ReadData(std::wstring& value) const;
  virtual bool ReadData(std::string& value) const;
  virtual bool ReadData(int& value) const;
  virtual bool ReadData(double& x, double& y, double& z) const;
  virtual bool ReadData(double& x, double& y) const;
  virtual bool ReadData(double& value) const;
  virtual bool ReadData(long& value) const;
  virtual bool ReadData(short& value) const;
  virtual bool ReadData(signed char& value) const;
  virtual bool ReadData(unsigned long& value) const;
  virtual bool ReadData(unsigned short& value) const;
  virtual bool ReadData(unsigned char& value) const;
  /// Reads exactly `length` raw bytes into `data`; false, reading nothing, when fewer are left.
  virtual bool ReadData(void* data, unsigned int length) const;
  virtual bool ReadChar(char& value) const;
  /// Reads the `std::string` form and decodes it as UTF-8 (malformed bytes become U+FFFD).
  virtual bool ReadDataUTF8(CString& value) const;

  /// The bytes written so far (null while there are none); valid until the next write.
  const unsigned char* GetData() const noexcept;
  /// Number of bytes written.
  unsigned int GetDataLen() const noexcept;
  /// The read position, 0 to `GetDataLen()`.
  unsigned int GetCurPos() const noexcept;
  /// Bytes between the read position and the end.
  unsigned int GetBytesLeft() const noexcept;
  /// Moves the read position to `position`; false, with the position unchanged, beyond the end.
  bool SeekTo(unsigned int position) const noexcept;
  /// Moves the read position to the first byte.
  void SeekToStart() const noexcept;

 private:
  void AppendBytes(const void* data, size_t length);
  void AppendUnsigned(unsigned long long value, int byteCount);
  // Reads `byteCount` bytes as a little-endian unsigned value.
  bool ReadUnsigned(unsigned long long& value, int byteCount) const;
  bool ReadCount(unsigned int& count, unsigned int bytesPerItem) const;
  // The text and number forms, shared by the slots without going through the virtual table, so that each
  // slot stays an independent primitive.
  void WriteWide(const std::wstring& text);
  void WriteNarrow(const std::string& bytes);
  void WriteDouble(double value);
  bool ReadWide(std::wstring& text) const;
  bool ReadNarrow(std::string& bytes) const;
  bool ReadDouble(double& value) const;

  std::vector<unsigned char> m_buffer;
  mutable unsigned int m_position = 0;
};
