#pragma once

#include <map>

#include <ktgeo/parm/CBim_DetailParm.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/frame/CUIntArray.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeBorder;
class CKtArchiveBase;
class KtDbPLine;
class OdGeMatrix3d;

/// A keyed store of typed detail parameters: integers, doubles, point triples, byte strings (also text
/// and lists written as text) and nested maps (also geometry). Keys are the host's; the band a key falls
/// in (`BimDetailParm`) decides which value class the archive reader makes for it, so each kind belongs
/// under keys of its band: nested maps under reference-band keys or keys in no band, text lists under
/// byte, string or handle keys. The adders make no band test.
///
/// The map owns its values. Values and nested maps that its operations make are registered with the
/// memory manager under "ParmInfo\\Bim_DetailParmMap" (nested maps made while reading a nested-map value
/// under "ParmInfo\\Bim_DetailParm_Buf"); the destructor unregisters and deletes every value, in key
/// order. Not copyable.
///
/// Results are 1 for success and 0 for failure. An adder answers 0 and changes nothing when the key is
/// already present. A getter answers 0 and leaves its outputs untouched when the key is absent or holds a
/// value of another kind.
///
/// Geometry is kept as a nested map whose entries lie under reserved sub-keys in their kinds' bands:
/// - border: 10003 bulge (double), 20003 begin, 20004 end (points);
/// - matrix: 20003 + i row i, columns 0 to 2 (point), 10003 + i row i, column 3 (double); i = 0, 1, 2;
/// - polyline: 3 vertex count n, 4 closed flag 1 or 0 (ints), 20003 + i vertex i (point), 10003 + i
///   its bulge;
/// - border and polyline: 60003 the border, 60004 the polyline (nested maps);
/// - point, polyline, vector, number: 20003 point, 20004 vector, 10003 number, 60004 polyline.
///
/// A polyline of up to `kMaxPolylineVertices` vertices keeps its sub-keys inside their bands. Lists are
/// narrow text in a byte value, each item followed by its separator: integers "%d;", numbers with three
/// decimals "x;", plan points "x,y;", points "x,y,z;"; handles are each preceded by "|".
class KTGEO_API CBim_DetailParmMap {
 public:
  /// The ordered entries; the map owns the values.
  using DetailParmEntries = std::map<unsigned int, CBim_DetailParm*>;

  /// Deepest nesting of maps below the outermost that an archive may hold.
  static constexpr int kMaxNesting = 256;
  /// Most vertices of a stored polyline: from 9,999 on, its sub-keys would leave their bands.
  static constexpr int kMaxPolylineVertices = 9998;

  /// No entries, need-save-3D flag 1, no component types.
  CBim_DetailParmMap();
  CBim_DetailParmMap(const CBim_DetailParmMap&) = delete;
  CBim_DetailParmMap& operator=(const CBim_DetailParmMap&) = delete;
  virtual ~CBim_DetailParmMap();

  /// Appends version 1 (int), the entry count (int), then per entry in ascending key order the key (int)
  /// and the value's record. 0, writing nothing, when nested maps lie deeper than `kMaxNesting`; else 1.
  virtual int SerializeImp(CKtArchiveBase& archive) const;
  /// Reads a record written by `SerializeImp`. Each value is made with the class of its key's band and
  /// must carry that class's kind; it then replaces a value held under the same key, while entries under
  /// other keys stay. Answers 1 when the whole record was read. Answers 0, leaving the map unchanged, when
  /// the record is short, a count or length is negative or beyond the bytes left, a kind disagrees with
  /// its key's band, or maps nest deeper than `kMaxNesting`, also inside a nested map.
  virtual int UnSerializeImp(const CKtArchiveBase& archive);

  /// The need-save-3D flag (1 when built); not archived.
  int GetNeedSave3dInfo() const { return m_needSave3dInfo; }
  void SetNeedSave3dInfo(int needSave) { m_needSave3dInfo = needSave; }
  /// Empties `types` and appends the selected component types; not archived.
  void GetSelComtype(CUIntArray& types) const;
  /// Replaces the selected component types by a copy of `types`.
  void SetSelComtype(const CUIntArray& types);

