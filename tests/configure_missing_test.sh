#!/usr/bin/env bash
# CMake's configure on a machine that lacks a library names the Debian
# package to install (from tools/packages.txt). Each case hides one library
# from the configure (an empty pkg-config search path, or find_package
# turned off) and checks the package named in its error.
# Usage: configure_missing_test.sh SOURCEDIR WORKDIR
set -uo pipefail
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
failed=0
# case: what is hidden | the packages the error must name
while IFS='|' read -r hide packages; do
  dir=$work/case$((n = ${n:-0} + 1))
  env_args=() cmake_args=()
  case $hide in
    pkg-config-modules) env_args=(PKG_CONFIG_LIBDIR="$work/none" PKG_CONFIG_PATH=) ;;
    *) cmake_args=("-DCMAKE_DISABLE_FIND_PACKAGE_$hide=ON") ;;
  esac
  rc=0
  out=$(env "${env_args[@]}" cmake -S "$src" -B "$dir" -G Ninja "${cmake_args[@]}" 2>&1) || rc=$?
  # CMake folds its messages into lines of its own width.
  out=$(tr -s " \n" "  " <<<"$out")
  if [ "$rc" = 0 ] || [[ $out != *"Install the Debian package(s): $packages"* ]]; then
    echo "FAILED: with $hide hidden the configure ended with $rc and did not name $packages:"
    echo "$out" | tail -n 15
    failed=1
  fi
  rm -rf "$dir"
done <<'CASES'
pkg-config-modules|libcairo2-dev libpango1.0-dev libx11-dev
PkgConfig|pkg-config
GTest|libgtest-dev libgmock-dev
benchmark|libbenchmark-dev
CASES
[ "$failed" = 0 ] && echo "every missing library named its package"
exit "$failed"
