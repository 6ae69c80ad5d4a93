#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <ktgeo/platform/Export.h>

/// Narrow-text functions.
namespace KtKernel::Fun {

/// Replaces `pieces` by the parts of `text` between the occurrences of `separator`, in order; empty parts
/// are kept ("1,,2" gives "1", "", "2"). An empty separator gives the whole text as the one part. Answers
/// false, with `pieces` empty, for the empty text, else true.
KTGEO_API bool stringSplit2Vector(std::string_view text, std::string_view separator,
                                  std::vector<std::string>& pieces);

}  // namespace KtKernel::Fun
