#pragma once

/// The two tolerances of the kit's geometric tests: `equalVector` for directions (components of vectors,
/// sines and cosines of angles) and `equalPoint` for distances. Laid out as two doubles, vector first.
class OdGeTol {
 public:
  /// The value of both tolerances in the shared default.
  static constexpr double kDefaultValue = 1e-10;

  /// Both tolerances 1e-10.
  constexpr OdGeTol() = default;
  constexpr OdGeTol(double equalVector, double equalPoint)
      : m_equalVector(equalVector), m_equalPoint(equalPoint) {}

  /// The tolerance every kit call receives unless an operation names another: 1e-10 for both values.
  static const OdGeTol kDefault;

  constexpr double equalVector() const { return m_equalVector; }
  constexpr double equalPoint() const { return m_equalPoint; }
  void setEqualVector(double value) { m_equalVector = value; }
  void setEqualPoint(double value) { m_equalPoint = value; }

 private:
  double m_equalVector = kDefaultValue;
  double m_equalPoint = kDefaultValue;
};

inline constexpr OdGeTol OdGeTol::kDefault{};
