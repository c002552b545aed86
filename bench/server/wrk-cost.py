#!/usr/bin/env python3
"""Runs wrk against one or more URLs at once and says what each part spent.

  wrk-cost.py [--part NAME=PID[,PID...][@CORES]]... [--wrk-cores LIST] [--threads N]
              [--connections N] [--duration D] [--header H] [--script LUA]
              URL [URL...]

One wrk per URL, all started together; the wrk cores, threads and
connections are split evenly between them, so that one URL gets all of
them and two URLs get half each. Prints one line of key=value words:
  rps        the requests a second of all wrks together
  p99        the largest 99th percentile of their latencies, in ms
  bad        non-2xx answers and socket errors, summed
  wrk_us     wrk's own CPU time per request, in microseconds
  wrk_cpu    wrk's CPU time over the wall time: the cores it kept busy
  wrk_others the cores that other programs took from wrk's cores meanwhile
  NAME_us    for each --part, the CPU time its processes spent per request
  NAME_cpu   the same as cores kept busy (CPU seconds per wall second)
  NAME_others  with @CORES: the cores that other programs (and the host,
             as steal time) took from those cores meanwhile
The CPU figures come from /proc/PID/stat (user + system time of every
thread) and from wrk's own resource usage, so they count only these
programs, whatever else runs on the same cores.
"""
import argparse
import os
import re
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return 0.0
    # Fields 14 and 15 of the line (utime, stime) are the 12th and 13th after ")".
    return (int(fields[11]) + int(fields[12])) / TICK


def taken_by_tasks():
    """CPU seconds each core has spent on tasks or lost to the host."""
    taken = {}
    with open("/proc/stat") as f:
        for line in f:
            if line.startswith("cpu") and line[3].isdigit():
                fields = line.split()
                user, nice, system, steal = (int(fields[i]) for i in (1, 2, 3, 8))
                taken[int(fields[0][3:])] = (user + nice + system + steal) / TICK
    return taken


def cores_of(spec):
    cores = []
    for part in spec.split(","):
        first, _, last = part.partition("-")
        cores.extend(range(int(first), int(last or first) + 1))
    return cores


def milliseconds(text):
    value = float(re.match(r"[\d.]+", text).group())
    unit = text[len(re.match(r"[\d.]+", text).group()):]
    return value * {"us": 1e-3, "ms": 1.0, "s": 1e3, "m": 6e4}[unit]


def split(items, n):
    """n nearly equal, non-empty runs of items, in order."""
    base, extra = divmod(len(items), n)
    runs, start = [], 0
    for i in range(n):
        size = base + (1 if i < extra else 0)
        runs.append(items[start:start + size])
        start += size
    return runs


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--part", action="append", default=[])
    parser.add_argument("--wrk-cores", default="12-14")
    parser.add_argument("--threads", type=int, default=3)
    parser.add_argument("--connections", type=int, default=64)
    parser.add_argument("--duration", default="5s")
    parser.add_argument("--header", action="append", default=[])
    parser.add_argument("--script", help="a wrk Lua script that makes the requests")
    parser.add_argument("urls", nargs="+")
    args = parser.parse_args()

    n = len(args.urls)
    cores = cores_of(args.wrk_cores)
    if len(cores) < n or args.threads < n:
        sys.exit("wrk-cost.py: fewer wrk cores or threads than URLs")
    parts, part_cores = {}, {}
    for spec in args.part:
        name, _, rest = spec.partition("=")
        pids, _, where = rest.partition("@")
        parts[name] = [int(p) for p in pids.split(",") if p]
        if where:
            part_cores[name] = cores_of(where)

    taken_before = taken_by_tasks()
    before = {name: sum(cpu_seconds(p) for p in pids) for name, pids in parts.items()}
    started = time.monotonic()
    wrks = []
    for url, core_run, threads in zip(args.urls, split(cores, n), split(list(range(args.threads)), n)):
        connections = max(len(threads), args.connections // n)
        command = ["taskset", "-c", ",".join(map(str, core_run)), "wrk", f"-t{len(threads)}",
                   f"-c{connections}", f"-d{args.duration}", "--latency"]
        for header in args.header:
            command += ["-H", header]
        if args.script:
            command += ["-s", args.script]
        wrks.append(subprocess.Popen(command + [url], stdout=subprocess.PIPE, text=True))
    outputs = []
    for wrk in wrks:
        out, _ = wrk.communicate()
        outputs.append(out)
    wall = time.monotonic() - started
    # wrk and taskset have been waited for: their times are in the children's usage.
    usage = os.times()
    wrk_cpu = usage.children_user + usage.children_system
    after = {name: sum(cpu_seconds(p) for p in pids) for name, pids in parts.items()}
    taken_after = taken_by_tasks()

    rps, p99, bad, requests = 0.0, 0.0, 0, 0
    for out in outputs:
        done = re.search(r"^\s+(\d+) requests in", out, re.M)
        requests += int(done.group(1)) if done else 0
        found = re.search(r"^Requests/sec:\s+([\d.]+)", out, re.M)
        if not found:
            sys.exit("wrk-cost.py: wrk gave no rate:\n" + out)
        rps += float(found.group(1))
        latency = re.search(r"^\s+99%\s+(\S+)", out, re.M)
        if latency:
            p99 = max(p99, milliseconds(latency.group(1)))
        for pattern in (r"Non-2xx or 3xx responses:\s+(\d+)", r"Socket errors:.*"):
            for match in re.finditer(pattern, out):
                bad += (int(match.group(1)) if match.groups() else
                        sum(int(x) for x in re.findall(r"\d+", match.group(0))))
    requests = max(1, requests)
    words = [f"rps={rps:.0f}", f"p99={p99:.2f}", f"bad={bad}",
             f"wrk_us={1e6 * wrk_cpu / requests:.1f}", f"wrk_cpu={wrk_cpu / wall:.2f}"]
    wrk_taken = sum(taken_after[c] - taken_before[c] for c in cores)
    words.append(f"wrk_others={max(0.0, wrk_taken - wrk_cpu) / wall:.2f}")
    for name in parts:
        spent = after[name] - before[name]
        words += [f"{name}_us={1e6 * spent / requests:.1f}", f"{name}_cpu={spent / wall:.2f}"]
        if name in part_cores:
            taken = sum(taken_after[c] - taken_before[c] for c in part_cores[name])
            words.append(f"{name}_others={max(0.0, taken - spent) / wall:.2f}")
    print(" ".join(words))


if __name__ == "__main__":
    main()
