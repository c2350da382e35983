#!/usr/bin/env bash
# The entry points of the project:
#   ./build.sh run [game options]   install what is missing, build, start the game
#   ./build.sh test                 install what is missing, build with sanitizers, run every test
#   ./build.sh bench                build and run the benchmarks
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libglm-dev libbullet-dev python3)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

what="${1:-}"
[ $# -gt 0 ] && shift
case "$what" in
  run)
    install_missing
    cmake --preset release
    cmake --build --preset release --target rooster
    exec ./build/release/app/rooster "$@"
    ;;
  test)
    install_missing
    cmake --preset asan
    cmake --build --preset asan
    ctest --preset asan
    ;;
  bench)
    install_missing
    cmake --preset release
    cmake --build --preset release
    for b in build/release/bench/bench_*; do "$b"; done
    ;;
  *)
    echo "usage: ./build.sh run [game options] | test | bench" >&2
    exit 2
    ;;
esac
