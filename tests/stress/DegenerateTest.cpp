// Seeded degenerate input for the area analysis, the arc-keeping XY boolean, the polyline offset and the
// plane cut of meshes: integer
// grids, repeated points, zero-length edges, tangent and coincident arcs, empty operands and coordinates
// near 1e7. Every call must come back with a result, its failure value or an exception of the kit, within
// a time limit, leave no registered object behind, give only finite coordinates and put the process-wide
// tolerances back as it found them.
//
// By default each operation gets a few hundred inputs; KTGEO_DEGENERATE_COUNT sets the number (10000 for
// the full run) and KTGEO_DEGENERATE_SECONDS the limit on one call (20 by default).

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <support/MemoryRegistrations.h>

#include <ktgeo/area/AreaAnalyseOpr.h>
#include <ktgeo/boolean/BooleanDbPoly.h>
#include <ktgeo/boolean/CXYPlanePolyBooleanOpr.h>
#include <ktgeo/clipper/detail/CoincidentTol.h>
#include <ktgeo/core/border/CGeBorder.h>
#include <ktgeo/core/loop/CGeArea.h>
#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/mesh/CPolylineDivideTool.h>
#include <ktgeo/mesh/Ent3dData.h>
#include <ktgeo/platform/base/KtArray.h>
#include <ktgeo/platform/base/Owned.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGePlane.h>
#include <ktgeo/polyline/KtPolyOffset.h>
#include <ktgeo/solid/CSliceSolid_Plane.h>

namespace {

constexpr char kTestUnit[] = "DegenerateTest";

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  const long value = std::strtol(text, nullptr, 10);
  return value > 0 && value < 100000000 ? static_cast<int>(value) : fallback;
}

int CaseCount() {
  return EnvInt("KTGEO_DEGENERATE_COUNT", 300);
}

// The watchdog: the input of the call in progress is kept in a fixed buffer, so that the alarm handler
// can print it without allocating before it ends the process.
char g_currentCall[8192];

void OnTimeout(int) {
  static const char kHead[] = "\ndegenerate input: call did not finish in time:\n";
  [[maybe_unused]] ssize_t written = write(STDERR_FILENO, kHead, sizeof kHead - 1);
  written = write(STDERR_FILENO, g_currentCall, std::strlen(g_currentCall));
  written = write(STDERR_FILENO, "\n", 1);
  std::abort();
}

class Watchdog {
 public:
  explicit Watchdog(const std::string& input) {
    std::snprintf(g_currentCall, sizeof g_currentCall, "%s", input.c_str());
    std::signal(SIGALRM, OnTimeout);
    alarm(static_cast<unsigned>(EnvInt("KTGEO_DEGENERATE_SECONDS", 20)));
  }
  ~Watchdog() { alarm(0); }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
};

// Every process-wide value that an operation may change for a while.
struct ProcessWideValues {
  static ProcessWideValues Now() {
    return {CGeBorderTol::GetTol(),
            beam_CoincidentTol,
            CPolylineDivideTool::GetArcEveryMaxAngle(),
            CPolylineDivideTool::GetArcEveryMaxLength(),
            CPolylineDivideTool::GetArcMaxDivideNum(),
            CPolylineDivideTool::GetArcMinDivideNum()};
  }
  bool operator==(const ProcessWideValues&) const = default;

  double borderTol;
  double coincidentTol;
  double arcMaxAngle;
  double arcMaxLength;
  int arcMaxDivide;
  int arcMinDivide;
};

// For some inputs the host has set its own process-wide values, which every call must leave in place
// rather than put back the values from load time.
class HostSettings {
 public:
  explicit HostSettings(bool own)
      : m_borderTol(own ? 0.5 : CGeBorderTol::GetTol()), m_coincidentTol(own ? 0.004 : beam_CoincidentTol) {
    if (!own) return;
    CPolylineDivideTool::SetArcEveryMaxAngle(0.3);
    CPolylineDivideTool::SetArcEveryMaxLength(150.0);
    CPolylineDivideTool::SetArcMaxDivideNum(40);
    CPolylineDivideTool::SetArcMinDivideNum(2);
  }

 private:
  CPolylineDivideTool::SettingsScope m_divide;
  CGeBorderTol m_borderTol;
  ktgeo::detail::CoincidentTolScope m_coincidentTol;
};

