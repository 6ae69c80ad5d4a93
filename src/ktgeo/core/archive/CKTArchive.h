#pragma once

#include <string>

#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

class CGeArea;
class CParm;
class CParms;
class KtDbPLine;
class NDataModelDataSet;
class OdGeMatrix2d;
class OdGeMatrix3d;
class OdGePlane;

/// The library's byte archive: `CKtArchiveBase` (which owns the buffer, the read position and the
/// encodings of the primitives) plus the records of the library's values.
///
/// A record is a plain sequence of primitives with no tag, length or version of its own, so records are
/// read back in the order in which they were written. Every record goes through the virtual primitives,
/// so an archive derived from this one that overrides a primitive changes every record built on it.
/// Counts are written as `unsigned long` and may be read back as `int` or `long`: all three take 4 bytes
/// in the stream.
///
/// Readers answer false at the first primitive that fails (a short or damaged stream). What a reader
/// leaves behind on failure is stated with it; the read position is then wherever reading stopped. No
/// reader reserves storage for more elements than the bytes left can hold.
class KTGEO_API CKTArchive : public CKtArchiveBase {
 public:
  /// An empty archive.
  CKTArchive();
  /// An empty archive with room for `initialSize` bytes.
  explicit CKTArchive(unsigned int initialSize);
  /// A copy has a buffer of its own.
  CKTArchive(const CKTArchive& other);
  CKTArchive& operator=(const CKTArchive& other);
  ~CKTArchive() override;

  using CKtArchiveBase::AddData;
  using CKtArchiveBase::ReadData;

  // The primitives, forwarded unchanged to the base, so that a class derived from this archive
  // overrides them here.

  void AddData(const CStringArray& value) override;
  void AddData(const CString& value) override;
  void AddData(int value) override;
  void AddData(double x, double y, double z) override;
  void AddData(double x, double y) override;
  void AddData(double value) override;
  void AddData(long value) override;
  void AddData(short value) override;
  void AddData(signed char value) override;
  void AddData(unsigned long value) override;
  void AddData(unsigned short value) override;
  void AddData(unsigned char value) override;
  void AddData(const void* data, unsigned int length) override;

  bool ReadData(CStringArray& value) const override;
  bool ReadData(CString& value) const override;
  bool ReadData(int& value) const override;
  bool ReadData(double& x, double& y, double& z) const override;
  bool ReadData(double& x, double& y) const override;
  bool ReadData(double& value) const override;
  bool ReadData(long& value) const override;
  bool ReadData(short& value) const override;
  bool ReadData(signed char& value) const override;
  bool ReadData(unsigned long& value) const override;
  bool ReadData(unsigned short& value) const override;
  bool ReadData(unsigned char& value) const override;
  bool ReadData(void* data, unsigned int length) const override;

  /// A data set: an int flag, 0 for a null `dataSet` (nothing follows) or 1; then the table name, the
  /// row count (u32) and per row its byte length (u32) and bytes. A row that cannot be encoded ends the
  /// record, and the count names only the rows written before it.
  virtual void AddData(const NDataModelDataSet* dataSet);
  /// Reads a data-set record and appends its rows to `dataSet`; the table name is read and dropped. A
  /// record with flag 0 answers true and touches nothing. False on a short record, on a row that the data
  /// set refuses or for a null `dataSet` under a flag other than 0; the rows read before stay appended.
  virtual bool ReadData(NDataModelDataSet* dataSet) const;

  // Kit values. Points and vectors are their coordinates as doubles through the two- and three-double
  // primitives; a reader changes its value only when the whole record was read.

  void AddData(const OdGePoint3d& value);
  void AddData(const OdGeVector3d& value);
  void AddData(const OdGePoint2d& value);
  void AddData(const OdGeVector2d& value);
  bool ReadData(OdGePoint3d& value) const;
  bool ReadData(OdGeVector3d& value) const;
  bool ReadData(OdGePoint2d& value) const;
  bool ReadData(OdGeVector2d& value) const;

