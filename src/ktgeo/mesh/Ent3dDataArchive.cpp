/*
 * Writes a mesh to a byte archive, reads it back and prints it for debugging. Writer and reader
 * follow one sequence (version, points, face list, point flags, edge flags), with each array led
 * by its count, so a change of order or item width in one must be made in the other. Reading fills
 * local arrays and touches the record only after the last read has succeeded.
 */
#include <ktgeo/mesh/Ent3dData.h>

#include <ktgeo/mesh/detail/FaceList.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/base/KtCast.h>
#include <ktgeo/platform/frame/CString.h>
#include <ktgeo/platform/frame/DebugOutput.h>

using ktgeo::detail::FaceEntry;

namespace {

constexpr int kVersion = 1;
// Three doubles of 8 bytes each. These sizes must match what SerializeImp writes per item, since
// ReadCount judges a count by them.
constexpr unsigned kPointBytes = 24;
// A long takes 4 bytes on Windows.
constexpr unsigned kEntryBytes = 4;
constexpr unsigned kFlagBytes = 1;

// Reads a count and checks that the bytes left can hold that many items of `itemBytes` each.
bool ReadCount(const CKtArchiveBase& archive, unsigned itemBytes, int& count) {
  if (!archive.ReadData(count) || count < 0) return false;
  // Dividing avoids the overflow a product could have: 178956971 points of 24 bytes would wrap to
  // 8 in 32 bits. With 100 bytes left, 4 points pass and 5 are refused. The callers reserve room
  // only after this test, so a damaged count cannot ask for more than the archive could fill.
  return static_cast<unsigned>(count) <= archive.GetBytesLeft() / itemBytes;
}

}  // namespace

int Ent3dData::SerializeImp(CKtArchiveBase& archive) const {
  archive.AddData(kVersion);
  archive.AddData(KtCast::ToInt(points.length()));
  for (const OdGePoint3d& point : points)
    archive.AddData(point.x, point.y, point.z);
  archive.AddData(faceList.GetSize());
  for (long entry : faceList)
    archive.AddData(entry);
  archive.AddData(pointFlags.GetSize());
  for (bool flag : pointFlags)
    archive.AddData(static_cast<unsigned char>(flag ? 1 : 0));
  archive.AddData(edgeFlags.GetSize());
  for (unsigned char flag : edgeFlags)
    archive.AddData(flag);
  return 1;
}

int Ent3dData::AddData(CKtArchiveBase* archive) const {
  return archive != nullptr ? SerializeImp(*archive) : 0;
}

int Ent3dData::UnSerializeImp(const CKtArchiveBase& archive) {
  // The record is read whole into a scratch copy first, so that a damaged one changes nothing.
  int version = 0;
  if (!archive.ReadData(version)) return 0;

  int count = 0;
  if (!ReadCount(archive, kPointBytes, count)) return 0;
  OdArray<OdGePoint3d> readPoints;
  readPoints.reserve(static_cast<unsigned>(count));
  for (int i = 0; i < count; ++i) {
    OdGePoint3d point;
    if (!archive.ReadData(point.x, point.y, point.z)) return 0;
    readPoints.append(point);
  }

  if (!ReadCount(archive, kEntryBytes, count)) return 0;
  KtArray<long> readFaces(count, 8);
  for (int i = 0; i < count; ++i) {
    long entry = 0;
    if (!archive.ReadData(entry)) return 0;
    readFaces.Add(entry);
  }

  if (!ReadCount(archive, kFlagBytes, count)) return 0;
  KtArray<bool> readPointFlags(count, 8);
  for (int i = 0; i < count; ++i) {
    unsigned char flag = 0;
    if (!archive.ReadData(flag)) return 0;
    readPointFlags.Add(flag == 1);
  }

  if (!ReadCount(archive, kFlagBytes, count)) return 0;
  KtArray<unsigned char> readEdgeFlags(count, 8);
  for (int i = 0; i < count; ++i) {
    unsigned char flag = 0;
    if (!archive.ReadData(flag)) return 0;
    readEdgeFlags.Add(flag);
  }

  // The indices are appended as they were read, without the shift that Add3dData applies. They
  // name the right points only if the record held none before: with 5 points already here, an
  // index 0 from the archive would mean the old first point. The arrays are not compared with each
  // other here; IsDataValid does that.
  points.append(readPoints);
  faceList.Append(readFaces);
  pointFlags.Append(readPointFlags);
  edgeFlags.Append(readEdgeFlags);
  return 1;
}

int Ent3dData::ReadData(const CKtArchiveBase* archive) {
  return archive != nullptr ? UnSerializeImp(*archive) : 0;
}

void Ent3dData::TraceEntInfo() const {
  CString line;
  line.Format(L"*****************顶点个数%d*****************\r\n", KtCast::ToInt(points.length()));
  OutputDebugStringW(line);
  int index = 0;
  for (const OdGePoint3d& point : points) {
    line.Format(L"%d\t%.3f,%.3f,%.3f\r\n", index++, point.x, point.y, point.z);
    OutputDebugStringW(line);
  }
  OutputDebugStringW(L"*****************顶点结束*****************\r\n");
  OutputDebugStringW(L"*****************面信息*****************\r\n");
  // The walk ends at a face that runs past the end of the list, so the entries from there on are
  // not printed.
  ktgeo::detail::ForEachFace(faceList, [&](const FaceEntry& face) {
    // The count is printed with its sign, which marks a hole: a hole through points 4 to 7 gives
    // the line -4 and then 4,5,6,7, on the next.
    line.Format(L"%d\r\n", face.count);
    OutputDebugStringW(line);
    // AppendFormat adds to the text already there, so the count just printed has to be cleared
    // first.
    line.Empty();
    for (int k = 0; k < face.size; ++k)
      line.AppendFormat(L"%d,", faceList[face.IndexEntry(k)]);
    line.AppendFormat(L"\r\n");
    OutputDebugStringW(line);
  });
  OutputDebugStringW(L"*****************面信息结束*****************\r\n");
}