// What the runs found: every input whose call misbehaved, with the reason.
class Findings {
 public:
  void Add(const std::string& reason, const std::string& input) {
    if (m_items.size() < 20) m_items.push_back(reason + "\n" + input);
    ++m_count;
  }
  int Count() const { return m_count; }
  std::string Report() const {
    std::string out;
    for (const std::string& item : m_items)
      out += item + "\n\n";
    return out;
  }

 private:
  std::vector<std::string> m_items;
  int m_count = 0;
};

// Runs one call under the watchdog and checks what it leaves behind. `call` frees its own outputs and
// answers false when an output holds a coordinate that is not finite.
void RunCall(const std::string& name, const std::string& input, Findings& findings,
             const std::function<bool()>& call) {
  const ProcessWideValues before = ProcessWideValues::Now();
  const std::string described = name + "\n" + input;
  support::MemoryBalance registrations;
  {
    Watchdog watchdog(described);
    try {
      if (!call()) findings.Add("a coordinate of the result is not finite", described);
    } catch (const OdError& error) {
      findings.Add(std::string("kit exception: ") + error.what(), described);
    } catch (const std::exception& error) {
      findings.Add(std::string("exception: ") + error.what(), described);
    } catch (...) {
      findings.Add("unknown exception", described);
    }
  }
  if (!registrations.Balanced()) findings.Add("registered objects left behind", described);
  // A changed value is only reported: the inputs after it then run under it, and the first report names
  // the call that changed it.
  if (!(ProcessWideValues::Now() == before)) findings.Add("process-wide values changed", described);
}

