# Shared by ./play and ./check: install the Debian packages that are missing, and
# configure + build a folder. Sourced, not run.

# ensure_packages PACKAGE...: apt-get update and install only when one is missing.
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# Everything the game and its tests build against.
GAME_PACKAGES=(cmake ninja-build g++ pkg-config libsdl2-dev libgtest-dev libbenchmark-dev
               libfreetype-dev fonts-misaki)

# build_folder FOLDER TARGET [CMAKE OPTIONS...]: configure, then build what changed
# (TARGET "all" for everything).
build_folder() {
  local folder=$1 target=$2
  shift 2
  cmake -S "$ROOT" -B "$folder" -G Ninja "$@"
  cmake --build "$folder" --target "$target" --parallel "$(nproc)"
}