  /// The 9 entries as doubles, row by row.
  void AddData(const OdGeMatrix2d& value);
  /// The 16 entries as doubles, row by row.
  void AddData(const OdGeMatrix3d& value);
  /// Stops at the first double that cannot be read and answers false; the entries read before it are
  /// kept.
  bool ReadData(OdGeMatrix2d& value) const;
  bool ReadData(OdGeMatrix3d& value) const;

  /// The origin (3 doubles), then the unit normal (3 doubles).
  void AddData(const OdGePlane& value);
  /// Sets the plane from the origin and the normal read, with (0, 0, 0) and (0, 0, 1) standing in for what
  /// a short record lacks, and answers true only for a whole record. A zero normal answers false and
  /// leaves the plane unchanged.
  bool ReadData(OdGePlane& value) const;

  // Kit arrays: a u32 count, then the elements (ints as 4-byte longs). A reader empties the array first,
  // then appends each element read; on failure the elements read before stay.

  void AddData(const OdArray<int>& values);
  void AddData(const OdArray<double>& values);
  void AddData(const OdArray<OdGePoint2d>& values);
  void AddData(const OdArray<OdGeVector2d>& values);
  void AddData(const OdArray<OdGePoint3d>& values);
  void AddData(const OdArray<OdGeVector3d>& values);
  bool ReadData(OdArray<int>& values) const;
  bool ReadData(OdArray<double>& values) const;
  bool ReadData(OdArray<OdGePoint2d>& values) const;
  bool ReadData(OdArray<OdGeVector2d>& values) const;
  bool ReadData(OdArray<OdGePoint3d>& values) const;
  bool ReadData(OdArray<OdGeVector3d>& values) const;

  // Handles.

  /// The high word, then the low word, as u32.
  void AddData(const CKtDbHandle& handle);
  /// Sets both words from a whole record; on failure the handle becomes null.
  bool ReadData(CKtDbHandle& handle) const;
  /// A u32 count, then each handle.
  void AddData(const CKtDbHandleArray& handles);
  /// Empties `handles`, then appends each handle read; on failure the handles read before stay.
  bool ReadData(CKtDbHandleArray& handles) const;

  // Edges, loops and polylines.

  /// The begin point, the end point (3 doubles each) and the bulge. The attach object, the midline flag
  /// and the tags are not written.
  void AddData(const CGeBorder& border);
  /// Sets the points and the bulge from a whole record (the properties stay, the caches drop); on failure
  /// the edge is unchanged.
  bool ReadData(CGeBorder& border) const;
  /// A u32 count, then each edge.
  void AddData(const CGeBorderArray& borders);
  /// Empties `borders`, then appends each edge read (as a default edge with the geometry read); on
  /// failure the edges read before stay.
  bool ReadData(CGeBorderArray& borders) const;
  /// The edge count (u32), then each edge; the plane vector and the tag are not written.
  void AddData(const CGeArea& area);
  /// Replaces the loop's edges by those read (which recomputes its plane vector); a count of 0 empties
  /// it. On failure the loop is unchanged.
  bool ReadData(CGeArea& area) const;
  /// The vertex count (u32), per vertex the point (3 doubles) and the bulge (double), then the normal
  /// (3 doubles) and the closed flag (int). Unlike the polyline's own record it has no version and no
  /// vertex flags.
  void AddData(const KtDbPLine& polyline);
  /// Replaces the polyline's vertices, closed flag and normal by those of a whole record. A record
  /// without vertices answers true and leaves the polyline as it was. A short record or one with a zero
  /// normal answers false and leaves it unchanged.
  bool ReadData(KtDbPLine& polyline) const;

  // Parameters.

  /// The name, the value (texts) and the type (one unsigned byte). The description is not written.
  void AddData(const CParm& parm);
  /// Reads name, value and type in order, stopping at the first that fails, and then sets the parameter
  /// in any case from what was read (an empty name and value and type 1 where nothing was read, an empty
  /// description). True only for a whole record.
  bool ReadData(CParm& parm) const;
  /// A u32 count, then each parameter.
  void AddData(const CParms& parms);
  /// Empties `parms`, then adds each parameter read; the first failure answers false, and the parameter
  /// that failed is not added.
  bool ReadData(CParms& parms) const;
};
