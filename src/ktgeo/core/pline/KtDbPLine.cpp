/*
 * Keeps the vertex list, closed flag and normal of a bulge polyline, edits them, and writes and
 * reads them as an archive record. The array holds plain pointers to separately allocated vertex
 * records, so code that takes an entry out also deletes its record. Wholesale replacement, by
 * assignment, array input or archive input, first goes through `reset`, which empties the list,
 * opens the polyline and drops the cached XY-plane copy; the closed flag therefore has to be set
 * afterwards. Edits of single values drop that cache themselves, since it would otherwise keep
 * answering for the old shape.
 */
#include <ktgeo/core/pline/KtDbPLine.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <ktgeo/core/calc/CGeoBaseCalculate.h>
#include <ktgeo/platform/base/CKtArchiveBase.h>
#include <ktgeo/platform/base/KtCommon.h>

namespace {

constexpr char kUnit[] = "KtDbPLine";

constexpr unsigned short kRecordVersion = 1;
constexpr unsigned short kVertexRecordVersion = 1;
// A vertex record: version (u16), point (3 doubles), bulge (double), flag (i32).
constexpr unsigned int kVertexRecordBytes = 2 + 3 * 8 + 8 + 4;

// Registers a new record holding `value` and inserts it before `index`.
void InsertVertex(KtArray<KtDbPLineVertex*>& vertices, int index, const KtDbPLineVertex& value) {
  // The local owner frees the record should the insertion throw; ownership is given up only once
  // the array holds the pointer. The whole `value` is copied, flag included, which is how
  // `ReadData` brings stored flags back.
  Owned<KtDbPLineVertex> vertex = MakeOwned<KtDbPLineVertex>(kUnit, value);
  vertices.InsertAt(index, vertex.get());
  (void)vertex.release();
}

void DeleteVertex(KtDbPLineVertex* vertex) {
  DeleteRegistered(vertex, kUnit);
}

// The body of both `SetPoly` forms: the points are 2D (z = 0) or 3D.
template <class Point>
void FillPoly(KtDbPLine& pl, const OdArray<Point>& points, const OdArray<double>& bulges, int closed) {
  pl.reset(0, 0);
  // Points without a bulge are dropped, not given 0: four points with three bulges make three
  // vertices. Even an open polyline needs a bulge entry for its last vertex.
  const unsigned count = std::min(points.length(), bulges.length());
  for (unsigned i = 0; i < count; ++i)
    pl.addVertexAt(pl.numVerts(), points[i], bulges[i]);
  pl.setClosed(closed);
}

// The body of both `GetPoly` forms: the points come out as 2D (x and y) or 3D.
template <class Point>
void ReadPoly(const KtDbPLine& pl, OdArray<Point>& points, OdArray<double>& bulges, int& closed) {
  points.clear();
  bulges.clear();
  const int n = pl.numVerts();
  for (int i = 0; i < n; ++i) {
    Point point;
    pl.getPointAt(i, point);
    points.append(point);
    bulges.append(pl.getBulgeAt(i));
  }
  closed = pl.isClosed();
}

}  // namespace

KtDbPLine::KtDbPLine() = default;

// Delegating makes the object count as constructed before the assignment runs, so if that throws,
// the destructor still deletes the records inserted so far.
KtDbPLine::KtDbPLine(const KtDbPLine& other) : KtDbPLine() {
  *this = other;
}

void KtDbPLine::operator=(const KtDbPLine& other) {
  if (this == &other) return;
  // Take the source's values before anything is released: `other` may be this polyline's own XY-plane
  // copy, which releasing the cache deletes.
  std::vector<KtDbPLineVertex> values;
  values.reserve(static_cast<size_t>(other.numVerts()));
  for (const KtDbPLineVertex* vertex : other.m_vertices)
    values.emplace_back(vertex->point, vertex->bulge);
  const OdGeVector3d normal = other.m_normal;
  const int closed = other.m_closed;

  reset(0, 0);
  for (const KtDbPLineVertex& value : values)
    InsertVertex(m_vertices, numVerts(), value);
  m_closed = closed;
  m_normal = normal;
}

// The vertex records need explicit deletion; the plane copy goes with its owning member.
KtDbPLine::~KtDbPLine() {
  DeleteVertices();
}

KtDbPLine* KtDbPLine::Clone() const {
  return MakeOwned<KtDbPLine>(kUnit, *this).release();
}

KtDbPLine* KtDbPLine::clone() const {
  return Clone();
}

void KtDbPLine::ReleasePLineOnPlane() {
  m_planeCopy.reset();
  m_matrixToPlane.setToIdentity();
}

// Leaves the closed flag and the plane cache alone; `reset` settles both afterwards.
void KtDbPLine::DeleteVertices() {
  for (KtDbPLineVertex* vertex : m_vertices)
    DeleteVertex(vertex);
  m_vertices.RemoveAll();
}