  int AddIntValue(unsigned int key, int value);
  int AddDoubleValue(unsigned int key, double value);
  int AddXYZValue(unsigned int key, double x, double y, double z);
  int AddXYZValue(unsigned int key, const OdGePoint3d& point);
  int AddXYZValue(unsigned int key, const OdGeVector3d& vector);
  /// Stores `text` as UTF-8 without a terminator in a byte value.
  int AddStringValue(unsigned int key, const CString& text);
  /// Stores a copy of the bytes of `archive` in a byte value.
  int AddBufValue(unsigned int key, const CKtArchiveBase& archive);
  /// Takes `value` over and stores it; 0 for a null value or a present key, the caller keeping the value.
  int AddValue(unsigned int key, CBim_DetailParm* value);
  /// Replaces the integer held under `key`, or stores a new integer when the key is absent; 0, changing
  /// nothing, when the key holds a value of another kind.
  int SetIntValue(unsigned int key, int value);

  /// The value under `key`, or null; the map keeps it.
  const CBim_DetailParm* GetValue(unsigned int key) const;
  const DetailParmEntries& GetDetailParmMap() const { return m_entries; }

  /// The integer; the short form keeps its low 16 bits.
  int GetIntValue(unsigned int key, int& value) const;
  int GetIntValue(unsigned int key, short& value) const;
  int GetIntValue(unsigned int key, long& value) const;
  int GetIntValue(unsigned int key, unsigned long& value) const;
  int GetDoubleValue(unsigned int key, double& value) const;
  int GetXYZValue(unsigned int key, double& x, double& y, double& z) const;
  int GetXYZValue(unsigned int key, OdGePoint3d& point) const;
  int GetXYZValue(unsigned int key, OdGeVector3d& vector) const;
  /// The bytes up to the first zero byte, decoded as UTF-8; `text` untouched when the byte value holds no
  /// buffer.
  int GetStringValue(unsigned int key, CString& text) const;
  /// Appends the bytes to `archive`, then rewinds it to its start.
  int GetBufValue(unsigned int key, CKtArchiveBase& archive) const;
  /// The same as `GetStringValue`.
  int GetRefHandleValue(unsigned int key, CString& text) const;

  // Geometry. A reader answers 0 when the key is absent or holds no nested map (also a nested-map value
  // without a map), and 1 otherwise, also when sub-keys are missing.

  int AddGeBorderValue(unsigned int key, const CGeBorder& border);
  /// Sets the bulge, then the begin and end points (a missing bulge reads as 0, a missing point as the
  /// origin); the border's other fields stay.
  int GetGeBorderValue(unsigned int key, CGeBorder& border) const;
  /// Stores rows 0 to 2; row 3 is not stored.
  int AddMatrixValue(unsigned int key, const OdGeMatrix3d& matrix);
  /// Replaces rows 0 to 2 (missing entries as 0); row 3 of `matrix` stays.
  int GetMatrixValue(unsigned int key, OdGeMatrix3d& matrix) const;
  /// Stores the vertices (points with their z), the bulges and the closed flag; 0, storing nothing, for
  /// more than `kMaxPolylineVertices` vertices.
  int AddPlineValue(unsigned int key, const KtDbPLine& pline);
  /// Rebuilds `pline` from the stored count (missing: 0), points (missing: origin), bulges (missing: 0)
  /// and closed flag (closed when it is 1) with `KtPoly::CreatePoly`, so fewer than two vertices give an
  /// empty open polyline; the normal stays. 0, `pline` untouched, for a stored count below 0 or above
  /// `kMaxPolylineVertices`.
  int GetPlineValue(unsigned int key, KtDbPLine& pline) const;
  /// The border under 60003 and the polyline under 60004 of a nested map.
  int AddSolidValue(unsigned int key, const CGeBorder& border, const KtDbPLine& pline);
  /// Reads each part that is present; a missing part leaves its output untouched. 0 when a present part
  /// cannot be read (as `GetGeBorderValue` and `GetPlineValue` refuse).
  int GetSolidValue(unsigned int key, CGeBorder& border, KtDbPLine& pline) const;
  /// The point, the vector, the number and the polyline of a nested map.
  int AddSolidValue(unsigned int key, const OdGePoint3d& point, const KtDbPLine& pline,
                    const OdGeVector3d& vector, double number);
  /// Fills all four outputs: missing parts read as the origin, the zero vector, 0 and an empty polyline.
  int GetSolidValue(unsigned int key, OdGePoint3d& point, KtDbPLine& pline, OdGeVector3d& vector,
                    double& number) const;

