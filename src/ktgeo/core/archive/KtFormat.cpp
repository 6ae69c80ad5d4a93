/*
 * Turns numbers, texts, geometry and handles into printable text through one family of overloads.
 * Composite values are built from the overload for double, so its six decimals show up in points,
 * matrices, planes and polylines alike. The separators and closing characters differ from type to
 * type, so code that compares or splits the text depends on the exact form. Edges, loops and
 * handles supply their own text.
 */
#include <ktgeo/core/archive/KtFormat.h>

#include <cstdint>

#include <ktgeo/core/archive/CKtDbHandle.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/core/pline/KtPoly.h>
#include <ktgeo/platform/kit/OdGeMatrix2d.h>
#include <ktgeo/platform/kit/OdGeMatrix3d.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/platform/kit/OdGePoint2d.h>
#include <ktgeo/platform/kit/OdGePoint3d.h>
#include <ktgeo/platform/kit/OdGeVector2d.h>
#include <ktgeo/platform/kit/OdGeVector3d.h>

namespace {

constexpr wchar_t kObjectIdText[] = L"zeph下暂无法打印objectid";
constexpr wchar_t kPolylineEnd[] = L"一个Poly结束";

// The format must consume exactly one double, because Format cannot check the argument against it.
CString Formatted(const wchar_t* format, double value) {
  CString text;
  text.Format(format, value);
  return text;
}

// The integer overloads widen to long long here, so one format serves them all whatever the width
// of long.
CString Integer(long long value) {
  CString text;
  text.Format(L"%lld", value);
  return text;
}

// Each row ends with a line break, the last one included, and commas stand only between entries.
// The first row of an identity of order 3 reads "1.000000,0.000000,0.000000".
template <class Matrix>
CString MatrixText(const Matrix& matrix, unsigned int order) {
  CString text;
  for (unsigned int row = 0; row < order; ++row) {
    for (unsigned int column = 0; column < order; ++column) {
      if (column > 0) text += L",";
      text += KtFormat::ToCStr(matrix.entry[row][column]);
    }
    text += L"\n";
  }
  return text;
}

}  // namespace

namespace KtFormat {
namespace {

// Points and vectors in 3D print alike: x, y and z as numbers, each pair joined by ",", closed by ";".
template <class Xyz>
CString XyzText(const Xyz& value) {
  // The point (1, 2.5, -3) gives "1.000000,2.500000,-3.000000;". Callers that add text after it
  // must allow for the closing semicolon.
  return ToCStr(value.x) + L"," + ToCStr(value.y) + L"," + ToCStr(value.z) + L";";
}

}  // namespace

CString ToCStr(double value) {
  // Differences below the sixth decimal disappear: 0.0000004 prints as "0.000000". Equal texts
  // therefore do not prove equal values.
  return Formatted(L"%.6f", value);
}

CString ToCStr(int value) {
  return Integer(value);
}

CString ToCStr(long value) {
  return Integer(value);
}

// The stream and the host treat an unsigned long as 32 bits; printed with "%d", the upper half of that
// range reads negative.
CString ToCStr(unsigned long value) {
  // Cut to 32 bits first, then read as signed: 2147483647 prints unchanged, while 4294967295
  // prints as "-1".
  return Integer(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
}

CString ToCStr(unsigned short value) {
  return Integer(value);
}

CString ToCStr(const unsigned __int64& /*id*/) {
  // The id is ignored, so the text is the same for each one and cannot tell two objects apart.
  return CString(kObjectIdText);
}

CString ToCStr(const CString& text) {
  return text;
}

CString ToCStr(const CStringArray& texts) {
  CString text;
  for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
    // The line break goes before each text but the first, so there is none at the end, and an
    // empty array gives an empty text.
    if (i > 0) text += L"\n";
    text += texts[i];
  }
  return text;
}

CString ToCStr(const OdGePoint3d& point) {
  return XyzText(point);
}

CString ToCStr(const OdGeVector3d& vector) {
  return XyzText(vector);
}

CString ToCStr(const OdGeVector2d& vector) {
  return ToCStr(vector.x) + L"," + ToCStr(vector.y) + L";";
}

CString ToCStr(const OdGePoint2d& point) {
  // A 2D point closes with a space, where the 2D vector above closes with a semicolon.
  return ToCStr(point.x) + L"," + ToCStr(point.y) + L" ";
}

CString ToCStr(const OdGeMatrix2d& matrix) {
  return MatrixText(matrix, 3);
}

CString ToCStr(const OdGeMatrix3d& matrix) {
  return MatrixText(matrix, 4);
}

CString ToCStr(const OdGePlane& plane) {
  const OdGeVector3d normal = plane.normal();
  // Scaled to unit length as in the archive's plane record; a zero normal is printed as zeros.
  const OdGeVector3d unit = normal.isZeroLength() ? normal : normal.normal();
  // The vector's text brings its own semicolon, so two stand before "pt=", as in
  // "vct=0.000000,0.000000,1.000000;;pt=".
  return L"vct=" + ToCStr(unit) + L";pt=" + ToCStr(plane.pointOnPlane());
}

CString ToCStr(const CKtDbHandle& handle) {
  return handle.GetStr();
}

CString ToCStr(const CGeBorder& border) {
  return border.ToCStr();
}

CString ToCStr(const CGeArea& area) {
  return area.ToCStr();
}

CString ToCStr(const KtDbPLine& polyline) {
  // The text opens with a line break and closes with the end mark, so a polyline without vertices
  // still prints those two. The normal and the closed flag do not appear.
  CString text(L"\n");
  for (int i = 0; i < polyline.numVerts(); ++i) {
    OdGePoint3d point;
    polyline.getPointAt(i, point);
    // A vertex at the origin with bulge 0.5 gives
    // "pt=<0.000000,0.000000,0.000000;>,bulge=0.500000", the point's semicolon falling inside the
    // brackets.
    text += L"pt=<" + ToCStr(point) + L">,bulge=" + ToCStr(KtPoly::GetBulgeAt(&polyline, i)) + L"\n";
  }
  text += kPolylineEnd;
  return text;
}

}  // namespace KtFormat
