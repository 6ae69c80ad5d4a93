#include <ktgeo/area/BorderBreaker.h>

#include <map>

#include <ktgeo/core/calc/KtGeFun.h>
#include <ktgeo/platform/base/CTiming.h>
#include <ktgeo/search/BoundInOpr.h>

namespace {

// Borders whose boxes come closer than this are tried against each other, whatever the tolerance.
constexpr double kFastCandidateWidening = 10.0;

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
    const OdGePoint3d& begin = border.GetPointBegin();
    const OdGePoint3d& end = border.GetPointEnd();
    // A border that has shrunk to a point within tol bounds nothing and is not handed on.
    if (begin.distanceTo(end) < tol) continue;

    bool beginHit = false;
    bool endHit = false;
    auto reach = [&](const OdGePoint3d& p) {
      const bool nearBegin = p.distanceTo(begin) < tol;
      const bool nearEnd = p.distanceTo(end) < tol;
      beginHit = beginHit || nearBegin;
      endHit = endHit || nearEnd;
      return nearBegin || nearEnd;
    };

    points.clear();
    const auto candidate = candidates.find(i);
    if (candidate != candidates.end()) {
      for (int j : candidate->second) {
        if (j == i) continue;
        const CGeBorder& other = in[j];
        int count = 0;
        OdGePoint3d p1 = OdGePoint3d::kOrigin;
        OdGePoint3d p2 = OdGePoint3d::kOrigin;
        if (border.IntersectWith(other, count, p1, p2, tol)) {
          if (count == 1) {
            // A single crossing at an end marks that end as reached and does not split.
            if (!reach(p1)) points.push_back(p1);
          } else if (count == 2) {
            reach(p1);
            reach(p2);
            points.push_back(p1);
            points.push_back(p2);
          }
        }
        // Collinear and co-circular neighbours report no crossing where they meet end to end, so an end
        // of another border at an end of this one counts as reaching it.
        if (trim) {
          reach(other.GetPointBegin());
          reach(other.GetPointEnd());
        }
      }
    }

    KtGeFun::MoveSamePoints(points, tol);
    if (!border.IsNull()) {
      for (OdGePoint3d& p : points) {
        OdGePoint3d onBorder;
        border.GetClosestPoint(p, onBorder);
        p = onBorder;
      }
    }

    if (points.empty()) {
      if (!trim || (beginHit && endHit)) out.Add(border);
      continue;
    }
    pieces.RemoveAll();
    border.Split(points, pieces, tol);
    INT_PTR first = 0;
    INT_PTR last = pieces.GetSize();
    if (trim) {
      // The dangling end pieces lead nowhere.
      if (!beginHit && first < last) ++first;
      if (!endHit && first < last) --last;
    }
    for (INT_PTR k = first; k < last; ++k)
      out.Add(pieces[k]);
  }
}
