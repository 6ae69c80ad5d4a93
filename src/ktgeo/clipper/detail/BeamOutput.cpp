/*
 * Keeps all contours in two index-linked tables, one of vertices and one of contours, so growing
 * or splicing a chain moves no points. Additions and joins first resolve a contour number through
 * its proxies, then change only the chain ends and links of the carrier found. WriteResult finally
 * walks the carriers' chains and copies them into plain arrays.
 */
#include <ktgeo/clipper/detail/BeamOutput.h>

#include <ktgeo/clipper/detail/PolygonSetOwner.h>

namespace ktgeo::detail {

// The single vertex is both ends of the chain, and the contour is its own proxy, which is what
// marks it as a carrier.
int BeamOutput::NewContour(double x, double y) {
  const int vertex = static_cast<int>(m_vertices.size());
  const int contour = static_cast<int>(m_contours.size());
  m_vertices.push_back(Vertex{x, y, -1});
  m_contours.push_back(Contour{contour, false, vertex, vertex});
  return contour;
}

// A contour's proxy always carries a chain of its own, and a join only ever redirects a chain carrier,
// so following the proxies ends at the contour that holds the chain today. The walk is shortened on the
// way back so that long histories of joins stay cheap.
int BeamOutput::Proxy(int contour) {
  int carrier = contour;
  while (m_contours[carrier].proxy != carrier)
    carrier = m_contours[carrier].proxy;
  // With proxies 0 to 1 to 2, a call for 0 finds 2 and repoints 0 straight at it; 1 already points
  // there, so the loop stops.
  while (m_contours[contour].proxy != carrier) {
    const int next = m_contours[contour].proxy;
    m_contours[contour].proxy = carrier;
    contour = next;
  }
  return carrier;
}

void BeamOutput::AddLeft(int contour, double x, double y) {
  if (contour < 0) return;
  Contour& carrier = m_contours[Proxy(contour)];
  // A left addition links forward to the old left end, while a right addition has to patch the old
  // right end's link.
  m_vertices.push_back(Vertex{x, y, carrier.left});
  carrier.left = static_cast<int>(m_vertices.size()) - 1;
}

void BeamOutput::AddRight(int contour, double x, double y) {
  if (contour < 0) return;
  Contour& carrier = m_contours[Proxy(contour)];
  m_vertices.push_back(Vertex{x, y, -1});
  const int vertex = static_cast<int>(m_vertices.size()) - 1;
  m_vertices[carrier.right].next = vertex;
  carrier.right = vertex;
}

void BeamOutput::Merge(int from, int into) {
  m_contours[from].proxy = into;
}

void BeamOutput::JoinLeft(int source, int target) {
  if (source < 0 || target < 0) return;
  const int from = Proxy(source);
  const int into = Proxy(target);
  m_contours[into].hole = true;
  // Both ends already lie on one chain, so only the flag changes; linking them would form a ring,
  // and the walks that stop at -1 would never end.
  if (from == into) return;
  m_vertices[m_contours[from].right].next = m_contours[into].left;
  // The right end of the target stays valid, since the source chain was put in front.
  m_contours[into].left = m_contours[from].left;
  Merge(from, into);
}

void BeamOutput::JoinRight(int source, int target) {
  if (source < 0 || target < 0) return;
  const int from = Proxy(source);
  const int into = Proxy(target);
  m_contours[into].hole = false;
  if (from == into) return;
  m_vertices[m_contours[into].right].next = m_contours[from].left;
  m_contours[into].right = m_contours[from].right;
  Merge(from, into);
}

int BeamOutput::ChainLength(const Contour& contour) const {
  int length = 0;
  for (int vertex = contour.left; vertex >= 0; vertex = m_vertices[vertex].next)
    ++length;
  return length;
}

void BeamOutput::WriteResult(beam_PolygonSet& result) const {
  // A contour that still carries its own chain is active; the others gave theirs away in a join.
  std::vector<int> kept;
  std::vector<int> lengths;
  // Counting down gives the newest contour first.
  for (int contour = static_cast<int>(m_contours.size()) - 1; contour >= 0; --contour) {
    if (m_contours[contour].proxy != contour) continue;
    const int length = ChainLength(m_contours[contour]);
    if (length <= 2) continue;
    kept.push_back(contour);
    lengths.push_back(length);
  }

  PolygonSetOwner owner;
  beam_PolygonSet& built = owner.Set();
  built.holeFlags = AllocateBeamArray<int>(kept.size());
  built.contours = AllocateBeamArray<beam_Contour>(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const Contour& contour = m_contours[kept[k]];
    beam_Contour& out = built.contours[k];
    out.vertexCount = lengths[k];
    out.vertices = AllocateBeamArray<beam_Point2d>(static_cast<std::size_t>(lengths[k]));
    built.holeFlags[k] = contour.hole ? 1 : 0;
    // The count rises only once this contour's vertex array exists, because the contour array
    // starts uninitialised and the owner frees by count if a later allocation throws.
    built.contourCount = static_cast<int>(k) + 1;
    // A chain A, B, C fills positions 2, 1, 0 and is stored as C, B, A.
    int position = lengths[k];
    for (int vertex = contour.left; vertex >= 0; vertex = m_vertices[vertex].next)
      out.vertices[--position] = beam_Point2d{m_vertices[vertex].x, m_vertices[vertex].y};
  }
  owner.MoveTo(result);
}

}  // namespace ktgeo::detail
