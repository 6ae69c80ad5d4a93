/*
 * Pins down how failures are reported: the numbers and texts of the result codes, the exceptions
 * of the default handler, and the nesting of handler scopes. A raised error goes to the current
 * handler, which may throw or return, and a scope puts the previous handler back when it ends. The
 * last test fixes the default tolerance and its memory layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <ktgeo/platform/kit/OdArray.h>
#include <ktgeo/platform/kit/OdError.h>
#include <ktgeo/platform/kit/OdGeTol.h>
#include <ktgeo/platform/kit/OdResult.h>

namespace {

std::vector<std::string> g_messages;
// Returns instead of throwing, so the code after a raised error goes on running. A null message is
// replaced by the standard text of the code.
void recordMessage(OdResult code, const char* message) {
  g_messages.push_back(std::to_string(code) + ":" + (message != nullptr ? message : odResultText(code)));
}

TEST(KitError, ResultCodesKeepTheirNumbers) {
  const std::pair<OdResult, int> codes[] = {
      {eOk, 0},
      {eNotApplicable, 3},
      {eInvalidInput, 4},
      {eDegenerateInput, 5},
      {eOutOfMemory, 9},
      {eInvalidIndex, 28},
      {eSingularMatrix, 147},
      {eDirectionInPlane, 148},
      {eUnboundedCurve, 476},
  };
  for (const auto& [code, number] : codes) {
    EXPECT_EQ(static_cast<int>(code), number);
    EXPECT_STRNE(odResultText(code), "Unknown error");
  }
  EXPECT_STREQ(odResultText(static_cast<OdResult>(12345)), "Unknown error");
}

TEST(KitError, DefaultHandlerThrowsTheMatchingException) {
  try {
    odRaiseError(eInvalidIndex);
    // Reached when nothing was thrown; FAIL returns from the test, so the catch below cannot hide
    // it.
    FAIL() << "no exception";
  } catch (const OdError_InvalidIndex& error) {
    EXPECT_EQ(error.code(), eInvalidIndex);
    EXPECT_STREQ(error.what(), "Invalid index");
  }
  try {
    odRaiseError(eSingularMatrix, "the frame is flat");
    FAIL() << "no exception";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eSingularMatrix);
    EXPECT_EQ(error.description(), "the frame is flat");
  }
  try {
    odRaiseNotApplicable("OdGeCurve2d", "evalPoint", "Line2d");
    FAIL() << "no exception";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eNotApplicable);
    EXPECT_EQ(error.description(), "OdGeCurve2d method evalPoint for Ge type Line2d");
  }
}

TEST(KitError, HandlerScopesNestAndRestore) {
  g_messages.clear();
  {
    OdErrorHandlerScope outer(&recordMessage);
    odRaiseError(eDegenerateInput);
    {
      // While this scope lives the recorder is out of use, so eInvalidInput never appears in
      // g_messages.
      OdErrorHandlerScope inner(nullptr);  // the default again
      EXPECT_THROW(odRaiseError(eInvalidInput), OdError);
    }
    odRaiseError(eSingularMatrix, "flat");
    // A failure after which an operation cannot go on throws even when the handler returns.
    EXPECT_THROW(OdArray<int>().first(), OdError_InvalidIndex);
    // The handler is called first and records the code; the throw follows although the handler
    // returned.
    EXPECT_THROW(odThrowError(eOutOfMemory), OdError);
  }
  // The order matters too: the entry for eSingularMatrix proves that the outer handler came back
  // after the inner scope.
  EXPECT_EQ(g_messages, (std::vector<std::string>{"5:Degenerate input", "147:flat", "28:Invalid index",
                                                  "9:Out of memory"}));
  EXPECT_EQ(odErrorHandler(), &odDefaultErrorHandler);
  EXPECT_THROW(odRaiseError(eDegenerateInput), OdError);
}

TEST(KitError, DefaultToleranceIsShared) {
  static_assert(OdGeTol::kDefault.equalPoint() == 1e-10 && OdGeTol::kDefault.equalVector() == 1e-10);
  // Exactly two doubles, which the reads through a double pointer below depend on.
  static_assert(sizeof(OdGeTol) == 2 * sizeof(double));
  const OdGeTol tol(0.002, 5.0);
  EXPECT_EQ(tol.equalVector(), 0.002);
  EXPECT_EQ(tol.equalPoint(), 5.0);
  // Vector first in memory, then point.
  EXPECT_EQ(reinterpret_cast<const double*>(&tol)[0], 0.002);
  EXPECT_EQ(reinterpret_cast<const double*>(&tol)[1], 5.0);
}

}  // namespace