bool Finite(const OdGePoint3d& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool FinitePoly(const KtDbPLine& pl) {
  for (int i = 0; i < pl.numVerts(); ++i) {
    OdGePoint3d p;
    double bulge = 0.0;
    pl.getPointAt(i, p);
    pl.getBulgeAt(i, bulge);
    if (!Finite(p) || !std::isfinite(bulge)) return false;
  }
  return true;
}

bool FiniteAreas(const CGeAreaArray& areas) {
  for (int i = 0; i < areas.GetSize(); ++i) {
    const CGeArea& area = areas[i];
    for (int k = 0; k < area.GetBorderCount(); ++k) {
      const CGeBorder* border = area.GetBorderPtr(k);
      if (border == nullptr || !Finite(border->GetPointBegin()) || !Finite(border->GetPointEnd()) ||
          !std::isfinite(border->GetBulge()))
        return false;
    }
  }
  return true;
}

std::string Number(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

// The shapes of the input: grid points a hundred units apart, sometimes moved near 1e7, bulges that
// include half circles, tiny and huge ones.
class Generator {
 public:
  explicit Generator(unsigned seed) : m_rng(seed) {
    m_base = Pick(4) == 0 ? OdGePoint3d(1.0e7 + Pick(7), -1.0e7 + Pick(5), 0.0) : OdGePoint3d(0, 0, 0);
  }

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_rng); }

  OdGePoint3d GridPoint(int cells = 5) {
    return OdGePoint3d(m_base.x + 100.0 * Pick(cells), m_base.y + 100.0 * Pick(cells), 0.0);
  }

  double Bulge() {
    static const double kBulges[] = {0.0,  0.0,  0.0,   1.0, -1.0,   std::tan(std::numbers::pi / 8.0),
                                     -0.5, 1e-5, 1e-12, 8.0, -0.9999};
    return kBulges[Pick(static_cast<int>(std::size(kBulges)))];
  }

  double Distance() {
    static const double kDistances[] = {0.0, 100.0, -100.0, 50.0, -50.0, 1e-9, 0.05, 250.0, -1000.0, 1e6};
    return kDistances[Pick(static_cast<int>(std::size(kDistances)))];
  }

  // A vertex chain with repeated points, back-tracking and collinear runs among the grid points.
  std::vector<OdGePoint3d> Chain(int most) {
    const int count = Pick(most + 1);
    std::vector<OdGePoint3d> points;
    for (int i = 0; i < count; ++i) {
      if (!points.empty() && Pick(5) == 0)
        points.push_back(points.back());
      else if (points.size() > 1 && Pick(8) == 0)
        points.push_back(points[points.size() - 2]);
      else
        points.push_back(GridPoint());
    }
    return points;
  }

  KtDbPLine Polyline(int most, std::string& text) {
    KtDbPLine pl;
    const std::vector<OdGePoint3d> points = Chain(most);
    for (const OdGePoint3d& p : points)
      pl.addVertexAt(pl.numVerts(), p, Bulge());
    pl.setClosed(Pick(3) != 0);
    text += Describe(pl);
    return pl;
  }

  // Loose edges: chains, coincident and reversed copies, tangent arc pairs and zero-length edges.
  CGeBorderArray Borders(std::string& text) {
    CGeBorderArray borders;
    const int pieces = Pick(5);
    for (int piece = 0; piece < pieces; ++piece) {
      switch (Pick(5)) {
        case 0: {
          const std::vector<OdGePoint3d> points = Chain(8);
          for (std::size_t i = 0; i + 1 < points.size(); ++i)
            borders.Add(CGeBorder(points[i], points[i + 1], Bulge()));
          if (points.size() > 2) borders.Add(CGeBorder(points.back(), points.front(), Bulge()));
          break;
        }
        case 1:
          if (borders.GetSize() > 0) {
            CGeBorder copy = borders[Pick(borders.GetSize())];
            if (Pick(2) == 0) copy = CGeBorder(copy.GetPointEnd(), copy.GetPointBegin(), -copy.GetBulge());
            borders.Add(copy);
          }
          break;
        case 2: {
          // Two half circles that touch at one point, and the circle they touch from outside.
          const OdGePoint3d a = GridPoint(3);
          const OdGePoint3d b(a.x + 200.0, a.y, 0.0);
          const OdGePoint3d c(a.x + 400.0, a.y, 0.0);
          borders.Add(CGeBorder(a, b, 1.0));
          borders.Add(CGeBorder(b, a, 1.0));
          borders.Add(CGeBorder(b, c, Pick(2) ? 1.0 : -1.0));
          borders.Add(CGeBorder(c, b, 1.0));
          break;
        }
        case 3: {
          const OdGePoint3d p = GridPoint();
          borders.Add(CGeBorder(p, p, Bulge()));
          break;
        }
        default: {
          const OdGePoint3d p = GridPoint();
          borders.Add(CGeBorder(p, GridPoint(), Bulge()));
          break;
        }
      }
    }
    text += Describe(borders);
    return borders;
  }

  static std::string Describe(const KtDbPLine& pl) {
    std::string out = pl.isClosed() ? "closed polyline" : "open polyline";
    for (int i = 0; i < pl.numVerts(); ++i) {
      OdGePoint3d p;
      double bulge = 0.0;
      pl.getPointAt(i, p);
      pl.getBulgeAt(i, bulge);
      out += " (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(bulge) + ")";
    }
    return out + "\n";
  }

  static std::string Describe(const CGeBorderArray& borders) {
    std::string out = "edges";
    for (int i = 0; i < borders.GetSize(); ++i) {
      const CGeBorder& b = borders[i];
      out += " [(" + Number(b.GetPointBegin().x) + ", " + Number(b.GetPointBegin().y) + ") (" +
             Number(b.GetPointEnd().x) + ", " + Number(b.GetPointEnd().y) + ") " + Number(b.GetBulge()) + "]";
    }
    return out + "\n";
  }

  std::mt19937& Engine() { return m_rng; }
  const OdGePoint3d& Base() const { return m_base; }

 private:
  std::mt19937 m_rng;
  OdGePoint3d m_base;
};

// One seeded input: its generator, the text that describes it, and (for a quarter of the seeds) the
// host's own process-wide values for the length of the case.
class DegenerateCase {
 public:
  explicit DegenerateCase(unsigned seed)
      : gen(seed),
        input("seed " + std::to_string(seed) + "\n"),
        m_hostValues(gen.Pick(4) == 0),
        m_host(m_hostValues) {
    if (m_hostValues) input += "host tolerances\n";
  }

  Generator gen;
  std::string input;

 private:
  bool m_hostValues;
  HostSettings m_host;
};