// Tests the full 64-bit value, so the casts to int that callers make afterwards cannot lose
// significant bits.
bool KtDbPLine::IsValidIndex(__int64 index) const {
  return index >= 0 && index < m_vertices.GetSize();
}

int KtDbPLine::numVerts() const {
  return m_vertices.GetSize();
}

int KtDbPLine::isClosed() const {
  return m_closed;
}

void KtDbPLine::setClosed(int closed) {
  m_closed = closed;
  ReleasePLineOnPlane();
}

OdGeVector3d KtDbPLine::normal() const {
  return m_normal;
}

void KtDbPLine::setNormal(OdGeVector3d normal) {
  m_normal = normal;
  ReleasePLineOnPlane();
  // Comes last because a near-zero vector raises an error here; by then the copy made for the old
  // normal is already gone.
  m_normal.normalize();
}

OdResult KtDbPLine::addVertexAt(__int64 index, const OdGePoint2d& point, double bulge) {
  return addVertexAt(index, OdGePoint3d(point.x, point.y, 0.0), bulge);
}

OdResult KtDbPLine::addVertexAt(__int64 index, const OdGePoint3d& point, double bulge) {
  // `IsValidIndex` would not do here, as it refuses the append position, index = count.
  if (index < 0 || index > m_vertices.GetSize()) return eInvalidIndex;
  InsertVertex(m_vertices, static_cast<int>(index), KtDbPLineVertex(point, bulge));
  ReleasePLineOnPlane();
  return eOk;
}

OdResult KtDbPLine::removeVertexAt(__int64 index) {
  if (!IsValidIndex(index)) return eInvalidIndex;
  DeleteVertex(m_vertices[static_cast<int>(index)]);
  m_vertices.RemoveAt(static_cast<int>(index));
  ReleasePLineOnPlane();
  return eOk;
}

OdResult KtDbPLine::getPointAt(__int64 index, OdGePoint2d& point) const {
  if (!IsValidIndex(index)) return eInvalidIndex;
  point = m_vertices[static_cast<int>(index)]->point.convert2d();
  return eOk;
}

OdResult KtDbPLine::getPointAt(__int64 index, OdGePoint3d& point) const {
  if (!IsValidIndex(index)) return eInvalidIndex;
  point = m_vertices[static_cast<int>(index)]->point;
  return eOk;
}

OdResult KtDbPLine::setPointAt(__int64 index, const OdGePoint2d& point) {
  return setPointAt(index, OdGePoint3d(point.x, point.y, 0.0));
}

OdResult KtDbPLine::setPointAt(__int64 index, const OdGePoint3d& point) {
  if (!IsValidIndex(index)) return eInvalidIndex;
  m_vertices[static_cast<int>(index)]->point = point;
  ReleasePLineOnPlane();
  return eOk;
}

OdResult KtDbPLine::getBulgeAt(__int64 index, double& bulge) const {
  if (!IsValidIndex(index)) return eInvalidIndex;
  bulge = m_vertices[static_cast<int>(index)]->bulge;
  return eOk;
}

double KtDbPLine::getBulgeAt(__int64 index) const {
  return IsValidIndex(index) ? m_vertices[static_cast<int>(index)]->bulge : 0.0;
}

OdResult KtDbPLine::setBulgeAt(__int64 index, double bulge) {
  if (!IsValidIndex(index)) return eInvalidIndex;
  m_vertices[static_cast<int>(index)]->bulge = bulge;
  ReleasePLineOnPlane();
  return eOk;
}

OdResult KtDbPLine::getStartPoint(OdGePoint3d& point) const {
  return getPointAt(0, point);
}

OdResult KtDbPLine::getEndPoint(OdGePoint3d& point) const {
  // An empty polyline asks for index -1, which `getPointAt` refuses.
  return getPointAt(numVerts() - 1, point);
}

int KtDbPLine::isOnlyLines() const {
  for (const KtDbPLineVertex* vertex : m_vertices) {
    if (ktcommon::CompareDbl(vertex->bulge, 0.0) != 0) return 0;
  }
  return 1;
}

void KtDbPLine::reset(int keepFirst, int keepCount) {
  if (keepFirst == 0) {
    DeleteVertices();
  } else {
    // A negative count keeps nothing rather than reaching below the first vertex.
    const int keep = keepCount < 0 ? 0 : keepCount;
    // Works from the back so that no entry still to be visited shifts: with five vertices and
    // `keep` 2, indices 4, 3 and 2 go.
    for (int i = numVerts() - 1; i >= keep; --i) {
      DeleteVertex(m_vertices[i]);
      m_vertices.RemoveAt(i);
    }
  }
  m_closed = 0;
  ReleasePLineOnPlane();
}

void KtDbPLine::SetPoly(const OdArray<OdGePoint3d>& points, const OdArray<double>& bulges, int closed) {
  FillPoly(*this, points, bulges, closed);
}

void KtDbPLine::SetPoly(const OdArray<OdGePoint2d>& points, const OdArray<double>& bulges, int closed) {
  FillPoly(*this, points, bulges, closed);
}

