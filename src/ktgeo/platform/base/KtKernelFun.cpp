#include <ktgeo/platform/base/KtKernelFun.h>

namespace KtKernel::Fun {

bool stringSplit2Vector(std::string_view text, std::string_view separator, std::vector<std::string>& pieces) {
  pieces.clear();
  if (text.empty()) return false;
  if (separator.empty()) {
    pieces.emplace_back(text);
    return true;
  }
  size_t start = 0;
  for (size_t found = text.find(separator); found != std::string_view::npos;
       found = text.find(separator, start)) {
    pieces.emplace_back(text.substr(start, found - start));
    start = found + separator.size();
  }
  pieces.emplace_back(text.substr(start));
  return true;
}

}  // namespace KtKernel::Fun
