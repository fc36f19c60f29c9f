# Sourced by the scripts that build (test, package, fuzz, demo): the
# compiler cache and the stage lines of the test command.
#
# ccache (installed by scripts/setup.sh) keeps compiled objects across builds,
# build folders and checkouts: a build that compiles what an earlier one
# compiled takes its objects from the cache. The cache is CCACHE_DIR when set,
# else ~/.cache/kqdriver-ccache; paths below the checkout are hashed relative
# to it, so two checkouts share their objects.

if ! command -v ccache >/dev/null 2>&1; then
  echo "ccache not found (run scripts/setup.sh)" >&2
  exit 1
fi
export CCACHE_DIR="${CCACHE_DIR:-${HOME:-/root}/.cache/kqdriver-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(pwd -P)}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# CMake arguments that compile through the cache.
KQ_CCACHE_ARGS=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# kq_stage NAME: ends the running stage (its wall and CPU time are kept for
# kq_stage_times) and names the one that starts, with the time since the
# first stage began. CPU time is that of the finished child processes, the
# compilers and tests included: on a busy machine it shows what the stage
# would take alone.
KQ_STAGE_START=$SECONDS
KQ_STAGE_FIRST=$SECONDS
KQ_STAGE_CPU=0
KQ_STAGE_NAME=
KQ_STAGE_TIMES=()
kq_stage() {
  kq_stage_end
  KQ_STAGE_NAME=$1
  KQ_STAGE_START=$SECONDS
  kq_children_cpu
  KQ_STAGE_CPU=$KQ_CPU
  printf '\n==== %s (at %s)\n' "$1" "$(kq_clock $((SECONDS - KQ_STAGE_FIRST)))" >&2
}
kq_stage_end() {
  if [ -n "$KQ_STAGE_NAME" ]; then
    kq_children_cpu
    KQ_STAGE_TIMES+=("$(kq_clock $((SECONDS - KQ_STAGE_START)))  $(kq_clock $((KQ_CPU - KQ_STAGE_CPU)))  $KQ_STAGE_NAME")
  fi
  KQ_STAGE_NAME=
  return 0
}
# kq_stage_times: the wall and CPU time of each stage, and of the whole.
kq_stage_times() {
  kq_stage_end
  printf '\n==== stage times (wall, CPU)\n' >&2
  printf '  %s\n' "${KQ_STAGE_TIMES[@]}" >&2
  kq_children_cpu
  printf '  %s  %s  total\n' "$(kq_clock $((SECONDS - KQ_STAGE_FIRST)))" "$(kq_clock "$KQ_CPU")" >&2
  rm -f "$KQ_TIMES_FILE"
  KQ_TIMES_FILE=
}
# KQ_CPU: whole seconds of user and system time of this shell's finished
# child processes (`times` run in this shell, not in a subshell).
KQ_TIMES_FILE=
kq_children_cpu() {
  [ -n "$KQ_TIMES_FILE" ] || KQ_TIMES_FILE=$(mktemp /tmp/kq-times.XXXXXX)
  times >"$KQ_TIMES_FILE"
  KQ_CPU=$(awk 'NR == 2 {
    n = split($1 " " $2, t, /[ ms]+/); s = 0
    for (i = 1; i + 1 <= n; i += 2) s += t[i] * 60 + t[i + 1]
    printf "%d\n", s }' "$KQ_TIMES_FILE")
}
kq_clock() { printf '%dm%02ds' $(($1 / 60)) $(($1 % 60)); }

# kq_release_build DIR: the Release build without tests that the package is
# made of (installed below /usr, where pde-host looks for its plug-ins), in
# DIR, with the build's progress on standard error. The demo uses the same
# build, so after the package it has nothing left to compile.
kq_release_build() {
  cmake -S . -B "$1" -DKQ_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    "${KQ_CCACHE_ARGS[@]}" >/dev/null &&
    cmake --build "$1" -j"$(nproc)" >&2
}
