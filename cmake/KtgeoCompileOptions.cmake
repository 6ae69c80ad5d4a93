# Options shared by every target of the project: strict warnings, reproducible floating point and,
# on request, the sanitizers.
add_library(ktgeo_options INTERFACE)
add_library(ktgeo::options ALIAS ktgeo_options)

target_compile_options(ktgeo_options INTERFACE
  -Wall -Wextra -Wpedantic -Wno-unused-parameter
  # Results must not change with the optimiser: no fused multiply-add, no fast math.
  -ffp-contract=off -fno-fast-math
  # g++ 12 reports false overlaps inside its own std::string concatenation at -O3.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)

if(KTGEO_WERROR)
  target_compile_options(ktgeo_options INTERFACE -Werror)
endif()

if(KTGEO_SANITIZE)
  target_compile_options(ktgeo_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(ktgeo_options INTERFACE -fsanitize=address,undefined)
endif()
