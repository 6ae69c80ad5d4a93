#include <ktgeo/boolean/BooleanDbPoly.h>

#include <ktgeo/platform/base/Owned.h>

namespace {

constexpr char kUnit[] = "GeoBooleanOper\\PolyBooleanOpr";

// Appends to `holes` a registered copy of every polyline of `source`. On failure the copies made so far
// stay in `holes` for its owner to release.
void CopyHoles(const KtArray<KtDbPLine*>& source, KtArray<KtDbPLine*>& holes) {
  for (const KtDbPLine* hole : source) {
    Owned<KtDbPLine> copy = MakeOwned<KtDbPLine>(kUnit, *hole);
    holes.Add(copy.get());
    static_cast<void>(copy.release());
  }
}

}  // namespace

BooleanDbPoly::BooleanDbPoly() = default;

BooleanDbPoly::BooleanDbPoly(const BooleanDbPoly& other) : outer(other.outer) {
  try {
    CopyHoles(other.holes, holes);
  } catch (...) {
    holes.DeleteAll();
    throw;
  }
}

BooleanDbPoly& BooleanDbPoly::operator=(const BooleanDbPoly& other) {
  if (this == &other) return *this;
  // Built aside first, so that a failing copy leaves this polygon as it was.
  BooleanDbPoly copy(other);
  outer = copy.outer;
  holes.Swap(copy.holes);
  return *this;
}

BooleanDbPoly::~BooleanDbPoly() {
  holes.DeleteAll();
}
