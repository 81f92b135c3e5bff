#!/usr/bin/env bash
# Checks our test server with independent clients: the npm package rtmp-client for shared-object
# slots, ffmpeg for publish and play. Usage: check-independent.sh PATH-TO-tavrix-test-rtmp-server
# Exits 77 (skipped) when node, npm or ffmpeg is missing or the package cannot be installed;
# on CI, whose set-up installs the tools, a missing tool fails instead.
set -uo pipefail
server_bin="${1:?path to tavrix-test-rtmp-server}"
for tool in node npm ffmpeg; do
  command -v "$tool" >/dev/null && continue
  [ -n "${CI:-}" ] && { echo "no $tool"; exit 1; }
  echo "no $tool: skipped"; exit 77
done

work="$(mktemp -d)"
cleanup() { [ -n "${server_pid:-}" ] && kill "$server_pid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT

installed=""
for _ in 1 2; do
  (cd "$work" && npm init -y >/dev/null 2>&1 && timeout 120 npm install --no-audit --no-fund rtmp-client@^1 >/dev/null 2>&1) \
    && { installed=yes; break; }
  sleep 2
done
[ -n "$installed" ] || { echo "npm install rtmp-client failed: skipped"; exit 77; }

mkfifo "$work/stdin"
"$server_bin" 0 --watch-stdin < "$work/stdin" > "$work/server.out" &
server_pid=$!
exec 3> "$work/stdin" # keeps the server's input open while we run
for _ in $(seq 50); do grep -q listening "$work/server.out" && break; sleep 0.1; done
port="$(sed -n 's/^listening 127.0.0.1:\([0-9]*\)$/\1/p' "$work/server.out")"
[ -n "$port" ] || { echo "server did not start"; exit 1; }

cat > "$work/check.js" <<'JS'
// Two processes, as the package keeps one shared object per name: "watch" waits for the change
// and the removal that "write" makes.
const { NetConnection, SharedObject } = require('rtmp-client');
const [url, role] = process.argv.slice(2);
const fail = (why) => { console.error('FAIL', role, why); process.exit(1); };
setTimeout(() => fail('timed out'), 15000);
const nc = new NetConnection();
nc.onStatus = (info) => {
  if (info.code !== 'NetConnection.Connect.Success')
    return fail(info.code);
  const so = SharedObject.get('user_independent', true, nc);
  if (role === 'write') {
    setTimeout(() => so.setProperty('command', 'feed'), 500);
    setTimeout(() => so.setProperty('command', null), 800);
    setTimeout(() => process.exit(0), 1100);
    return;
  }
  let changed = false;
  so.onSync = (list) => {
    for (const e of list) {
      if (e.code === 'change' && e.name === 'command' && e.newValue === 'feed')
        changed = true;
      else if (changed && e.code === 'delete' && e.name === 'command') {
        console.log('OK slots');
        process.exit(0);
      }
    }
  };
};
nc.connect(url, 'independent');
JS
(cd "$work" && node check.js "rtmp://127.0.0.1:$port/live" watch) &
watcher=$!
(cd "$work" && node check.js "rtmp://127.0.0.1:$port/live" write) || { echo "rtmp-client writer failed"; exit 1; }
wait "$watcher" || { echo "rtmp-client check failed"; exit 1; }

ffmpeg -hide_banner -loglevel error -re -f lavfi -i testsrc=size=320x240:rate=15 -t 6 -c:v flv1 -f flv \
  "rtmp://127.0.0.1:$port/live/independent" &
publisher=$!
sleep 1.5
timeout 20 ffmpeg -hide_banner -loglevel error -i "rtmp://127.0.0.1:$port/live/independent" -t 2 -f null - \
  -progress "$work/progress" || { echo "ffmpeg play failed"; kill "$publisher" 2>/dev/null; exit 1; }
wait "$publisher" || { echo "ffmpeg publish failed"; exit 1; }
frames="$(sed -n 's/^frame=//p' "$work/progress" | tail -1)"
[ "${frames:-0}" -gt 0 ] || { echo "no frames played"; exit 1; }
echo "OK publish and play ($frames frames)"
