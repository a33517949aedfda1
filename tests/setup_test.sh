#!/usr/bin/env bash
# tools/setup against a fake package state: stub dpkg-query, apt-get, id and
# sudo on a PATH that holds nothing else, so that what the machine really has
# installed plays no part. Each case names the installed packages, the user,
# whether sudo and apt work, and what the script must do: skip what is there,
# install (only) what is missing, or fail with the list to install by hand.
# Usage: setup_test.sh SOURCEDIR WORKDIR
set -uo pipefail
src=$1 work=$2
rm -rf "$work" && mkdir -p "$work/bin"
fail() { echo "FAILED: $*"; exit 1; }
for tool in bash dirname sed cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

# The packages of the file, per set.
build=() tests=() lean=()
while read -r set package _ flag; do
  case $set in build) build+=("$package") ;; tests) tests+=("$package") ;; *) continue ;; esac
  [ "${flag:-}" = no-recommends ] && lean+=("$package")
done <"$src/tools/packages.txt"
[ ${#build[@]} -gt 3 ] && [ ${#tests[@]} -gt 3 ] && [ ${#lean[@]} -gt 0 ] || fail "tools/packages.txt lists too little"
b0=${build[0]} b1=${build[1]} t0=${tests[0]} l0=${lean[0]}

# stubs NAME...: a stub folder holding the stubs named. The stubs keep the
# package state in $STATE/installed (one name a line) and log each call of
# apt-get (with sudo in front when it came through sudo) in $STATE/apt.log.
stubs() {
  local dir=$work/stubs-$RANDOM$RANDOM
  mkdir -p "$dir"
  for name in "$@"; do
    case $name in
      dpkg-query) cat >"$dir/$name" <<'EOF'
#!/usr/bin/env bash
# dpkg-query -W -f=... PACKAGE
while read -r p; do [ "$p" = "${!#}" ] && { printf installed; exit 0; }; done <"$STATE/installed"
echo "dpkg-query: no packages found matching ${!#}" >&2
exit 1
EOF
      ;;
      apt-get) cat >"$dir/$name" <<'EOF'
#!/usr/bin/env bash
echo "${SUDO_LOG:-}apt-get $*" >>"$STATE/apt.log"
[ "$1" = update ] && exit 0
[ -n "${APT_FAILS:-}" ] && { echo "E: Unable to locate package" >&2; exit 100; }
for a in "$@"; do case $a in -*|install) ;; *) echo "$a" >>"$STATE/installed" ;; esac; done
EOF
      ;;
      id) printf '#!/usr/bin/env bash\necho "$STUB_UID"\n' >"$dir/$name" ;;
      sudo-ok) cat >"$dir/sudo" <<'EOF'
