/*
 * Turns each edge end on a beam bottom, and each crossing inside a beam, into growth of the output
 * contours. A four-bit class, telling which quadrants around the point lie in the result, picks a
 * member function from one of two tables. Along a beam bottom, m_parity, m_carried and m_lastX
 * hand state from one edge end to the next, so the left-to-right order of m_active matters. The
 * crossing actions use none of that state and work on the above contours of the two edges.
 */
#include <cfloat>

#include <ktgeo/clipper/detail/BeamClip.h>

namespace ktgeo::detail {

namespace {

// How a run of horizontal edges moves the horizontal state of its input: the row is the state, the
// column (exists - 1) * 2 + the parity after the edge, where exists is 1 for an edge that starts
// upwards, 2 for one that ends here and 3 for one that passes.
constexpr HorizontalState kNextHorizontal[3][6] = {
    {HorizontalState::kBottom, HorizontalState::kTop, HorizontalState::kTop, HorizontalState::kBottom,
     HorizontalState::kNone, HorizontalState::kNone},
    {HorizontalState::kNone, HorizontalState::kNone, HorizontalState::kNone, HorizontalState::kNone,
     HorizontalState::kTop, HorizontalState::kTop},
    {HorizontalState::kNone, HorizontalState::kNone, HorizontalState::kNone, HorizontalState::kNone,
     HorizontalState::kBottom, HorizontalState::kBottom},
};

}  // namespace

// The actions at an edge end, by the class of its vertex: which of its quadrants (1 top right, 2 top
// left, 4 bottom right, 8 bottom left) lie in the result.
const std::array<BeamClip::BottomAction, 16> BeamClip::kBottomActions = {
    &BeamClip::NoBottomAction,           &BeamClip::JoinCarriedRight,   &BeamClip::CarryBelowLeft,
    &BeamClip::NoBottomAction,           &BeamClip::PassCarriedUpRight, &BeamClip::ContinueRight,
    &BeamClip::JoinCarriedLeftAndStart,  &BeamClip::StartCarried,       &BeamClip::StartCarried,
    &BeamClip::JoinCarriedRightAndStart, &BeamClip::ContinueLeft,       &BeamClip::PassCarriedUpLeft,
    &BeamClip::NoBottomAction,           &BeamClip::CarryBelowRight,    &BeamClip::JoinCarriedLeft,
    &BeamClip::NoBottomAction,
};

// The actions at a crossing, by the class of the crossing point.
const std::array<BeamClip::CrossingAction, 16> BeamClip::kCrossingActions = {
    &BeamClip::NoCrossingAction,
    &BeamClip::JoinAtCrossingRight,
    &BeamClip::MoveContourLeftwardAddingLeft,
    &BeamClip::NoCrossingAction,
    &BeamClip::MoveContourRightwardAddingRight,
    &BeamClip::NoCrossingAction,
    &BeamClip::JoinLeftAndStartAtCrossing,
    &BeamClip::StartAtCrossing,
    &BeamClip::StartAtCrossing,
    &BeamClip::JoinRightAndStartAtCrossing,
    &BeamClip::NoCrossingAction,
    &BeamClip::MoveContourRightwardAddingLeft,
    &BeamClip::NoCrossingAction,
    &BeamClip::MoveContourLeftwardAddingRight,
    &BeamClip::JoinAtCrossingLeft,
    &BeamClip::NoCrossingAction,
};

bool BeamClip::Combine(bool inClip, bool inSubject) const {
  switch (m_op) {
    case beam_ExclusiveOr:
      return inClip != inSubject;
    case beam_Union:
      return inClip || inSubject;
    default:
      // A difference is an intersection with the clip's complement, set up by the starting parities.
      return inClip && inSubject;
  }
}

// A coarse test; the quadrant class still has the last word. Take a union where a clip region ends
// on the passing edge at which a subject region begins: clip parity 1 and subject parity 0 answer
// true here, yet all four quadrants are filled, so the class is 15 and nothing is output.
bool BeamClip::ContributesAtBottom(const std::array<int, 2>& exists, const std::array<bool, 2>& parity,
                                   const std::array<bool, 2>& horizontal) const {
  const bool clipEdge = exists[kClipInput] != 0;
  const bool subjectEdge = exists[kSubjectInput] != 0;
  // Coinciding edges with equal parities enter or leave both regions together. At a shared left
  // edge of an intersection both parities are 0, so without a horizontal run only this term keeps
  // the edge.
  const bool both = clipEdge && subjectEdge && parity[kClipInput] == parity[kSubjectInput];
  switch (m_op) {
    case beam_ExclusiveOr:
      return clipEdge || subjectEdge;
    case beam_Union:
      // An open horizontal run counts as well, because the other input's region then lies on just
      // one side of the beam bottom.
      return (clipEdge && (!parity[kSubjectInput] || horizontal[kSubjectInput])) ||
             (subjectEdge && (!parity[kClipInput] || horizontal[kClipInput])) || both;
    default:
      return (clipEdge && (parity[kSubjectInput] || horizontal[kSubjectInput])) ||
             (subjectEdge && (parity[kClipInput] || horizontal[kClipInput])) || both;
  }
}

// Walks the beam bottom left to right, keeping each input's parity and horizontal state, and runs the
// action of every edge end that lies on the result's boundary.
void BeamClip::ClassifyBeamBottom(double yb) {
  std::array<HorizontalState, 2> horizontal{HorizontalState::kNone, HorizontalState::kNone};
  // Forgets the x left over from the beam below, which could otherwise suppress the first vertex
  // of this one.
  m_lastX = -DBL_MAX;
  for (int index : m_active) {
    BeamEdge& edge = m_edges[static_cast<std::size_t>(index)];
    std::array<int, 2> exists{};
    for (int t = 0; t < 2; ++t)
      exists[t] = edge.bundle[kAbove][t] + 2 * edge.bundle[kBelow][t];
    // Bundle tails carry no flags. Passing over them keeps the parity from flipping once per
    // coinciding edge.
    if (exists[kClipInput] == 0 && exists[kSubjectInput] == 0) continue;

    // Taken before the parity flips, so it describes the region left of the edge.
    edge.bundleSide = m_parity;
    const std::array<bool, 2> parity = m_parity;
    const std::array<bool, 2> inHorizontal{horizontal[0] != HorizontalState::kNone,
                                           horizontal[1] != HorizontalState::kNone};
    const std::array<bool, 2>& above = edge.bundle[kAbove];
    const std::array<bool, 2>& below = edge.bundle[kBelow];
    const int c = kClipInput;
    const int s = kSubjectInput;
    const bool contributing = ContributesAtBottom(exists, parity, inHorizontal);
    // In terms of the sweep, br and bl are the result just above the beam bottom, before and after
    // the edge; tr and tl are the same just below it.
    const bool br = Combine(parity[c], parity[s]);
    const bool bl = Combine(parity[c] ^ above[c], parity[s] ^ above[s]);
    // While an input's horizontal run is open, its parity below the beam bottom is the opposite of
    // that above, hence the extra flip.
    const bool tr = Combine(parity[c] ^ inHorizontal[c], parity[s] ^ inHorizontal[s]);
    const bool tl = Combine(parity[c] ^ inHorizontal[c] ^ below[c], parity[s] ^ inHorizontal[s] ^ below[s]);

    // The state moves on only after the quadrants are known, since they need the values to the
    // left of the edge.
    for (int t = 0; t < 2; ++t) {
      m_parity[t] = m_parity[t] ^ above[t];
      if (exists[t] != 0) {
        // The first edge of a minimum outside its input has exists 1 and parity 1 after it: column
        // 1, which opens a kTop run. Its partner has parity 0 after it: column 0, which closes the
        // run.
        const int column = (exists[t] - 1) * 2 + m_parity[t];
        horizontal[t] = kNextHorizontal[static_cast<int>(horizontal[t])][column];
      }
    }
    // For a lone minimum in a union, the first edge has only bl set, class 8, and starts a
    // contour; the second has only br set, class 4, and takes that contour upwards.
    const int vertexClass = tr + 2 * tl + 4 * br + 8 * bl;
    if (contributing) (this->*kBottomActions[static_cast<std::size_t>(vertexClass)])(edge, edge.xb, yb);
  }
}

// Also records x, so a second call with the same x answers false. This keeps edges that meet in
// one point from adding the vertex twice to the carried contour.
bool BeamClip::IsNewX(double x) {
  if (x == m_lastX) return false;
  m_lastX = x;
  return true;
}

// Ends a stretch of the result from below. At a flat top the left edge has class 2 and carries its
// contour along the bottom; the right edge, class 1, adds the second corner and joins. At a
// pointed top x repeats and no second vertex is added.
void BeamClip::JoinCarriedRight(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddLeft(m_carried, x, y);
  m_output.JoinRight(m_carried, edge.output[kBelow]);
  m_carried = -1;
}

// Adds the vertex without asking IsNewX, since the edge's own contour need not have received an
// earlier vertex at this x.
void BeamClip::CarryBelowLeft(BeamEdge& edge, double x, double y) {
  m_output.AddLeft(edge.output[kBelow], x, y);
  m_lastX = x;
  m_carried = edge.output[kBelow];
}

void BeamClip::PassCarriedUpRight(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddRight(m_carried, x, y);
  edge.output[kAbove] = m_carried;
  m_carried = -1;
}

void BeamClip::ContinueRight(BeamEdge& edge, double x, double y) {
  // Only an edge that begins at this y makes a corner; one passing through adds no vertex.
  if (edge.bottom.y == y) m_output.AddRight(edge.output[kBelow], x, y);
  edge.output[kAbove] = edge.output[kBelow];
  m_lastX = x;
}

// Two filled quadrants touch diagonally here. The arriving chains are joined first, because the
// new contour then replaces m_carried.
void BeamClip::JoinCarriedLeftAndStart(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddRight(m_carried, x, y);
  m_output.JoinLeft(m_carried, edge.output[kBelow]);
  edge.output[kBelow] = -1;
  edge.output[kAbove] = m_output.NewContour(x, y);
  m_carried = edge.output[kAbove];
}

// Serves class 8, where only the quadrant above and after the edge is filled, and class 7, where
// only that quadrant is empty and a hole opens.
void BeamClip::StartCarried(BeamEdge& edge, double x, double y) {
  edge.output[kAbove] = m_output.NewContour(x, y);
  m_lastX = x;
  m_carried = edge.output[kAbove];
}

void BeamClip::JoinCarriedRightAndStart(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddLeft(m_carried, x, y);
  m_output.JoinRight(m_carried, edge.output[kBelow]);
  edge.output[kBelow] = -1;
  edge.output[kAbove] = m_output.NewContour(x, y);
  m_carried = edge.output[kAbove];
}

void BeamClip::ContinueLeft(BeamEdge& edge, double x, double y) {
  if (edge.bottom.y == y) m_output.AddLeft(edge.output[kBelow], x, y);
  edge.output[kAbove] = edge.output[kBelow];
  m_lastX = x;
}

void BeamClip::PassCarriedUpLeft(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddLeft(m_carried, x, y);
  edge.output[kAbove] = m_carried;
  m_carried = -1;
}

void BeamClip::CarryBelowRight(BeamEdge& edge, double x, double y) {
  m_output.AddRight(edge.output[kBelow], x, y);
  m_lastX = x;
  m_carried = edge.output[kBelow];
  edge.output[kBelow] = -1;
}

// Closes a hole from below: every quadrant is filled except the one below and before the edge.
void BeamClip::JoinCarriedLeft(BeamEdge& edge, double x, double y) {
  if (IsNewX(x)) m_output.AddRight(m_carried, x, y);
  m_output.JoinLeft(m_carried, edge.output[kBelow]);
  m_carried = -1;
  edge.output[kBelow] = -1;
}

void BeamClip::AddAtEnd(ChainEnd end, int contour, double x, double y) {
  if (end == ChainEnd::kLeft) {
    m_output.AddLeft(contour, x, y);
  } else {
    m_output.AddRight(contour, x, y);
  }
}

// Growing the left end of one chain and putting the other after it closes an outer stretch; growing the
// right end and putting the other in front closes a hole's.
bool BeamClip::JoinContoursAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y, ChainEnd end) {
  const int p = left.output[kAbove];
  const int q = right.output[kAbove];
  if (p < 0 || q < 0) return false;
  AddAtEnd(end, p, x, y);
  if (end == ChainEnd::kLeft) {
    m_output.JoinRight(p, q);
  } else {
    m_output.JoinLeft(p, q);
  }
  return true;
}

