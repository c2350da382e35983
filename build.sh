#!/usr/bin/env bash
# The entry points of the project:
#   ./build.sh run [game options]   install what is missing, build, start the game
#   ./build.sh test                 install what is missing, build with sanitizers, run every test,
#                                   then build with clang and run every test again
#   ./build.sh bench                build and run the benchmarks
#   ./build.sh fuzz [seconds]       build the fuzz targets and run each for that long (default 20)
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libsqlite3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev fonts-dejavu-core
  libglm-dev libbullet-dev python3 clang libclang-rt-14-dev libcpp-httplib-dev libssl-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev)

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

# Each fuzz target with its seeds from the project's own files; what it
# finds stays in build/fuzz/corpus, a crash in build/fuzz/crashes.
fuzz_seeds() {
  case "$1" in
    scene) ls scenes/*.json tests/fixtures/*/scenes/*.json ;;
    build_list) ls scenes/build.json tests/fixtures/*/scenes/build.json ;;
    template) ls scenes/templates/*.json ;;
    animator) ls assets/animators/*.json ;;
    material) ls assets/materials/*.json ;;
    sound_clip) ls assets/sounds/*.wav ;;
    store) ls fuzz/seeds/store/* ;;
    script) ls tests/app/scripts/*.txt tests/fixtures/*/scripts/*.txt ;;
  esac
}
run_fuzz() {
  local seconds="$1" failed=0
  cmake --preset fuzz
  cmake --build --preset fuzz
  mkdir -p build/fuzz/crashes
  for t in scene build_list template animator material sound_clip store script; do
    local corpus="build/fuzz/corpus/$t"
    mkdir -p "$corpus"
    if [ -z "$(ls -A "$corpus")" ]; then
      local n=0
      for f in $(fuzz_seeds "$t"); do cp "$f" "$corpus/seed$n-$(basename "$f")"; n=$((n + 1)); done
    fi
    echo "fuzzing $t for ${seconds}s"
    if ! "build/fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t-" "$corpus" \
        >"build/fuzz/$t.log" 2>&1; then
      tail -n 40 "build/fuzz/$t.log" >&2
      failed=1
    fi
    grep -E '^stat::number_of_executed_units' "build/fuzz/$t.log" || true
  done
  return $failed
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
    # The second compiler catches what the first accepts and the standard does not.
    cmake --preset clang
    cmake --build --preset clang
    ctest --preset clang
    run_fuzz 20
    ;;
  fuzz)
    install_missing
    run_fuzz "${1:-20}"
    ;;
  bench)
    install_missing
    cmake --preset release
    cmake --build --preset release
    for b in build/release/bench/bench_*; do "$b"; done
    ;;
  *)
    echo "usage: ./build.sh run [game options] | test | bench | fuzz [seconds]" >&2
    exit 2
    ;;
esac