void ExpectNoFindings(const Findings& findings, int calls, int succeeded) {
  std::printf("%d calls, %d succeeded, %d findings\n", calls, succeeded, findings.Count());
  EXPECT_EQ(findings.Count(), 0) << findings.Report();
}

TEST(Degenerate, AreaAnalysis) {
  Findings findings;
  const int count = CaseCount();
  int succeeded = 0;
  int calls = 0;
  for (int index = 0; index < count; ++index) {
    DegenerateCase start(1000u + static_cast<unsigned>(index));
    Generator& gen = start.gen;
    std::string& input = start.input;
    const CAreaAnalyseOpr opr = [&] {
      CAreaAnalyseOpr made;
      made.SetCorrectArea(gen.Pick(3) == 0);
      return made;
    }();
    if (gen.Pick(3) == 0) {
      KtDbPLine pl = gen.Polyline(10, input);
      const int mid = gen.Pick(2);
      RunCall("AnalyseAreas(polyline)", input, findings, [&] {
        CGeAreaArray out;
        succeeded += opr.AnalyseAreas(pl, out, mid) != 0;
        return FiniteAreas(out);
      });
      RunCall("AnalyseAreas_Large(polyline)", input, findings, [&] {
        CGeAreaArray out;
        succeeded += opr.AnalyseAreas_Large(pl, out, mid) != 0;
        return FiniteAreas(out);
      });
    } else {
      const CGeBorderArray borders = gen.Borders(input);
      const int mid = gen.Pick(2);
      RunCall("AnalyseAreas(edges)", input, findings, [&] {
        CGeAreaArray smallest, middle, largestSingle;
        succeeded += opr.AnalyseAreas(borders, smallest, middle, largestSingle, mid) != 0;
        return FiniteAreas(smallest) && FiniteAreas(middle) && FiniteAreas(largestSingle);
      });
      RunCall("AnalyseAreas_Large(edges)", input, findings, [&] {
        CGeAreaArray out;
        succeeded += opr.AnalyseAreas_Large(borders, out, mid) != 0;
        return FiniteAreas(out);
      });
    }
    calls += 2;
  }
  ExpectNoFindings(findings, calls, succeeded);
}

TEST(Degenerate, Offset) {
  Findings findings;
  const int count = CaseCount();
  int succeeded = 0;
  for (int index = 0; index < count; ++index) {
    DegenerateCase start(50000u + static_cast<unsigned>(index));
    Generator& gen = start.gen;
    std::string& input = start.input;
    const KtDbPLine source = gen.Polyline(9, input);
    const int segments = source.isClosed() ? source.numVerts() : std::max(source.numVerts() - 1, 0);
    // Mostly one distance a segment, sometimes one too many or too few.
    const int wanted = std::max(segments + (gen.Pick(10) == 0 ? gen.Pick(3) - 1 : 0), 0);
    OdArray<double> distances;
    const double common = gen.Distance();
    for (int i = 0; i < wanted; ++i)
      distances.append(gen.Pick(2) ? common : gen.Distance());
    input += "distances";
    for (double d : distances)
      input += " " + Number(d);
    RunCall("MovePoly", input, findings, [&] {
      KtDbPLine result;
      succeeded += KtPoly::MovePoly(source, distances, result) != 0;
      return FinitePoly(result);
    });
  }
  ExpectNoFindings(findings, count, succeeded);
}

