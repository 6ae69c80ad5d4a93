#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>

class CKtArchiveBase;
class CBim_DetailParmMap;

/// One typed value of a detail parameter map.
///
/// Its record in an archive is: version 1 (int), the kind (int), the version of the kind's part, 1 (int),
/// then the kind's body. A reader answers 1 when the whole record was read and its kind is the value's own;
/// otherwise 0, with the value unchanged (the read position is then wherever reading stopped).
class KTGEO_API CBim_DetailParm {
 public:
  /// The kind of a value, as stored in its record.
  enum ParmType : int {
    ParmType_Int = 1,
    ParmType_Double = 2,
    ParmType_XYZ = 3,
    ParmType_Buf = 4,
    ParmType_ParmMap = 5,
  };

  /// A value of kind `ParmType_Int` without a body.
  CBim_DetailParm();
  /// Copies the kind.
  CBim_DetailParm(const CBim_DetailParm& other) = default;
  CBim_DetailParm& operator=(const CBim_DetailParm& other) = default;
  virtual ~CBim_DetailParm();

  /// Appends the version and the kind; 1.
  virtual int SerializeImp(CKtArchiveBase& archive) const;
  /// Reads the version and takes the kind from the stream; 0, unchanged, on a short record.
  virtual int UnSerializeImp(const CKtArchiveBase& archive);

  ParmType GetParmType() const { return m_parmType; }

 protected:
  explicit CBim_DetailParm(ParmType type) : m_parmType(type) {}
  /// Appends the common part and the kind's version.
  void WriteHeader(CKtArchiveBase& archive) const;
  /// Reads the common part and the kind's version; 1 when they were read and the kind is this value's.
  int ReadHeader(const CKtArchiveBase& archive) const;
  /// The whole record of a kind whose body is one number (int or double); the reader leaves `value`
  /// unchanged unless it answers 1.
  template <class Scalar>
  int WriteScalarRecord(CKtArchiveBase& archive, Scalar value) const;
  template <class Scalar>
  int ReadScalarRecord(const CKtArchiveBase& archive, Scalar& value) const;

  ParmType m_parmType = ParmType_Int;
};

/// An integer value; 0 when built. Body: the int.
class KTGEO_API CBim_DetailParm_Int : public CBim_DetailParm {
 public:
  CBim_DetailParm_Int();

  int SerializeImp(CKtArchiveBase& archive) const override;
  int UnSerializeImp(const CKtArchiveBase& archive) override;

  int GetValue() const { return m_value; }
  void SetValue(int value) { m_value = value; }

 private:
  int m_value = 0;
};

/// A double value; 0 when built. Body: the double.
class KTGEO_API CBim_DetailParm_Double : public CBim_DetailParm {
 public:
  CBim_DetailParm_Double();

  int SerializeImp(CKtArchiveBase& archive) const override;
  int UnSerializeImp(const CKtArchiveBase& archive) override;

  double GetValue() const { return m_value; }
  void SetValue(double value) { m_value = value; }

 private:
  double m_value = 0.0;
};

/// A triple of doubles (a point or a vector); 0, 0, 0 when built. Body: x, y and z as doubles.
class KTGEO_API CBim_DetailParm_XYZ : public CBim_DetailParm {
 public:
  CBim_DetailParm_XYZ();

  int SerializeImp(CKtArchiveBase& archive) const override;
  int UnSerializeImp(const CKtArchiveBase& archive) override;

  void GetValue(double& x, double& y, double& z) const;
  void SetValue(double x, double y, double z);

 private:
  double m_x = 0.0;
  double m_y = 0.0;
  double m_z = 0.0;
};

/// A byte string, also used for narrow (UTF-8) text without a terminator and for lists written as text.
/// Body: the byte count n (long), then the n bytes.
///
/// The value owns its buffer, allocated with new[] and registered with the memory manager under
/// "ParmInfo\\Bim_DetailParm_Buf" while it holds it; when built it holds none (null, size 0). Copies
/// duplicate the bytes.
class KTGEO_API CBim_DetailParm_Buf : public CBim_DetailParm {
 public:
  CBim_DetailParm_Buf();
  CBim_DetailParm_Buf(const CBim_DetailParm_Buf& other);
  /// Safe on itself.
  CBim_DetailParm_Buf& operator=(const CBim_DetailParm_Buf& other);
  /// Unregisters and deletes the buffer.
  ~CBim_DetailParm_Buf() override;

  int SerializeImp(CKtArchiveBase& archive) const override;
  /// Refuses a negative byte count or one beyond the bytes left before allocating anything.
  int UnSerializeImp(const CKtArchiveBase& archive) override;

  /// Holds `text` as UTF-8 without its terminator, replacing the buffer held.
  void SetValue(const CString& text);
  /// Holds a copy of the bytes of `archive`, replacing the buffer held.
  void SetValue(const CKtArchiveBase& archive);
  /// Takes over `buffer` (allocated with new[]) holding `size` bytes; the buffer held before is deleted
  /// unless it is the same. A negative size, or a null buffer, counts as 0 bytes.
  void SetValue(unsigned char* buffer, long size);
  /// The bytes up to the first zero byte, decoded as UTF-8, into `text`; `text` untouched when the value
  /// holds no buffer.
  void GetValue(CString& text) const;
  /// The buffer (null when there is none); the value keeps it.
  void* GetBuffer() const { return m_buffer; }
  long GetBufferSize() const { return m_size; }

 private:
  // Holds `buffer` (registered here) of `size` bytes, deleting the one held before.
  void Hold(char* buffer, long size);
  void Free() noexcept;

  char* m_buffer = nullptr;
  long m_size = 0;
};

/// A nested map, which the value owns (null when built). Body: the map's record; a value without a map
/// writes the record of an empty map. Not copyable, since a copy would share the map.
class KTGEO_API CBim_DetailParm_ParmMap : public CBim_DetailParm {
 public:
  CBim_DetailParm_ParmMap();
  CBim_DetailParm_ParmMap(const CBim_DetailParm_ParmMap&) = delete;
  CBim_DetailParm_ParmMap& operator=(const CBim_DetailParm_ParmMap&) = delete;
  /// Unregisters the map from the memory manager (unit "ParmInfo\\Bim_DetailParm_Buf") and deletes it.
  ~CBim_DetailParm_ParmMap() override;

  /// 0, writing nothing, when the maps nest deeper than a map can be read back (see
  /// `CBim_DetailParmMap::kMaxNesting`).
  int SerializeImp(CKtArchiveBase& archive) const override;
  /// Reads the nested map into a new map, registered under "ParmInfo\\Bim_DetailParm_Buf", which replaces
  /// the one held; 0, with the value unchanged, when the nested record is short, damaged or nests too deep.
  int UnSerializeImp(const CKtArchiveBase& archive) override;

  /// The map held, or null; the value keeps it.
  const CBim_DetailParmMap* GetValue() const { return m_map; }
  /// Takes over `map` (null holds none); the map held before is unregistered and deleted unless it is
  /// the same.
  void SetValue(CBim_DetailParmMap* map);

 private:
  friend class CBim_DetailParmMap;

  // Reads a nested map that lies `depth` levels below the outermost map being read.
  int ReadNested(const CKtArchiveBase& archive, int depth);
  void Free() noexcept;

  CBim_DetailParmMap* m_map = nullptr;
};
