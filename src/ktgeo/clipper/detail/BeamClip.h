#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <ktgeo/clipper/BeamClipper.h>
#include <ktgeo/clipper/detail/BeamOutput.h>

namespace ktgeo::detail {

/// The input an edge comes from; it also indexes every per-input pair of flags.
enum BeamInput : int { kClipInput = 0, kSubjectInput = 1 };
/// The side of a beam bottom that a flag, state or output contour describes.
enum BeamLevel : int { kAbove = 0, kBelow = 1 };

/// Edges that coincide within the tolerance over a beam travel as one bundle: the head, right-most,
/// carries the bundle's flags, the tails before it carry none.
enum class BundleState : unsigned char { kUnbundled, kHead, kTail };

/// Where a run of horizontal edges along a beam bottom lies relative to the input's region.
enum class HorizontalState : unsigned char { kNone, kBottom, kTop };

/// One non-horizontal edge of an input contour, pointing upwards.
struct BeamEdge {
  beam_Point2d bottom;
  beam_Point2d top;
  /// x at the bottom and at the top of the current beam.
  double xb;
  double xt;
  /// The change of x per unit of y.
  double dx;
  BeamInput input;
  /// The next edge of its bound, -1 at the bound's top.
  int successor = -1;
  /// Whether the edge stands for a boundary of each input, [level][input].
  std::array<std::array<bool, 2>, 2> bundle{};
  /// Whether each input's region lies to the left of the bundle, [input].
  std::array<bool, 2> bundleSide{};
  std::array<BundleState, 2> bundleState{BundleState::kUnbundled, BundleState::kUnbundled};
  /// The output contour that the edge carries, -1 for none, [level].
  std::array<int, 2> output{-1, -1};
};

/// One clip of two polygon sets by the scan-beam method. The sets are cut into bounds (runs of edges
/// rising from a local minimum); a sweep upwards from beam to beam keeps the edges that span the
/// current beam in left-to-right order, classifies every edge end and every crossing by which of its
/// four quadrants lie in the result, and grows the output contours there.
class BeamClip {
 public:
  BeamClip(beam_ClipOp op, double coincidentTol);

  /// Builds the edges, bounds and beams of both inputs; answers false when there is no bound, and then
  /// there is nothing to sweep. The inputs are read only.
  bool Build(const beam_PolygonSet& subject, const beam_PolygonSet& clip);

  /// Sweeps every beam, growing the output contours.
  void Sweep();

  /// Writes the contours found into `result`, whose content is not freed.
  void WriteResult(beam_PolygonSet& result) const { m_output.WriteResult(result); }

 private:
  /// A bound, by the bottom of its first edge.
  struct Bound {
    double y;
    double x;
    double dx;
    int firstEdge;
  };
  /// Where two edges (`left` the left one at the beam bottom) cross within a beam; `y` is measured from
  /// the beam bottom.
  struct Crossing {
    int left;
    int right;
    double x;
    double y;
  };

  using BottomAction = void (BeamClip::*)(BeamEdge& edge, double x, double y);
  using CrossingAction = void (BeamClip::*)(BeamEdge& left, BeamEdge& right, double x, double y);
  static const std::array<BottomAction, 16> kBottomActions;
  static const std::array<CrossingAction, 16> kCrossingActions;

  // Building.
  std::vector<bool> FindApartContours(const beam_PolygonSet& subject, const beam_PolygonSet& clip,
                                      BeamInput input) const;
  void AddInput(const beam_PolygonSet& set, BeamInput input, const std::vector<bool>& excluded);
  void AddContour(const beam_Contour& contour, BeamInput input);
  void AddBound(int start, int step, BeamInput input);

  // The steps of one beam.
  void InsertLocalMinima(double yb);
  void BundleEdges(double yb);
  void ClassifyBeamBottom(double yb);
  void RemoveEndingEdges(double yb, double yt);
  void FindCrossings(double dy);
  void ProcessCrossings(double yb);
  void ProcessCrossing(const Crossing& crossing, double yb);
  bool AreNeighbours(const Crossing& crossing) const;
  void SwapBundles(int left, int right);
  void AdvanceToNextBeam(double yt);

