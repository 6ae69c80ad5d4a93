#pragma once

#include <ktgeo/platform/frame/CString.h>

namespace KtPoly {

/// The timer group of the library-wide measurements ("全局统计"). Hidden from hosts, so that every loaded
/// copy of the library keeps its own.
extern const CString s_GlobalStatGroup;

}  // namespace KtPoly
