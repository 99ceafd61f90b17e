# Installs the Debian packages that keda needs when they are missing.
# Sourced by ./run and ./test; pass the package names to ensure_packages.
ensure_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "keda needs these packages; please run:"
    echo "  sudo apt-get install ${missing[*]}"
    exit 1
  fi
}

KEDA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config libsqlite3-dev libncurses-dev libsodium-dev)
KEDA_TEST_PACKAGES=(libgtest-dev libbenchmark-dev tmux clang-format faketime gnumeric)