  // Classification.
  bool Combine(bool inClip, bool inSubject) const;
  bool ContributesAtBottom(const std::array<int, 2>& exists, const std::array<bool, 2>& parity,
                           const std::array<bool, 2>& horizontal) const;

  // Actions at an edge end; `x`, `y` is the vertex.
  bool IsNewX(double x);
  void NoBottomAction(BeamEdge&, double, double) {}
  void JoinCarriedRight(BeamEdge& edge, double x, double y);
  void CarryBelowLeft(BeamEdge& edge, double x, double y);
  void PassCarriedUpRight(BeamEdge& edge, double x, double y);
  void ContinueRight(BeamEdge& edge, double x, double y);
  void JoinCarriedLeftAndStart(BeamEdge& edge, double x, double y);
  void StartCarried(BeamEdge& edge, double x, double y);
  void JoinCarriedRightAndStart(BeamEdge& edge, double x, double y);
  void ContinueLeft(BeamEdge& edge, double x, double y);
  void PassCarriedUpLeft(BeamEdge& edge, double x, double y);
  void CarryBelowRight(BeamEdge& edge, double x, double y);
  void JoinCarriedLeft(BeamEdge& edge, double x, double y);

  // Actions at a crossing; `x`, `y` is the crossing point. They differ in which end of a chain they grow
  // and which way a contour moves between the two edges.
  enum class ChainEnd { kLeft, kRight };
  void AddAtEnd(ChainEnd end, int contour, double x, double y);
  bool JoinContoursAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y, ChainEnd end);
  void MoveContour(BeamEdge& from, BeamEdge& to, double x, double y, ChainEnd end);
  void NoCrossingAction(BeamEdge&, BeamEdge&, double, double) {}
  void JoinAtCrossingRight(BeamEdge& left, BeamEdge& right, double x, double y);
  void MoveContourLeftwardAddingLeft(BeamEdge& left, BeamEdge& right, double x, double y);
  void MoveContourRightwardAddingRight(BeamEdge& left, BeamEdge& right, double x, double y);
  void JoinLeftAndStartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y);
  void StartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y);
  void JoinRightAndStartAtCrossing(BeamEdge& left, BeamEdge& right, double x, double y);
  void MoveContourRightwardAddingLeft(BeamEdge& left, BeamEdge& right, double x, double y);
  void MoveContourLeftwardAddingRight(BeamEdge& left, BeamEdge& right, double x, double y);
  void JoinAtCrossingLeft(BeamEdge& left, BeamEdge& right, double x, double y);

  beam_ClipOp m_op;
  double m_coincidentTol;

  std::vector<BeamEdge> m_edges;
  /// Bounds in ascending bottom y, then x, then dx; ties in the order they were made.
  std::vector<Bound> m_bounds;
  std::size_t m_nextBound = 0;
  /// The distinct y values of every vertex that takes part, ascending.
  std::vector<double> m_beams;

  /// The edges spanning the current beam, left to right.
  std::vector<int> m_active;
  /// Which input's region lies left of the sweep position, [input]; carried from beam to beam.
  std::array<bool, 2> m_parity{};
  /// The output contour carried along the beam bottom to the next edge end, -1 for none.
  int m_carried = -1;
  /// The x of the last vertex output along the current beam bottom.
  double m_lastX = 0.0;

  BeamOutput m_output;

  // Scratch of one beam, kept to reuse its memory.
  std::vector<beam_Point2d> m_useful;
  std::vector<int> m_merged;
  std::vector<int> m_sorted;
  std::vector<Crossing> m_crossings;
  std::vector<bool> m_crossingDone;
  std::vector<int> m_position;
};

}  // namespace ktgeo::detail