// Clearing the source leaves the contour with one of the two edges; a source without a contour
// changes nothing.
void BeamClip::MoveContour(BeamEdge& from, BeamEdge& to, double x, double y, ChainEnd end) {
  const int contour = from.output[kAbove];
  if (contour < 0) return;
  AddAtEnd(end, contour, x, y);
  to.output[kAbove] = contour;
  from.output[kAbove] = -1;
}

void BeamClip::JoinAtCrossingRight(BeamEdge& left, BeamEdge& right, double x, double y) {
  if (!JoinContoursAtCrossing(left, right, x, y, ChainEnd::kLeft)) return;
  left.output[kAbove] = -1;
  right.output[kAbove] = -1;
}

void BeamClip::JoinAtCrossingLeft(BeamEdge& left, BeamEdge& right, double x, double y) {
  if (!JoinContoursAtCrossing(left, right, x, y, ChainEnd::kRight)) return;
  left.output[kAbove] = -1;
  right.output[kAbove] = -1;
}

void BeamClip::JoinLeftAndStartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y) {
  // No clearing is needed after the join, since the start overwrites both indices. A failed join
  // starts nothing.
  if (JoinContoursAtCrossing(left, right, x, y, ChainEnd::kRight)) StartAtCrossing(left, right, x, y);
}

