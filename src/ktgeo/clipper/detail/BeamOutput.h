#pragma once

#include <vector>

#include <ktgeo/clipper/BeamClipper.h>

namespace ktgeo::detail {

/// The contours that a clip grows while it sweeps. A contour is a chain of vertices with a left and a
/// right end, both of which grow; joining two contours splices their chains, and the contour that gave
/// up its chain then forwards every later addition to the one that took it (its proxy). Contours are
/// numbered in the order of creation; -1 stands for no contour, and every operation on it does nothing.
class BeamOutput {
 public:
  /// A new outer contour whose one vertex is (x, y); answers its number.
  int NewContour(double x, double y);

  /// Makes (x, y) the new left or right end of the chain that `contour` stands for.
  void AddLeft(int contour, double x, double y);
  void AddRight(int contour, double x, double y);

  /// Marks the chain of `target` a hole, and puts the chain of `source` in front of it, unless both
  /// already share one chain.
  void JoinLeft(int source, int target);
  /// Marks the chain of `target` outer, and puts the chain of `source` after it, unless both already
  /// share one chain.
  void JoinRight(int source, int target);

  /// Replaces `result` (without freeing it) with every chain of more than 2 vertices, the most recently
  /// created contour first, each read from its left end and stored from the last position down. Throws
  /// `std::bad_alloc` when memory runs out, with `result` untouched.
  void WriteResult(beam_PolygonSet& result) const;

 private:
  struct Vertex {
    double x;
    double y;
    int next;
  };
  struct Contour {
    int proxy;
    bool hole;
    int left;
    int right;
  };

  int Proxy(int contour);
  int ChainLength(const Contour& contour) const;
  void Merge(int from, int into);

  std::vector<Vertex> m_vertices;
  std::vector<Contour> m_contours;
};

}  // namespace ktgeo::detail