#!/usr/bin/env bash
[ "$1" = -n ] && shift
SUDO_LOG="sudo " exec "$@"
EOF
      ;;
      sudo-refuses) printf '#!/usr/bin/env bash\necho "sudo: a password is required" >&2\nexit 1\n' >"$dir/sudo" ;;
    esac
  done
  chmod +x "$dir"/* 2>/dev/null
  echo "$dir"
}

# run NAME UID STUBS INSTALLED ARGS...: tools/setup in a fresh state; sets
# rc, out (standard output and error) and log (the apt-get calls).
run() {
  local name=$1 uid=$2 stub_names=$3 installed=$4
  shift 4
  export STATE=$work/$name
  mkdir -p "$STATE"
  tr ' ' '\n' <<<"$installed" >"$STATE/installed"
  : >"$STATE/apt.log"
  local dir
  dir=$(stubs $stub_names)
  rc=0
  out=$(PATH="$dir:$work/bin" STUB_UID=$uid "$work/bin/bash" "$src/tools/setup" "$@" </dev/null 2>&1) || rc=$?
  log=$(cat "$STATE/apt.log")$'\n'
}
expect() { # CASE WHAT: fails with the case's output
  [ "$2" = 0 ] || { echo "-- output of case $1:"; echo "$out"; echo "-- apt-get calls:"; echo "$log"; fail "case $1: $3"; }
}
has() { [[ $1 == *"$2"* ]] && echo 0 || echo 1; }

all="${build[*]} ${tests[*]}"
dpkg_apt="dpkg-query apt-get id"

# Everything present: nothing installed, apt not called.
run present 0 "$dpkg_apt" "$all" --tests
expect present "$rc" "exit $rc"
expect present "$([ "$log" = $'\n' ] && echo 0)" "apt-get was called"
expect present "$(has "$out" "all $((${#build[@]} + ${#tests[@]})) packages are installed")" "no word that all are there"

# Build set only: a missing test package is not installed, two missing
# build packages are, by name, and nothing else.
run build-missing 0 "$dpkg_apt" "${build[*]:2} ${tests[*]:1}"
expect build-missing "$rc" "exit $rc"
expect build-missing "$(has "$log" "apt-get install -y -qq $b0 $b1"$'\n')" "the two missing build packages were not installed alone"
expect build-missing "$(has "$out" "installing: $b0 $b1")" "the packages to install were not named"
expect build-missing "$(has "$out" "installed $b0 $b1")" "the installed packages were not named"
expect build-missing "$([[ $log != *"$t0"* ]] && echo 0)" "a test package was installed without --tests"

# --tests: the missing test package too; a lean one without recommendations.
run tests-missing 0 "$dpkg_apt" "${build[*]:1} ${tests[*]:1}" --tests
expect tests-missing "$rc" "exit $rc"
expect tests-missing "$(has "$log" "apt-get install -y -qq $b0 $t0"$'\n')" "the missing packages were not installed"
lean_installed=$(sed "s/ $l0\b//" <<<" $all")
run lean-missing 0 "$dpkg_apt" "$lean_installed" --tests
expect lean-missing "$(has "$log" "install -y -qq --no-install-recommends $l0")" "$l0 was not installed without recommendations"

# Not root: through sudo when it works; when it does not, or without sudo,
# apt is not called and the missing packages are listed.
run sudo 1000 "$dpkg_apt sudo-ok" "${build[*]:1}"
expect sudo "$rc" "exit $rc"
expect sudo "$(has "$log" "sudo apt-get install -y -qq $b0")" "not installed through sudo"
for c in "sudo-refuses:$dpkg_apt sudo-refuses" "no-sudo:$dpkg_apt" "no-apt:dpkg-query id" "no-dpkg:apt-get id"; do
  name=${c%%:*}
  run "$name" 1000 "${c#*:}" "${build[*]:2}"
  expect "$name" "$([ "$rc" = 1 ] && echo 0)" "exit $rc, not 1"
  expect "$name" "$(has "$out" "install these Debian packages by hand")" "no word to install by hand"
  expect "$name" "$([[ $out == *" $b0 $b1"* || $out == *" ${build[*]}"* ]] && echo 0)" "the packages are not listed"
  expect "$name" "$([[ $log != *install* ]] && echo 0)" "apt-get install was called"
done
# apt-get fails as root: listed as well.
APT_FAILS=1 run apt-fails 0 "$dpkg_apt" "${build[*]:2}"
expect apt-fails "$([ "$rc" = 1 ] && echo 0)" "exit $rc, not 1"
expect apt-fails "$(has "$out" "  $b0 $b1")" "the packages are not listed"

# --list names the packages of the sets asked for.
run list 0 "" "" --list --tests
expect list "$rc" "exit $rc"
expect list "$([ "$out" = "build: ${build[*]}"$'\n'"tests: ${tests[*]}" ] && echo 0)" "--list does not show the file's packages"
run bad-option 0 "" "" --test
expect bad-option "$([ "$rc" = 2 ] && echo 0)" "an unknown option exits $rc"
echo "tools/setup: every case as expected"
