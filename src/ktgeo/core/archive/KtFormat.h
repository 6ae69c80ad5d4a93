#pragma once

#include <ktgeo/platform/Export.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/CStringArray.h>
#include <ktgeo/platform/frame/WinTypes.h>

class CGeArea;
class CGeBorder;
class KtDbPLine;
class OdGeMatrix2d;
class OdGeMatrix3d;
class OdGePlane;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
struct CKtDbHandle;

/// Debug text of numbers, kit values and the library's own values, for tracing. Every overload returns a
/// new wide string; nothing is parsed back. Numbers are printed with six decimals ("%.6f"), integers
/// with "%d"; a 3D point or vector reads "x,y,z;", and the `ToCStr` members of edges, loops and
/// polylines use the same number and point texts.
namespace KtFormat {

/// Six decimals: 0.5 reads "0.500000".
KTGEO_API CString ToCStr(double value);
KTGEO_API CString ToCStr(int value);
KTGEO_API CString ToCStr(long value);
/// The value's 32 bits read as a signed number: a value above 2147483647 prints negative.
KTGEO_API CString ToCStr(unsigned long value);
KTGEO_API CString ToCStr(unsigned short value);
/// Object ids are not printed: a fixed text stands for every value.
KTGEO_API CString ToCStr(const unsigned __int64& id);
/// A copy of `text`.
KTGEO_API CString ToCStr(const CString& text);
/// The texts joined by line breaks, none after the last; "" for an empty array.
KTGEO_API CString ToCStr(const CStringArray& texts);
/// "x,y,z;".
KTGEO_API CString ToCStr(const OdGePoint3d& point);
/// "x,y,z;".
KTGEO_API CString ToCStr(const OdGeVector3d& vector);
/// "x,y;".
KTGEO_API CString ToCStr(const OdGeVector2d& vector);
/// "x,y " (a blank in place of the semicolon).
KTGEO_API CString ToCStr(const OdGePoint2d& point);
/// The 3 rows, each as its entries joined by "," and ended by a line break.
KTGEO_API CString ToCStr(const OdGeMatrix2d& matrix);
/// The 4 rows, each as its entries joined by "," and ended by a line break.
KTGEO_API CString ToCStr(const OdGeMatrix3d& matrix);
/// "vct=" + the unit normal's text + ";pt=" + the origin's text.
KTGEO_API CString ToCStr(const OdGePlane& plane);
/// The handle's hexadecimal text (`CKtDbHandle::GetStr`).
KTGEO_API CString ToCStr(const CKtDbHandle& handle);
/// `CGeBorder::ToCStr`.
KTGEO_API CString ToCStr(const CGeBorder& border);
/// `CGeArea::ToCStr`.
KTGEO_API CString ToCStr(const CGeArea& area);
/// A line break, then one line "pt=<point>,bulge=number" per vertex, then an end marker.
KTGEO_API CString ToCStr(const KtDbPLine& polyline);

}  // namespace KtFormat