void KtDbPLine::GetPoly(OdArray<OdGePoint3d>& points, OdArray<double>& bulges, int& closed) const {
  ReadPoly(*this, points, bulges, closed);
}

void KtDbPLine::GetPoly(OdArray<OdGePoint2d>& points, OdArray<double>& bulges, int& closed) const {
  ReadPoly(*this, points, bulges, closed);
}

void KtDbPLine::Reverse() {
  const int n = numVerts();
  if (n == 0) return;
  // Segment i - 1 becomes the segment that starts at vertex i; its bulge turns with it.
  const double last = m_vertices[n - 1]->bulge;
  // Runs downwards so that each bulge is read before it is overwritten. Open A, B, C with bulges
  // 0.5, -0.2, 0 become 0, -0.5, 0.2 here, and the swap below gives C 0.2, B -0.5, A 0.
  for (int i = n - 1; i >= 1; --i)
    m_vertices[i]->bulge = -m_vertices[i - 1]->bulge;
  // When closed, the segment from the last vertex back to vertex 0 now starts at vertex 0, so it
  // takes the value saved before the loop.
  m_vertices[0]->bulge = m_closed ? -last : 0.0;
  for (int i = 0; i < n / 2; ++i)
    std::swap(m_vertices[i], m_vertices[n - 1 - i]);
  ReleasePLineOnPlane();
}

void KtDbPLine::RemoveRepeatVertex(double tol) {
  const int n = numVerts();
  if (n < 2) return;
  bool removed = false;
  // An open polyline starts one lower because its last vertex has no successor. Going backwards, a
  // removal leaves the lower indices valid, and the survivor slides into place as the next
  // neighbour to compare.
  for (int i = m_closed ? n - 1 : n - 2; i >= 0; --i) {
    const int count = numVerts();
    // The last remaining vertex of a closed polyline would be compared with itself.
    if (count < 2) break;
    const int next = i + 1 == count ? 0 : i + 1;
    const KtDbPLineVertex& vertex = *m_vertices[i];
    // A bulge of 1 or more may close a full circle onto the same point.
    if (CGeoBaseCalculate::IsEqualPoint(vertex.point, m_vertices[next]->point, tol) &&
        std::abs(vertex.bulge) < 1.0) {
      // The earlier vertex goes, so the survivor keeps the bulge of the segment leaving it. With
      // `tol` 1 and x values 0, 0.8, 1.6 on an open line, 0.8 goes; 0 is then compared with 1.6
      // and stays.
      DeleteVertex(m_vertices[i]);
      m_vertices.RemoveAt(i);
      removed = true;
    }
  }
  if (removed) ReleasePLineOnPlane();
}

// `ReadData` takes the fields in exactly this order, and `kVertexRecordBytes` must equal the bytes
// written per vertex.
int KtDbPLine::AddData(CKtArchiveBase& archive) const {
  archive.AddData(kRecordVersion);
  archive.AddData(m_closed);
  archive.AddData(m_normal.x, m_normal.y, m_normal.z);
  archive.AddData(static_cast<unsigned long>(numVerts()));
  for (const KtDbPLineVertex* vertex : m_vertices) {
    archive.AddData(kVertexRecordVersion);
    archive.AddData(vertex->point.x, vertex->point.y, vertex->point.z);
    archive.AddData(vertex->bulge);
    archive.AddData(vertex->flag);
  }
  return 1;
}

int KtDbPLine::ReadData(const CKtArchiveBase& archive) {
  // The whole record is read before the polyline changes, so a short or damaged record leaves it as it
  // was.
  unsigned short version = 0;
  if (!archive.ReadData(version) || version != kRecordVersion) return 0;
  int closed = 0;
  OdGeVector3d normal;
  unsigned long count = 0;
  if (!archive.ReadData(closed) || !archive.ReadData(normal.x, normal.y, normal.z) ||
      !archive.ReadData(count)) {
    return 0;
  }
  if (normal.isZeroLength()) return 0;
  // Checked before the count sizes any memory. A vertex takes 38 bytes, so 100 bytes left allow at
  // most two. Dividing avoids the overflow that multiplying a huge count could cause.
  if (count > archive.GetBytesLeft() / kVertexRecordBytes) return 0;

  std::vector<KtDbPLineVertex> values(count);
  for (KtDbPLineVertex& value : values) {
    unsigned short vertexVersion = 0;
    OdGePoint3d& p = value.point;
    if (!archive.ReadData(vertexVersion) || !archive.ReadData(p.x, p.y, p.z) ||
        !archive.ReadData(value.bulge) || !archive.ReadData(value.flag)) {
      return 0;
    }
  }

  reset(0, 0);
  for (const KtDbPLineVertex& value : values)
    InsertVertex(m_vertices, numVerts(), value);
  m_closed = closed;
  // Assigned directly, not through `setNormal`, so a normal that was not of unit length comes back
  // as stored.
  m_normal = normal;
  return 1;
}
