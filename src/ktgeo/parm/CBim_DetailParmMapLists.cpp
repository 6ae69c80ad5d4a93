#include <ktgeo/parm/CBim_DetailParmMap.h>

#include <climits>
#include <initializer_list>

#include <ktgeo/platform/base/KtMfcFun.h>
#include <ktgeo/platform/frame/WideNumbers.h>

namespace {

constexpr wchar_t kItemSeparator = L';';
constexpr wchar_t kPartSeparator = L',';
constexpr wchar_t kHandleMark = L'|';
// Numbers in lists keep three decimals.
constexpr int kListDecimals = 3;

// Appends one list item: the numbers joined by ",", then ";".
void AppendItem(CString& text, std::initializer_list<double> numbers) {
  bool first = true;
  for (const double number : numbers) {
    if (!first) text += kPartSeparator;
    text += KtMfc::Fun::DoubleToString(number, kListDecimals);
    first = false;
  }
  text += kItemSeparator;
}

// The pieces of a list text; every item ends with the separator, so the empty piece after the last one
// is no item.
void SplitItems(const CString& text, CStringArray& pieces) {
  KtMfc::Fun::SplitCString(text, kItemSeparator, pieces);
  if (!text.IsEmpty() && text[text.GetLength() - 1] == kItemSeparator)
    pieces.RemoveAt(pieces.GetUpperBound());
}

// Appends `read(piece)` for every item of `text` to `values`.
template <class Value, class Read>
void AppendItems(const CString& text, OdArray<Value>& values, Read read) {
  CStringArray pieces;
  SplitItems(text, pieces);
  for (const CString& piece : pieces)
    values.append(read(piece));
}

// Appends a point made by `make` from the parts of every item that has at least `fewest` and at most
// `most` parts split at ","; other items are skipped.
template <class Point, class Make>
void AppendPointItems(const CString& text, OdArray<Point>& points, int fewest, int most, Make make) {
  CStringArray pieces;
  SplitItems(text, pieces);
  CStringArray parts;
  for (const CString& piece : pieces) {
    const int count = KtMfc::Fun::SplitCString(piece, kPartSeparator, parts);
    if (count >= fewest && count <= most) points.append(make(parts));
  }
}

}  // namespace

int CBim_DetailParmMap::AddArrayValue(unsigned int key, const OdArray<int>& values) {
  if (m_entries.contains(key)) return 0;
  CString text;
  for (const int value : values)
    text.AppendFormat(L"%d;", value);
  return AddStringValue(key, text);
}

int CBim_DetailParmMap::AddArrayValue(unsigned int key, const OdArray<double>& values) {
  if (m_entries.contains(key)) return 0;
  CString text;
  for (const double value : values)
    AppendItem(text, {value});
  return AddStringValue(key, text);
}

int CBim_DetailParmMap::AddArrayValue(unsigned int key, const OdArray<OdGePoint2d>& points) {
  if (m_entries.contains(key)) return 0;
  CString text;
  for (const OdGePoint2d& point : points)
    AppendItem(text, {point.x, point.y});
  return AddStringValue(key, text);
}

int CBim_DetailParmMap::AddArrayValue(unsigned int key, const OdArray<OdGePoint3d>& points) {
  if (m_entries.contains(key)) return 0;
  CString text;
  for (const OdGePoint3d& point : points)
    AppendItem(text, {point.x, point.y, point.z});
  return AddStringValue(key, text);
}

int CBim_DetailParmMap::AddRefHandleValue(unsigned int key, const CStringArray& handles) {
  if (m_entries.contains(key)) return 0;
  CString text;
  for (const CString& handle : handles) {
    text += kHandleMark;
    text += handle;
  }
  return AddStringValue(key, text);
}

int CBim_DetailParmMap::AddRefHandleValue(unsigned int key, const CString& handle) {
  return AddStringValue(key, handle);
}

int CBim_DetailParmMap::GetArrayValue(unsigned int key, OdArray<int>& values) const {
  CString text;
  if (!FindText(key, text)) return 0;
  AppendItems(text, values, [](const CString& piece) { return _wtoi(piece); });
  return 1;
}

int CBim_DetailParmMap::GetArrayValue(unsigned int key, OdArray<double>& values) const {
  CString text;
  if (!FindText(key, text)) return 0;
  AppendItems(text, values, [](const CString& piece) { return _wtof(piece); });
  return 1;
}

int CBim_DetailParmMap::GetArrayValue(unsigned int key, OdArray<OdGePoint2d>& points) const {
  CString text;
  if (!FindText(key, text)) return 0;
  AppendPointItems(text, points, 2, INT_MAX,
                   [](const CStringArray& parts) { return OdGePoint2d(_wtof(parts[0]), _wtof(parts[1])); });
  return 1;
}

int CBim_DetailParmMap::GetArrayValue(unsigned int key, OdArray<OdGePoint3d>& points) const {
  CString text;
  if (!FindText(key, text)) return 0;
  AppendPointItems(text, points, 3, 3, [](const CStringArray& parts) {
    return OdGePoint3d(_wtof(parts[0]), _wtof(parts[1]), _wtof(parts[2]));
  });
  return 1;
}

int CBim_DetailParmMap::GetRefHandleValue(unsigned int key, CStringArray& handles) const {
  CString text;
  if (!FindText(key, text)) return 0;
  KtMfc::Fun::SplitCString(text, CString(kHandleMark), handles);
  // Every handle is preceded by the mark, so the piece in front of the first one is no handle.
  if (!text.IsEmpty() && text[0] == kHandleMark) handles.RemoveAt(0);
  return 1;
}