  // Lists as text. A writer stores the text in a new byte value (an empty list stores empty text); a
  // reader answers 0 unless the key holds a byte value.

  int AddArrayValue(unsigned int key, const OdArray<int>& values);
  int AddArrayValue(unsigned int key, const OdArray<double>& values);
  int AddArrayValue(unsigned int key, const OdArray<OdGePoint2d>& points);
  int AddArrayValue(unsigned int key, const OdArray<OdGePoint3d>& points);
  int AddRefHandleValue(unsigned int key, const CStringArray& handles);
  /// The same as `AddStringValue`.
  int AddRefHandleValue(unsigned int key, const CString& handle);
  /// Splits the text at ";" and appends every piece, read as a number, to `values`, which is not emptied
  /// first. The empty piece after a final ";" is dropped; other empty pieces read as 0.
  int GetArrayValue(unsigned int key, OdArray<int>& values) const;
  int GetArrayValue(unsigned int key, OdArray<double>& values) const;
  /// Appends a point for each piece of at least two parts split at "," (the first two); shorter pieces
  /// are skipped.
  int GetArrayValue(unsigned int key, OdArray<OdGePoint2d>& points) const;
  /// Appends a point for each piece of exactly three parts; other pieces are skipped.
  int GetArrayValue(unsigned int key, OdArray<OdGePoint3d>& points) const;
  /// Replaces `handles` by the pieces of the text split at "|", the empty piece in front of a leading "|"
  /// dropped.
  int GetRefHandleValue(unsigned int key, CStringArray& handles) const;

 private:
  friend class CBim_DetailParm_ParmMap;

  using OwnedParm = Owned<CBim_DetailParm>;
  using ReadEntries = std::map<unsigned int, OwnedParm>;

  // Stores a value made by this map unless the key is present.
  int AddOwned(unsigned int key, OwnedParm value);
  // Stores `nested` in a new nested-map value unless the key is present.
  int AddNestedMap(unsigned int key, Owned<CBim_DetailParmMap> nested);
  // Stores a new nested map, filled by `fill`, unless the key is present.
  template <class Fill>
  int AddComposite(unsigned int key, const Fill& fill);
  // Hands the nested map under `key` to `read`; 0 when the key holds none.
  template <class Read>
  int ReadComposite(unsigned int key, const Read& read) const;
  // The value under `key` when it is of class `Kind`, else null.
  template <class Kind>
  const Kind* FindAs(unsigned int key) const {
    const auto where = m_entries.find(key);
    return where == m_entries.end() ? nullptr : dynamic_cast<const Kind*>(where->second);
  }
  // The map of the nested-map value under `key`; null when there is none.
  const CBim_DetailParmMap* FindNestedMap(unsigned int key) const;
  // The text of the byte value under `key`; false when the key holds none.
  bool FindText(unsigned int key, CString& text) const;

  // True when nested maps lie more than `levels` levels below this one.
  bool NestsDeeperThan(int levels) const;
  void WriteRecord(CKtArchiveBase& archive) const;
  // Reads a map record that lies `depth` levels below the outermost map being read.
  int ReadRecord(const CKtArchiveBase& archive, int depth);
  static int ReadEntry(const CKtArchiveBase& archive, int depth, ReadEntries& entries);
  void MergeEntries(ReadEntries& entries);

  DetailParmEntries m_entries;
  int m_needSave3dInfo = 1;
  CUIntArray m_selComtypes;
};