// A prism over a degenerate profile (repeated and collinear grid points), or a loose set of faces on grid
// points that need not close, each face possibly with repeated indices.
Ent3dData DegenerateMesh(Generator& gen, std::string& text) {
  Ent3dData mesh;
  auto add = [&](const OdGePoint3d& p) {
    mesh.points.append(p);
    mesh.pointFlags.Add(true);
    return static_cast<long>(mesh.points.size()) - 1;
  };
  auto face = [&](const std::vector<long>& indices) {
    mesh.faceList.Add(static_cast<long>(indices.size()));
    for (long index : indices)
      mesh.faceList.Add(index);
  };
  if (gen.Pick(4) == 0) return mesh;
  if (gen.Pick(3) != 0) {
    std::vector<OdGePoint3d> profile = gen.Chain(7);
    const double height = 100.0 * gen.Pick(4);
    std::vector<long> bottom, top;
    for (const OdGePoint3d& p : profile)
      bottom.push_back(add(p));
    for (const OdGePoint3d& p : profile)
      top.push_back(add(OdGePoint3d(p.x, p.y, p.z + height)));
    const std::size_t n = profile.size();
    for (std::size_t i = 0; i < n; ++i)
      face({bottom[i], bottom[(i + 1) % n], top[(i + 1) % n], top[i]});
    if (n > 0) {
      face(std::vector<long>(bottom.rbegin(), bottom.rend()));
      face(top);
    }
  } else {
    const int points = 1 + gen.Pick(8);
    for (int i = 0; i < points; ++i) {
      OdGePoint3d p = gen.GridPoint(3);
      p.z = 100.0 * gen.Pick(3);
      add(p);
    }
    const int faces = gen.Pick(6);
    for (int f = 0; f < faces; ++f) {
      std::vector<long> indices(static_cast<std::size_t>(gen.Pick(6)));
      for (long& index : indices)
        index = gen.Pick(points);
      face(indices);
    }
  }
  if (gen.Pick(5) == 0) mesh.CreateEdgeVisArr();
  text += "mesh points";
  for (const OdGePoint3d& p : mesh.points)
    text += " (" + Number(p.x) + ", " + Number(p.y) + ", " + Number(p.z) + ")";
  text += "\nfaces";
  for (int i = 0; i < mesh.faceList.GetSize(); ++i)
    text += " " + std::to_string(mesh.faceList[i]);
  text += "\n";
  return mesh;
}

// Planes through grid levels, so that they often hold vertices, edges or whole faces, and oblique ones.
OdGePlane DegeneratePlane(Generator& gen, std::string& text) {
  static const OdGeVector3d kNormals[] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, -1),
                                          OdGeVector3d(1, 0, 0), OdGeVector3d(1, 1, 0),
                                          OdGeVector3d(1, 1, 1), OdGeVector3d(0, 1, 1e-9)};
  const OdGeVector3d normal = kNormals[gen.Pick(static_cast<int>(std::size(kNormals)))].normal();
  OdGePoint3d origin = gen.GridPoint(5);
  origin.z = 50.0 * gen.Pick(7);
  text += "plane (" + Number(origin.x) + ", " + Number(origin.y) + ", " + Number(origin.z) + ") normal (" +
          Number(normal.x) + ", " + Number(normal.y) + ", " + Number(normal.z) + ")\n";
  return OdGePlane(origin, normal);
}

TEST(Degenerate, PlaneSlice) {
  Findings findings;
  const int count = CaseCount();
  int succeeded = 0;
  for (int index = 0; index < count; ++index) {
    DegenerateCase start(90000u + static_cast<unsigned>(index));
    Generator& gen = start.gen;
    std::string& input = start.input;
    const Ent3dData mesh = DegenerateMesh(gen, input);
    const OdGePlane plane = DegeneratePlane(gen, input);
    const int keepBelow = gen.Pick(2);
    const int cap = gen.Pick(2);
    input += "keepBelow " + std::to_string(keepBelow) + " cap " + std::to_string(cap);
    RunCall("CSliceSolid_Plane::SliceSolidEnt", input, findings, [&] {
      KtArray<Ent3dData*> out;
      succeeded += CSliceSolid_Plane::SliceSolidEnt(mesh, plane, keepBelow, out, cap) ? 1 : 0;
      bool finite = true;
      for (Ent3dData* part : out) {
        if (part == nullptr) continue;
        for (const OdGePoint3d& p : part->points)
          finite = finite && Finite(p);
        DeleteRegistered(part, kTestUnit);
      }
      return finite;
    });
  }
  ExpectNoFindings(findings, count, succeeded);
}

// A polygon for the arc-keeping boolean: a closed chain of grid points with bulges, or a circle of two
// half arcs, with up to two holes of the same kind that need not lie inside it.
class DegeneratePolygon {
 public:
  DegeneratePolygon(Generator& gen, std::string& text) {
    Fill(gen, m_polygon.outer, text);
    const int holes = gen.Pick(4) == 0 ? 1 + gen.Pick(2) : 0;
    for (int i = 0; i < holes; ++i) {
      text += "hole: ";
      Owned<KtDbPLine> hole = MakeOwned<KtDbPLine>(kTestUnit);
      Fill(gen, *hole, text);
      m_polygon.holes.Add(hole.release());
    }
  }

