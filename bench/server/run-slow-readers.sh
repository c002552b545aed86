#!/usr/bin/env bash
# Hostile clients: READERS (400) slow readers of the compressed 3^14
# development against a server limited by taskset to the four cores
# SERVER_CORES (8-11), with its default memory bound unless MAX_MEMORY (MiB)
# is given. While they hang on, a player asks for the jornada document over
# and over; the script reports the server's peak memory (VmHWM, VmRSS) and
# threads against the bound, the p50/p99 of the document requests against
# 50 ms, how many readers were served and how many told to come back (503),
# and the memory a few seconds after the readers close against idle.
#   bench/server/run-slow-readers.sh [SERVER_PROGRAM]
# HOLD (15) seconds the readers hang on; CLIENT_CORES (12-14) run the clients.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
server=${1:-$root/build/release/server/marcagoles-server}
server_cores=${SERVER_CORES:-8-11}
client_cores=${CLIENT_CORES:-12-14}
readers=${READERS:-400}
hold=${HOLD:-15}
for tool in python3 curl taskset; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is needed" >&2; exit 1; }
done
[ -x "$server" ] || { echo "$0: no server program at $server" >&2; exit 1; }

work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
"$root/sample/make-db.sh" "$work/store.db" "$server" >/dev/null
# The cache of compressed files off (FILE_CACHE MiB to set it): every reader
# then holds a stream being compressed, as readers of many coupons would.
options=(--file-cache "${FILE_CACHE:-0}")
[ -z "${MAX_MEMORY:-}" ] || options+=(--max-memory "$MAX_MEMORY")
${SERVER_ENV:+env $SERVER_ENV} taskset -c "$server_cores" "$server" serve --db "$work/store.db" --port 0 "${options[@]}" \
  >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do grep -q '^listening on' "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/server.out")
[ -n "$port" ] || { echo "$0: the server did not start" >&2; cat "$work/server.log" >&2; exit 1; }
bound_mib=${MAX_MEMORY:-512}

taskset -c "$client_cores" python3 - "$port" "$server_pid" "$readers" "$hold" "$bound_mib" <<'PY'
import base64, os, selectors, socket, sys, threading, time

port, pid, readers, hold, bound_mib = (int(v) for v in sys.argv[1:6])

def target(code, argument):
    ident = base64.b64encode(f"1700000000|{code}|{argument}".encode()).decode()
    return f"/default.aspx?a=1700000000&id={ident}"

rows = "-".join(["1X2"] * 14) + "-0***-*1**"
payload = base64.b64encode(("21#SM-0,75€#" + rows).encode()).decode()
columns = target("mgg", payload)
document = target("mgj", "21")

def status():
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    kb = lambda k: int(fields[k].split()[0])
    return kb("VmRSS"), kb("VmHWM"), int(fields["Threads"]), kb("RssAnon")

def get(sock_file, sock, path, accept=""):
    extra = f"Accept-Encoding: {accept}\r\n" if accept else ""
    sock.sendall(f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n{extra}\r\n".encode())
    head = b""
    while not head.endswith(b"\r\n\r\n"):
        c = sock_file.read(1)
        if not c:
            raise ConnectionError("closed")
        head += c
    lines = head.decode().split("\r\n")
    code = int(lines[0].split()[1])
    length = 0
    for line in lines[1:]:
        if line.lower().startswith("content-length:"):
            length = int(line.split(":")[1])
    body = sock_file.read(length) if length else b""
    return code, body

def documents(latencies, stop):
    # One player's connection, kept, asking again as soon as answered.
    sock = socket.create_connection(("127.0.0.1", port), timeout=10)
    f = sock.makefile("rb")
    while not stop.is_set():
        t = time.perf_counter()
        try:
            code, _ = get(f, sock, document)
        except ConnectionError:
            # The server ends a kept connection after many requests.
            sock.close()
            sock = socket.create_connection(("127.0.0.1", port), timeout=10)
            f = sock.makefile("rb")
            continue
        latencies.append((time.perf_counter() - t) * 1000)
        if code != 200:
            latencies.append(float("inf"))
    sock.close()

def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(len(values) * p / 100))]

