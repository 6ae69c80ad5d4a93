#include <ktgeo/area/BorderBreaker.h>

#include <map>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/search/BoundInOpr.h>

namespace {

// Borders whose boxes come closer than this are tried against each other, whatever the tolerance.
constexpr double kFastCandidateWidening = 10.0;

// Which ends of one border some other border reaches within tol.
class EndReach {
 public:
  EndReach(const CGeBorder& border, double tol)
      : m_begin(border.GetPointBegin()), m_end(border.GetPointEnd()), m_tol(tol) {}

  // Marks the ends that `p` lies at; true when it lies at one.
  bool Reach(const OdGePoint3d& p) {
    const bool nearBegin = p.distanceTo(m_begin) < m_tol;
    const bool nearEnd = p.distanceTo(m_end) < m_tol;
    m_beginHit = m_beginHit || nearBegin;
    m_endHit = m_endHit || nearEnd;
    return nearBegin || nearEnd;
  }

  bool BeginHit() const { return m_beginHit; }
  bool EndHit() const { return m_endHit; }

 private:
  OdGePoint3d m_begin;
  OdGePoint3d m_end;
  double m_tol;
  bool m_beginHit = false;
  bool m_endHit = false;
};

// Appends to `points` where the candidates cross `border`, and marks the ends they reach.
void GatherCrossings(const CGeBorder& border, int index, const CGeBorderArray& in,
                     const OdArray<int>& candidates, int trim, double tol, EndReach& reach,
                     OdArray<OdGePoint3d>& points) {
  for (int j : candidates) {
    if (j == index) continue;
    const CGeBorder& other = in[j];
    int count = 0;
    OdGePoint3d p1 = OdGePoint3d::kOrigin;
    OdGePoint3d p2 = OdGePoint3d::kOrigin;
    if (border.IntersectWith(other, count, p1, p2, tol)) {
      if (count == 1) {
        // A single crossing at an end marks that end as reached and does not split.
        if (!reach.Reach(p1)) points.push_back(p1);
      } else if (count == 2) {
        reach.Reach(p1);
        reach.Reach(p2);
        points.push_back(p1);
        points.push_back(p2);
      }
    }
    // Collinear and co-circular neighbours report no crossing where they meet end to end, so an end of
    // another border at an end of this one counts as reaching it.
    if (trim) {
      reach.Reach(other.GetPointBegin());
      reach.Reach(other.GetPointEnd());
    }
  }
}

// Merges crossings within tol of each other and moves each onto the border.
void SnapCrossings(const CGeBorder& border, double tol, OdArray<OdGePoint3d>& points) {
  KtGeFun::MoveSamePoints(points, tol);
  if (border.IsNull()) return;
  for (OdGePoint3d& p : points) {
    OdGePoint3d onBorder;
    border.GetClosestPoint(p, onBorder);
    p = onBorder;
  }
}

// Appends the pieces of `border` cut at `points`; with `trim`, an end piece that no other border reaches
// leads nowhere and is dropped, and so is an uncut border unless both its ends are reached.
void AppendPieces(const CGeBorder& border, const OdArray<OdGePoint3d>& points, const EndReach& reach,
                  int trim, double tol, CGeBorderArray& pieces, CGeBorderArray& out) {
  if (points.empty()) {
    if (!trim || (reach.BeginHit() && reach.EndHit())) out.Add(border);
    return;
  }
  pieces.RemoveAll();
  border.Split(points, pieces, tol);
  INT_PTR first = 0;
  INT_PTR last = pieces.GetSize();
  if (trim) {
    if (!reach.BeginHit() && first < last) ++first;
    if (!reach.EndHit() && first < last) --last;
  }
  for (INT_PTR k = first; k < last; ++k)
    out.Add(pieces[k]);
}

}  // namespace

void CBorderBreaker::SplitByIntersectPtFast(const CGeBorderArray& in, CGeBorderArray& out, int trim,
                                            double tol) {
  const CTiming timer("CBorderBreaker::SplitByIntersectPtFast", true, "CBorderBreaker", false);

  std::map<int, OdArray<int>> candidates;
  BoundInOpr::GetBorderInPerhaps(in, candidates, kFastCandidateWidening);

  OdArray<OdGePoint3d> points;
  CGeBorderArray pieces;
  for (int i = 0; i < static_cast<int>(in.GetSize()); ++i) {
    const CGeBorder& border = in[i];
    // A border that has shrunk to a point within tol bounds nothing and is not handed on.
    if (border.GetPointBegin().distanceTo(border.GetPointEnd()) < tol) continue;

    EndReach reach(border, tol);
    points.clear();
    const auto candidate = candidates.find(i);
    if (candidate != candidates.end())
      GatherCrossings(border, i, in, candidate->second, trim, tol, reach, points);
    SnapCrossings(border, tol, points);
    AppendPieces(border, points, reach, trim, tol, pieces, out);
  }
}
