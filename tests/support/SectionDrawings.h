#pragma once

#include <gtest/gtest.h>

#include <ktgeo/core/pline/KtDbPLine.h>
#include <ktgeo/section/CGeoTypeManage.h>

#include <section/RecogniseTestSupport.h>

namespace section_test {

/// Calls `check(drawn, start, reversed)` for every way of drawing `outline`: at each of the placements,
/// from each vertex, either way round. Failures are traced with the placement's name.
template <class Check>
void ForEachDrawing(const KtDbPLine& outline, Check check) {
  for (const Placement& placement : Placements()) {
    SCOPED_TRACE(placement.name);
    const KtDbPLine placed = Transformed(outline, placement.matrix);
    for (int start = 0; start < placed.numVerts(); ++start) {
      for (bool reversed : {false, true})
        check(Restarted(placed, start, reversed), start, reversed);
    }
  }
}

/// Expects that no recogniser takes `outline`, however it is drawn.
inline void ExpectRecognisedNowhere(const KtDbPLine& outline) {
  ForEachDrawing(outline, [](const KtDbPLine& drawn, int start, bool reversed) {
    CGeoTypeParam record;
    EXPECT_FALSE(CGeoTypeManage::GetGeoParam(record, drawn))
        << "start " << start << (reversed ? ", reversed" : "") << ": type " << record.type;
  });
}

}  // namespace section_test
