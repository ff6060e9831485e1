# Shared by tools/run and tools/test: installs the Debian packages the build needs.
# Nothing is downloaded when everything is present; a failed install names its package and stops.

ZUMBREL_PACKAGES=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

zumbrel_install_packages() {
  local missing=()
  local pkg
  for pkg in "${ZUMBREL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  echo "Installing missing packages: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "error: these packages are missing and I am not root: ${missing[*]}" >&2
      return 1
    fi
  fi
  $sudo apt-get update -q >/dev/null || { echo "error: apt-get update failed" >&2; return 1; }
  for pkg in "${missing[@]}"; do
    if ! DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$pkg" >/dev/null; then
      echo "error: could not install the package '$pkg'" >&2
      return 1
    fi
  done
}

# ZUMBREL_JOBS sets how many compile and test jobs run at once (default: every core).
zumbrel_jobs() {
  if [ -n "${ZUMBREL_JOBS:-}" ]; then echo "$ZUMBREL_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
