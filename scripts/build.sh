# What the scripts have in common. They source this from the project's root.

source scripts/packages.sh

# build PRESET TARGET...
build() {
  local preset=$1
  shift
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "$(build_folder "$preset")" --target "$@"
}

build_folder() {
  if [[ $1 == default ]]; then echo build; else echo "build-$1"; fi
}
