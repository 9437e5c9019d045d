# The Debian 12 packages that the scripts need, and the function that installs those that are missing.

BUILD_PACKAGES=(
  g++-12 cmake ninja-build ccache mold pkg-config
  libfmt-dev libcli11-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-wayland fonts-vlgothic
  libsqlite3-dev libcurl4-openssl-dev libexpat1-dev nettle-dev
  libjpeg62-turbo-dev libpng-dev libzxing-dev libmspack-dev gcab
)

TEST_PACKAGES=(
  zint nginx-light python3-pyftpdlib libjpeg-turbo-progs
)

BENCH_PACKAGES=(
  python3-opencv lrzsz curl
)

CHECK_PACKAGES=(clang-format-16)

# scripts/tidy.sh, beside the build's packages.
TIDY_PACKAGES=(clang-tidy-16)

# The fuzz preset's compiler and its libFuzzer. The threads preset needs only the build's packages.
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev)

# The services that a package would start at every boot. The tests start their own servers, on loopback, so a service
# that we install stays off.
declare -A PACKAGE_SERVICES=([nginx-light]=nginx)

install_packages() {
  local package missing=() sudo=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  # At run level 1 the packages' scripts start no service.
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 SYSTEMD_OFFLINE=1 \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  for package in "${missing[@]}"; do
    local service=${PACKAGE_SERVICES[$package]:-}
    [[ -n $service ]] || continue
    if command -v systemctl >/dev/null; then "${sudo[@]}" env SYSTEMD_OFFLINE=1 systemctl --quiet disable "$service"; fi
    if command -v update-rc.d >/dev/null; then "${sudo[@]}" update-rc.d "$service" disable >/dev/null; fi
  done
}
