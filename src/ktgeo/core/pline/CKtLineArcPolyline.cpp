/*
 * Keeps a polyline as heap segments that it alone owns, filled from a database polyline or copied
 * from another list. Every segment is created and deleted under one unit name, and every path that
 * replaces the list goes through `Release`.
 */
#include <ktgeo/core/pline/CKtLineArcPolyline.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr char kUnit[] = "KtLineArc3d";

}  // namespace

CKtLineArcPolyline::CKtLineArcPolyline() = default;

CKtLineArcPolyline::CKtLineArcPolyline(const CKtLineArcPolyline& other) : m_extents(other.m_extents) {
  try {
    for (const CKtLineArc3d* segment : other.m_segments)
      AddSegment(*segment);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the segments copied
    // so far are deleted here.
    Release();
    throw;
  }
}

CKtLineArcPolyline& CKtLineArcPolyline::operator=(const CKtLineArcPolyline& other) {
  if (this == &other) return *this;
  // Built aside first, so that a failing copy leaves this polyline as it was.
  CKtLineArcPolyline copy(other);
  Release();
  // The list is empty after `Release`, so `copy` receives nothing to delete when it goes out of
  // scope.
  m_segments.Swap(copy.m_segments);
  m_extents = copy.m_extents;
  return *this;
}

CKtLineArcPolyline::~CKtLineArcPolyline() {
  Release();
}

void CKtLineArcPolyline::AddSegment(const CKtLineArc3d& segment) {
  Owned<CKtLineArc3d> piece = MakeOwned<CKtLineArc3d>(kUnit, segment);
  m_segments.Add(piece.get());
  // Ownership is given up only after `Add` has succeeded; if it throws, `piece` still deletes the
  // segment.
  static_cast<void>(piece.release());
}

void CKtLineArcPolyline::SetData(const KtDbPLine& polyline) {
  Release();
  const int count = polyline.numVerts();
  if (count < 2) return;

  OdGeExtents3d box;
  const auto addPiece = [&](int from, int to) {
    OdGePoint3d start;
    OdGePoint3d end;
    polyline.getPointAt(from, start);
    polyline.getPointAt(to, end);
    // Built where it is kept: a scratch segment copied in would cost a second set of kit curves.
    Owned<CKtLineArc3d> piece = MakeOwned<CKtLineArc3d>(kUnit);
    piece->Set(start, end, polyline.getBulgeAt(from));
    box.addExt(piece->GetExtents());
    m_segments.Add(piece.get());
    static_cast<void>(piece.release());
  };
  for (int i = 1; i < count; ++i)
    addPiece(i - 1, i);
  // Four closed vertices give 0-1, 1-2, 2-3 and 3-0; the last vertex's bulge is used only here.
  if (polyline.isClosed()) addPiece(count - 1, 0);
  m_extents = box;
}

void CKtLineArcPolyline::Release() {
  for (CKtLineArc3d* segment : m_segments)
    DeleteRegistered(segment, kUnit);
  m_segments.RemoveAll();
}

bool CKtLineArcPolyline::HasArc() const {
  for (const CKtLineArc3d* segment : m_segments) {
    if (segment->IsArc()) return true;
  }
  return false;
}
