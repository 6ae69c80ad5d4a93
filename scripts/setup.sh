# Shared by the scripts: installs what the build needs on Debian, or says what to install elsewhere.
# Sourced, not run.

KTGEO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KTGEO_JOBS=${KTGEO_JOBS:-$(nproc 2>/dev/null || echo 4)}
KTGEO_PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev libjsoncpp-dev)

ktgeo_missing_packages() {
  local missing=() package
  for package in "${KTGEO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
  done
  echo "${missing[@]}"
}

ktgeo_ensure_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "Not a Debian system: install CMake 3.25+, Ninja, g++ 12+, clang-format, GoogleTest with GoogleMock," >&2
    echo "Google Benchmark and JsonCpp (development files) with your package manager, then rerun." >&2
    return 0
  fi
  local missing
  missing=$(ktgeo_missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing: $missing" >&2
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # shellcheck disable=SC2086
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing; } >&2; then
    echo "Could not install: $missing. Install them and rerun." >&2
    return 1
  fi
}

# ktgeo_build PRESET [TARGET...]: configures once and builds the named targets (all by default).
ktgeo_build() {
  local preset=$1
  shift
  cmake --preset "$preset" -S "$KTGEO_ROOT" >/dev/null
  if [ $# -eq 0 ]; then
    cmake --build --preset "$preset" -j "$KTGEO_JOBS"
  else
    cmake --build --preset "$preset" -j "$KTGEO_JOBS" --target "$@"
  fi
}
