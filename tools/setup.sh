# Shared by tools/run and tools/test: installs the Debian packages the build needs.
# Nothing is downloaded when everything is present; a failed install names its package and stops.

ZUMBREL_PACKAGES=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  libbox2d-dev libsqlite3-dev libcurl4-openssl-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev libhiredis-dev redis-server libboost-dev zlib1g-dev libssl-dev
  clang libclang-rt-dev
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

# The score server address the game is set to use: 127.0.0.1:6088 unless a settings file says
# otherwise. Prints "HOST PORT".
zumbrel_score_server_address() {
  local settings="${1:-}"
  python3 - "$settings" <<'PY'
import json, sys
host, port = "127.0.0.1", 6088
path = sys.argv[1]
if path:
    try:
        with open(path) as f:
            s = json.load(f)
        host = s.get("scoreServerHost", host) if isinstance(s.get("scoreServerHost", host), str) else host
        port = s.get("scoreServerPort", port) if isinstance(s.get("scoreServerPort", port), int) else port
    except (OSError, ValueError):
        pass
print(host, port)
PY
}

# True when a score server answers the health check at HOST PORT within a second.
zumbrel_score_server_answers() {
  python3 - "$1" "$2" <<'PY'
import json, sys, urllib.request
try:
    with urllib.request.urlopen(f"http://{sys.argv[1]}:{sys.argv[2]}/api/health", timeout=1) as r:
        sys.exit(0 if json.load(r).get("status") == "ok" else 1)
except Exception:
    sys.exit(1)
PY
}

# Starts SERVER_BINARY in the background on the game's score server address unless a server
# already answers there; its SQLite file and access log go to DATA_DIR. Only a loopback address
# is served locally: for any other host the game talks to that host as configured.
zumbrel_start_score_server() {
  local binary="$1" data_dir="$2" settings="${3:-}"
  local host port
  read -r host port < <(zumbrel_score_server_address "$settings")
  if zumbrel_score_server_answers "$host" "$port"; then
    echo "Score server: one already answers on $host:$port."
    return 0
  fi
  case "$host" in
    127.*|localhost) ;;
    *) echo "Score server: $host:$port does not answer; not starting one for a remote host."; return 0 ;;
  esac
  mkdir -p "$data_dir"
  setsid "$binary" --bind "$host" --port "$port" \
    --db "$data_dir/zumbrel-scores.db" --access-log "$data_dir/zumbrel-server.log" \
    </dev/null >/dev/null 2>>"$data_dir/zumbrel-server.log" &
  echo $! > "$data_dir/zumbrel-server.pid"
  local i
  for i in $(seq 1 50); do
    if zumbrel_score_server_answers "$host" "$port"; then
      echo "Score server: started on $host:$port (pid $(cat "$data_dir/zumbrel-server.pid"), data in $data_dir)."
      return 0
    fi
    sleep 0.1
  done
  echo "warning: the score server did not start; see $data_dir/zumbrel-server.log" >&2
  return 1
}

# ZUMBREL_JOBS sets how many compile and test jobs run at once (default: every core).
zumbrel_jobs() {
  if [ -n "${ZUMBREL_JOBS:-}" ]; then echo "$ZUMBREL_JOBS"; else nproc 2>/dev/null || echo 2; fi
}
