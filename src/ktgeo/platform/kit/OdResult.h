#pragma once

/// Result codes of the geometry kit. The numbers are part of the interface: callers store and compare them,
/// and the kit's exceptions carry them.
enum OdResult : int {
  eOk = 0,
  /// The operation does not exist for this kind of entity.
  eNotApplicable = 3,
  /// An argument is out of its range (a parameter outside [0, 1], a null pointer, a point off a curve).
  eInvalidInput = 4,
  /// The input is degenerate: a zero-length vector, coincident points, an insert beyond the end.
  eDegenerateInput = 5,
  /// Storage could not be allocated.
  eOutOfMemory = 9,
  /// An index lies at or beyond the length of an array.
  eInvalidIndex = 28,
  /// A matrix that has no inverse was inverted.
  eSingularMatrix = 147,
  /// A projection direction lies in the plane projected onto.
  eDirectionInPlane = 148,
  /// The operation needs a bounded curve.
  eUnboundedCurve = 476,
};