  BooleanDbPoly& Get() { return m_polygon; }

 private:
  static void Fill(Generator& gen, KtDbPLine& pl, std::string& text) {
    if (gen.Pick(4) == 0) {
      const OdGePoint3d a = gen.GridPoint(3);
      const OdGePoint3d b(a.x + 100.0 * (1 + gen.Pick(2)), a.y, 0.0);
      const double bulge = gen.Pick(2) ? 1.0 : -1.0;
      pl.addVertexAt(0, a, bulge);
      pl.addVertexAt(1, b, bulge);
      pl.setClosed(true);
      text += Generator::Describe(pl);
      return;
    }
    pl = gen.Polyline(7, text);
    pl.setClosed(true);
  }

  BooleanDbPoly m_polygon;
};

bool FinitePolygons(const KtArray<BooleanDbPoly*>& polygons) {
  bool finite = true;
  for (const BooleanDbPoly* polygon : polygons) {
    finite = finite && FinitePoly(polygon->outer);
    for (const KtDbPLine* hole : polygon->holes)
      finite = finite && FinitePoly(*hole);
  }
  return finite;
}

TEST(Degenerate, ArcBoolean) {
  Findings findings;
  const int count = CaseCount();
  int succeeded = 0;
  for (int index = 0; index < count; ++index) {
    DegenerateCase start(130000u + static_cast<unsigned>(index));
    Generator& gen = start.gen;
    std::string& input = start.input;
    // The second operand is empty, the first one again (so every edge coincides), or polygons of its own.
    std::vector<std::unique_ptr<DegeneratePolygon>> owned;
    KtArray<BooleanDbPoly*> a, b;
    const int firstCount = gen.Pick(3);
    for (int i = 0; i < firstCount; ++i) {
      input += "a: ";
      owned.push_back(std::make_unique<DegeneratePolygon>(gen, input));
      a.Add(&owned.back()->Get());
    }
    const int secondKind = gen.Pick(4);
    if (secondKind == 0) {
      input += "b: a again\n";
      for (BooleanDbPoly* polygon : a)
        b.Add(polygon);
    } else {
      const int secondCount = secondKind == 1 ? 0 : 1 + gen.Pick(2);
      for (int i = 0; i < secondCount; ++i) {
        input += "b: ";
        owned.push_back(std::make_unique<DegeneratePolygon>(gen, input));
        b.Add(&owned.back()->Get());
      }
    }
    static const double kTolerances[] = {0.001, 1e-6, 0.1, 1.0};
    const double tol = kTolerances[gen.Pick(static_cast<int>(std::size(kTolerances)))];
    const auto op = static_cast<Zeph::BoolOperType>(gen.Pick(4));
    input += "op " + std::to_string(static_cast<int>(op)) + " tol " + Number(tol);
    RunCall("CXYPlanePolyBooleanOpr::BooleanOperFace", input, findings, [&] {
      KtArray<BooleanDbPoly*> out;
      succeeded += CXYPlanePolyBooleanOpr::BooleanOperFace(a, b, op, out, tol) ? 1 : 0;
      const bool finite = FinitePolygons(out);
      for (BooleanDbPoly* polygon : out)
        DeleteRegistered(polygon, kTestUnit);
      return finite;
    });
    if (index % 4 == 0) {
      KtArray<KtDbPLine*> outlines;
      for (BooleanDbPoly* polygon : a)
        outlines.Add(&polygon->outer);
      for (BooleanDbPoly* polygon : b)
        outlines.Add(&polygon->outer);
      RunCall("CXYPlanePolyBooleanOpr::UnitPolylineArr", input, findings, [&] {
        KtArray<KtDbPLine*> out;
        succeeded += CXYPlanePolyBooleanOpr::UnitPolylineArr(outlines, out, tol) ? 1 : 0;
        bool finite = true;
        for (KtDbPLine* pl : out) {
          finite = finite && FinitePoly(*pl);
          DeleteRegistered(pl, kTestUnit);
        }
        return finite;
      });
    }
  }
  ExpectNoFindings(findings, count + (count + 3) / 4, succeeded);
}

}  // namespace