# Idle: a server that has served someone: the documents, and eight whole
# compressed downloads at once, so that every loop and every compression
# thread has made its heap (glibc keeps one per thread, with its padding);
# the pool lets go of its scratch after a second idle.
def whole_download():
    c = socket.create_connection(("127.0.0.1", port), timeout=30)
    c.sendall(f"GET {columns} HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: zstd\r\nConnection: close\r\n\r\n".encode())
    while c.recv(1 << 16):
        pass
    c.close()
s = socket.create_connection(("127.0.0.1", port), timeout=10)
get(s.makefile("rb"), s, document)
s.close()
warm = [threading.Thread(target=whole_download) for _ in range(8)]
for w in warm: w.start()
for w in warm: w.join()
time.sleep(3)
idle_rss, _, idle_threads, idle_anon = status()

# Alone: the player's latency with no reader.
alone, stop = [], threading.Event()
t = threading.Thread(target=documents, args=(alone, stop)); t.start()
time.sleep(3); stop.set(); t.join()

# The readers: a receive buffer of 4 KiB, the head read, then 1 KiB every
# half second.
served = refused = failed = 0
socks = []
for i in range(readers):
    try:
        s = socket.socket()
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.settimeout(10)
        s.connect(("127.0.0.1", port))
        s.sendall(f"GET {columns} HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: zstd\r\n\r\n".encode())
        head = b""
        while not head.endswith(b"\r\n\r\n"):
            c = s.recv(1)
            if not c:
                raise ConnectionError("closed")
            head += c
        code = int(head.split()[1])
        if code == 200:
            served += 1
            s.setblocking(False)
            socks.append(s)
        else:
            refused += 1 if code == 503 else 0
            failed += 0 if code == 503 else 1
            s.close()
    except OSError:
        failed += 1

peak_rss = peak_threads = 0
during, stop = [], threading.Event()
t = threading.Thread(target=documents, args=(during, stop)); t.start()
end = time.time() + hold
while time.time() < end:
    for s in socks:
        try:
            s.recv(1024)
        except BlockingIOError:
            pass
        except OSError:
            pass
    rss, hwm, threads, _ = status()
    peak_rss, peak_threads = max(peak_rss, rss), max(peak_threads, threads)
    time.sleep(0.5)
stop.set(); t.join()
_, hwm, _, _ = status()
for s in socks:
    s.close()
time.sleep(5)
after_rss, _, after_threads, after_anon = status()

mib = lambda kb: kb / 1024
print(f"{readers} slow zstd readers of the 3^14 file: served {served}, told to come back (503) {refused}, failed {failed}")
print(f"idle      RSS {mib(idle_rss):7.1f} MiB (anonymous {mib(idle_anon):.1f}), threads {idle_threads}")
print(f"readers   peak RSS {mib(peak_rss):7.1f} MiB (VmHWM {mib(hwm):.1f}), peak threads {peak_threads}; bound {bound_mib} MiB: {'met' if mib(hwm) <= bound_mib and peak_threads <= idle_threads else 'NOT met'}")
print(f"documents alone        p50 {percentile(alone, 50):6.2f} ms  p99 {percentile(alone, 99):6.2f} ms  ({len(alone)} requests)")
p99 = percentile(during, 99)
print(f"documents with readers p50 {percentile(during, 50):6.2f} ms  p99 {p99:6.2f} ms  ({len(during)} requests); goal p99 < 50 ms: {'met' if p99 < 50 else 'NOT met'}")
back = after_rss / idle_rss
print(f"after     RSS {mib(after_rss):7.1f} MiB (anonymous {mib(after_anon):.1f}), threads {after_threads}: {back * 100 - 100:+.1f} % of idle; goal within 10 %: {'met' if abs(back - 1) <= 0.10 else 'NOT met'}")
PY