void BeamClip::JoinRightAndStartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y) {
  if (JoinContoursAtCrossing(left, right, x, y, ChainEnd::kLeft)) StartAtCrossing(left, right, x, y);
}

// Both edges name the same contour from here on, so one can grow its left end and the other its
// right.
void BeamClip::StartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y) {
  left.output[kAbove] = m_output.NewContour(x, y);
  right.output[kAbove] = left.output[kAbove];
}

// Left and right are the order at the beam bottom, so the receiving edge lies on the right once
// past the crossing.
void BeamClip::MoveContourLeftwardAddingLeft(BeamEdge& left, BeamEdge& right, double x, double y) {
  MoveContour(right, left, x, y, ChainEnd::kLeft);
}

void BeamClip::MoveContourLeftwardAddingRight(BeamEdge& left, BeamEdge& right, double x, double y) {
  MoveContour(right, left, x, y, ChainEnd::kRight);
}

void BeamClip::MoveContourRightwardAddingLeft(BeamEdge& left, BeamEdge& right, double x, double y) {
  MoveContour(left, right, x, y, ChainEnd::kLeft);
}

void BeamClip::MoveContourRightwardAddingRight(BeamEdge& left, BeamEdge& right, double x, double y) {
  MoveContour(left, right, x, y, ChainEnd::kRight);
}

}  // namespace ktgeo::detail
