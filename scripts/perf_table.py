#!/usr/bin/env python3
"""Measures two release builds side by side and prints the performance table.

Called by scripts/perf_table.sh (see there for the options). OLD and NEW are build folders, each
holding `linkrun`, `linkrun_bench` and the `assets` folder as the build leaves them. Every
measurement is run once per round on OLD, then on NEW, so both see the same machine load; the
table gives min / median / max over the rounds. Standard library only.
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import tty

# The view the trace names when the main menu opens for a player past the tutorial.
MENU_OPEN = b'"event":"view","name":"MainMenuUIRoot","open":true'
BENCH_NAME = "BM_LevelPlayFrame_Gles3Offscreen/40"
ROW_GROUPS = ("draw", "frame", "start", "rss", "objects", "gl")

# Table rows: key, group, label. A group names the runs that feed its rows.
ROWS = [
    ("draw_bench", "draw", "draw calls per play frame, GL offscreen 540×960, chain 40 (bench)"),
    ("triangles_bench", "draw", "triangles per play frame, the same bench"),
    ("draw_report", "draw", "draw calls per frame, drawn bot run of {drawn} frames (report `draw_calls`)"),
    ("frame_ms", "frame", "whole headless frame, median, ms, {bot} bot run (report `frame_ms.median`)"),
    ("frames_per_s", "frame", "headless simulation speed, frames/s, {bot} bot run (frames / wall_seconds)"),
    ("allocs_after_warmup", "frame", "heap allocations after warm-up, {bot} bot run"),
    ("errors", "frame", "errors logged, {bot} bot run"),
    ("start_ms", "start", "start to main menu, headless, returning player, ms"),
    ("rss_mib", "rss", "peak RSS of a run that stops at the main menu, MiB (wait4 ru_maxrss)"),
    ("rss_report_mib", "rss", "the same, report `peak_rss_mib`"),
    ("live_objects", "objects", "live objects at the main menu (report `live_objects`)"),
    ("gl_bench_ms", "gl", "GL frame, llvmpipe, 540×960, chain 40, ms (bench wall time per frame)"),
    ("gl_report_ms", "gl", "GL frame, drawn bot run of {drawn} frames, median, ms (report `gl_frame_ms.median`)"),
]


def say(text):
    print(text, file=sys.stderr, flush=True)


def loadavg():
    try:
        with open("/proc/loadavg", encoding="ascii") as f:
            return f.read().strip()
    except OSError as e:
        return f"unreadable ({e})"


class Failure(Exception):
    """A run that gave no figure; the message says why."""


class Build:
    def __init__(self, label, folder, out):
        self.label = label
        self.folder = os.path.abspath(folder)
        self.out = os.path.join(out, label)
        os.makedirs(self.out, exist_ok=True)
        self.returning_dir = None  # a data folder that has played once
        self.menu_frame = None  # the frame the main menu opens in, from a start run
        self.quality = set()
        self.report_lacks = set()  # report keys this build does not write
        self.counter = 0

    def path(self, name):
        return os.path.join(self.folder, name)

    def check(self, need_bench):
        missing = [n for n in (["linkrun"] + (["linkrun_bench"] if need_bench else []))
                   if not os.access(self.path(n), os.X_OK)]
        if not os.path.isdir(self.path("assets")):
            missing.append("assets/")
        if missing:
            raise SystemExit(f"perf_table: {self.label} build {self.folder} lacks {', '.join(missing)}")

    def scratch(self, what):
        self.counter += 1
        return os.path.join(self.out, f"{self.counter:03d}_{what}")


def fresh_dir(path):
    shutil.rmtree(path, ignore_errors=True)
    return path


def note_quality(build, stderr_text):
    for name in re.findall(r"\bquality(Worst|Low|Medium|High)\b", stderr_text):
        build.quality.add(name)


def run_linkrun(build, args, log, timeout):
    """Runs linkrun to its end; returns (exit status, wall seconds, peak RSS MiB, stderr text)."""
    with open(log, "w+b") as err:
        t0 = time.monotonic()
        try:
            proc = subprocess.Popen([build.path("linkrun")] + args, cwd=build.folder,
                                    stdout=subprocess.DEVNULL, stderr=err)
        except OSError as e:
            raise Failure(f"cannot start linkrun: {e}") from e
        deadline = t0 + timeout
        while True:
            pid, status, usage = os.wait4(proc.pid, os.WNOHANG)
            if pid:
                break
            if time.monotonic() > deadline:
                proc.kill()
                os.wait4(proc.pid, 0)
                raise Failure(f"still running after {timeout:.0f} s, killed (log {log})")
            time.sleep(0.005)
        wall = time.monotonic() - t0
        err.seek(0)
        text = err.read().decode("utf-8", "replace")
    note_quality(build, text)
    return os.waitstatus_to_exitcode(status), wall, usage.ru_maxrss / 1024.0, text


def read_report(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise Failure(f"no report ({e.strerror})") from e
    except json.JSONDecodeError as e:
        raise Failure(f"report {path} is not JSON ({e})") from e


def report_value(build, report, key, sub=None):
    """A number from the report; None, remembered, when this build's report has no such key."""
    value = report.get(key)
    if value is not None and sub is not None:
        value = value.get(sub) if isinstance(value, dict) else None
    if value is None:
        build.report_lacks.add(key if sub is None else f"{key}.{sub}")
        return None
    return float(value)


def last_lines(text, n=3):
    lines = [l for l in text.strip().splitlines() if l.strip()]
    return " | ".join(lines[-n:]) if lines else "(no output)"


def require_exit(code, text, allowed=(0,)):
    if code not in allowed:
        raise Failure(f"exit status {code}: {last_lines(text)}")


# ---- the runs ----------------------------------------------------------------------------------

def prepare_returning(build, seed):
    """A data folder that has played once: a 30 s bot run on a fresh one."""
    folder = fresh_dir(os.path.join(build.out, "returning_player"))
    log = os.path.join(build.out, "returning_player.log")
    code, _, _, text = run_linkrun(build, ["--headless", "--autoplay", "--seed", str(seed), "--seconds", "30",
                                           "--data-dir", folder], log, 300)
    require_exit(code, text)
    build.returning_dir = folder


def returning_copy(build, name):
    if build.returning_dir is None:
        raise Failure("no returning-player data folder (its preparing run failed)")
    target = fresh_dir(build.scratch(name))
    shutil.copytree(build.returning_dir, target, ignore=shutil.ignore_patterns("linkrun.lock"))
    return target


def run_bench(build, args):
    """The project's level-play bench drawn on the offscreen GLES context at chain length 40."""
    out = build.scratch("bench.json")
    log = out + ".log"
    with open(log, "wb") as err:
        try:
            proc = subprocess.run([build.path("linkrun_bench"), f"--benchmark_filter=^{BENCH_NAME}($|/)",
                                   "--benchmark_format=json", f"--benchmark_out={out}"],
                                  cwd=build.folder, stdout=subprocess.DEVNULL, stderr=err, timeout=args.timeout)
        except subprocess.TimeoutExpired as e:
            raise Failure(f"bench still running after {args.timeout:.0f} s") from e
    if proc.returncode != 0:
        with open(log, encoding="utf-8", errors="replace") as f:
            raise Failure(f"bench exit status {proc.returncode}: {last_lines(f.read())}")
    data = read_report(out)
    runs = [b for b in data.get("benchmarks", [])
            if b.get("name", "") == BENCH_NAME or b.get("name", "").startswith(BENCH_NAME + "/")]
    if not runs:
        raise Failure(f"the bench printed no {BENCH_NAME}")
    b = runs[0]
    if b.get("error_occurred"):
        raise Failure(f"bench skipped: {b.get('error_message', '?')}")
    unit = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}.get(b.get("time_unit", "ns"), None)
    if unit is None or "draw_calls" not in b:
        raise Failure("bench output lacks its time unit or draw_calls counter")
    return {"draw_bench": float(b["draw_calls"]), "triangles_bench": float(b.get("triangles", 0.0)) or None,
            "gl_bench_ms": float(b["real_time"]) * unit,
            "gl_bench_cpu_ms": float(b["cpu_time"]) * unit}


def run_drawn(build, args):
    """A bot run drawn through the offscreen context (a screenshot run draws every frame)."""
    # A build whose report has neither figure is not drawn again for nothing.
    if {"draw_calls", "gl_frame_ms.median"} <= build.report_lacks:
        raise Failure("not in this build's report")
    data = returning_copy(build, "drawn_data")
    report = build.scratch("drawn_report.json")
    shot = build.scratch("drawn.png")
    frames = str(args.drawn_frames)
    code, wall, _, text = run_linkrun(build, ["--headless", "--autoplay", "--seed", str(args.seed),
                                              "--screenshot", shot, "--at-frame", frames, "--frames", frames,
                                              "--data-dir", data, "--report", report], report + ".log",
                                      args.timeout)
    require_exit(code, text)
    r = read_report(report)
    shutil.rmtree(data, ignore_errors=True)
    return {"draw_report": report_value(build, r, "draw_calls"),
            "gl_report_ms": report_value(build, r, "gl_frame_ms", "median"), "drawn_wall_s": wall}


def run_bot(build, args):
    """The 600 s bot run on a fresh data folder."""
    data = fresh_dir(build.scratch("bot_data"))
    report = build.scratch("bot_report.json")
    code, wall, rss, text = run_linkrun(build, ["--headless", "--autoplay", "--seed", str(args.seed),
                                                "--seconds", f"{args.bot_seconds:g}", "--data-dir", data,
                                                "--report", report], report + ".log", args.timeout)
    require_exit(code, text)
    r = read_report(report)
    shutil.rmtree(data, ignore_errors=True)
    wall_seconds = report_value(build, r, "wall_seconds")
    frames = report_value(build, r, "frames")
    if not wall_seconds or not frames:
        raise Failure("report without frames or wall_seconds")
    return {"frame_ms": report_value(build, r, "frame_ms", "median"), "frames_per_s": frames / wall_seconds,
            "allocs_after_warmup": report_value(build, r, "heap_allocations_after_warmup"),
            "errors": report_value(build, r, "errors"), "bot_frames": frames, "bot_process_wall_s": wall,
            "bot_levels_completed": r.get("levels_completed"), "bot_peak_rss_mib": rss}


def run_start(build, args):
    """Process start to the main menu's opening, seen on the trace through a pseudo-terminal.

    The trace is line-buffered on a terminal, so each line reaches us as it is written; the run is
    stopped (SIGTERM: it ends after the frame) once the menu has opened."""
    data = returning_copy(build, "start_data")
    master, slave = os.openpty()
    tty.setraw(slave)
    log = build.scratch("start.log")
    seen = b""
    found = None
    menu_frame = None
    try:
        with open(log, "w+b") as err:
            t0 = time.monotonic()
            try:
                proc = subprocess.Popen([build.path("linkrun"), "--headless", "--frames", "3600", "--data-dir", data,
                                         "--trace", os.ttyname(slave)], cwd=build.folder,
                                        stdout=subprocess.DEVNULL, stderr=err)
            except OSError as e:
                raise Failure(f"cannot start linkrun: {e}") from e
            deadline = t0 + min(args.timeout, 60.0)
            while found is None and time.monotonic() < deadline and proc.poll() is None:
                ready, _, _ = select.select([master], [], [], 0.05)
                if not ready:
                    continue
                seen += os.read(master, 1 << 16)
                at = seen.find(MENU_OPEN)
                if at >= 0:
                    found = time.monotonic() - t0
                    line_start = seen.rfind(b"\n", 0, at) + 1
                    m = re.match(rb'\{"frame":(\d+)', seen[line_start:])
                    menu_frame = int(m.group(1)) if m else None
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
            # Drained until the end, so the run's last trace lines never block it on a full terminal.
            drain_until = time.monotonic() + 30.0
            while proc.poll() is None and time.monotonic() < drain_until:
                ready, _, _ = select.select([master], [], [], 0.05)
                if ready:
                    os.read(master, 1 << 16)
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            err.seek(0)
            text = err.read().decode("utf-8", "replace")
    finally:
        os.close(master)
        os.close(slave)
    note_quality(build, text)
    shutil.rmtree(data, ignore_errors=True)
    if found is None:
        if proc.returncode not in (None, 0, 143):
            raise Failure(f"exit status {proc.returncode} before the menu opened: {last_lines(text)}")
        raise Failure("the trace never showed the main menu opening")
    if menu_frame is not None:
        build.menu_frame = menu_frame
    return {"start_ms": found * 1000.0, "menu_frame": menu_frame}


def find_menu_frame(build, args):
    """The frame the menu opens in, from a trace written to a file (for runs without the start row)."""
    data = returning_copy(build, "menu_probe_data")
    trace = build.scratch("menu_probe.jsonl")
    code, _, _, text = run_linkrun(build, ["--headless", "--frames", "1200", "--data-dir", data, "--trace", trace],
                                   trace + ".log", args.timeout)
    require_exit(code, text)
    shutil.rmtree(data, ignore_errors=True)
    with open(trace, "rb") as f:
        for line in f:
            if MENU_OPEN in line:
                build.menu_frame = int(json.loads(line)["frame"])
                return
    raise Failure("the trace of 1200 frames never showed the main menu opening")


def run_menu(build, args):
    """A returning player's run that stops in the frame after the main menu opened."""
    if build.menu_frame is None:
        find_menu_frame(build, args)
    data = returning_copy(build, "menu_data")
    report = build.scratch("menu_report.json")
    code, _, rss, text = run_linkrun(build, ["--headless", "--frames", str(build.menu_frame + 1), "--data-dir", data,
                                             "--report", report], report + ".log", args.timeout)
    require_exit(code, text)
    r = read_report(report)
    shutil.rmtree(data, ignore_errors=True)
    return {"rss_mib": rss, "rss_report_mib": report_value(build, r, "peak_rss_mib"),
            "live_objects": report_value(build, r, "live_objects"), "menu_run_frames": r.get("frames")}


# ---- the table ---------------------------------------------------------------------------------

def fmt(v):
    if v is None:
        return "—"
    a = abs(v)
    if a >= 1000:
        return f"{v:,.0f}"
    if a >= 100:
        return f"{v:.0f}"
    if a >= 10:
        return f"{v:.1f}"
    if a >= 1:
        return f"{v:.2f}"
    if a == 0:
        return "0"
    return f"{v:.3f}"


def cell(values, failures, runs, lacks):
    good = [v for v in values if v is not None]
    if not good:
        if lacks:
            return "not in this build's report"
        if failures:
            return f"failed ({failures} of {runs})"
        return "not run"
    text = f"{fmt(min(good))} / {fmt(statistics.median(good))} / {fmt(max(good))}"
    if failures:
        text += f" ({failures} of {runs} failed)"
    return text


def main():
    p = argparse.ArgumentParser(prog="perf_table.sh", description=__doc__.splitlines()[0])
    p.add_argument("old", help="the old build folder (linkrun, linkrun_bench, assets)")
    p.add_argument("new", help="the new build folder")
    p.add_argument("runs", nargs="?", type=int, default=5, help="rounds of runs (default 5)")
    p.add_argument("--rows", default=",".join(ROW_GROUPS),
                   help=f"which rows, comma-separated from {','.join(ROW_GROUPS)} (default all)")
    p.add_argument("--seed", type=int, default=1, help="seed of the bot runs (default 1)")
    p.add_argument("--bot-seconds", type=float, default=600.0, help="game seconds of the bot run (default 600)")
    p.add_argument("--drawn-frames", type=int, default=900,
                   help="frames of the drawn bot run (default 900; play starts near frame 220)")
    p.add_argument("--no-drawn-run", action="store_true", help="draw and gl rows from the bench alone")
    p.add_argument("--out", help="folder for the runs' data, reports and logs (default a new one in /tmp)")
    p.add_argument("--json", help="file for the raw figures (default OUT/perf_table.json)")
    p.add_argument("--timeout", type=float, default=900.0, help="seconds before a run is killed (default 900)")
    args = p.parse_args()

    groups = [g.strip() for g in args.rows.split(",") if g.strip()]
    unknown = [g for g in groups if g not in ROW_GROUPS]
    if unknown or not groups:
        p.error(f"--rows: unknown {', '.join(unknown) or '(none)'}; choose from {','.join(ROW_GROUPS)}")
    if args.runs < 1:
        p.error("the run count must be at least 1")
    out = os.path.abspath(args.out) if args.out else tempfile.mkdtemp(prefix="perf_table.")
    os.makedirs(out, exist_ok=True)
    json_path = args.json or os.path.join(out, "perf_table.json")

    builds = [Build("old", args.old, out), Build("new", args.new, out)]
    for b in builds:
        b.check(need_bench=any(g in groups for g in ("draw", "gl")))

    started = time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime())
    load_start = loadavg()
    say(f"perf_table: {started}, {os.cpu_count()} cores, load {load_start}; runs in {out}")

    # The measurements a round makes, each on OLD then on NEW.
    kinds = []
    if "draw" in groups or "gl" in groups:
        kinds.append(("bench", run_bench))
        if not args.no_drawn_run:
            kinds.append(("drawn", run_drawn))
    if "frame" in groups:
        kinds.append(("bot", run_bot))
    if "start" in groups:
        kinds.append(("start", run_start))
    if "rss" in groups or "objects" in groups:
        kinds.append(("menu", run_menu))

    raw = {b.label: {k: [] for k, _ in kinds} for b in builds}
    needs_returning = any(k in ("drawn", "start", "menu") for k, _ in kinds)
    prep_failed = {}
    if needs_returning:
        for b in builds:
            try:
                prepare_returning(b, args.seed)
            except Failure as e:
                prep_failed[b.label] = str(e)
                say(f"perf_table: {b.label}: preparing the returning player failed: {e}")

    for round_no in range(1, args.runs + 1):
        for kind, fn in kinds:
            for b in builds:
                entry = {"round": round_no, "load": loadavg().split()[0]}
                t0 = time.monotonic()
                try:
                    entry.update(fn(b, args))
                    entry["ok"] = True
                except Failure as e:
                    entry["ok"] = False
                    entry["why"] = str(e)
                    if str(e) != "not in this build's report":
                        say(f"perf_table: round {round_no}, {kind} run on {b.label} failed: {e}")
                entry["seconds"] = round(time.monotonic() - t0, 2)
                raw[b.label][kind].append(entry)
                say(f"perf_table: round {round_no}/{args.runs} {kind:5s} {b.label}: "
                    + ", ".join(f"{k}={fmt(v) if isinstance(v, float) else v}" for k, v in entry.items()
                                if k not in ("round",)))

    load_end = loadavg()
    finished = time.strftime("%Y-%m-%d %H:%M:%S UTC", time.gmtime())
    kind_of_row = {"draw_bench": "bench", "triangles_bench": "bench", "gl_bench_ms": "bench", "draw_report": "drawn", "gl_report_ms": "drawn",
                   "frame_ms": "bot", "frames_per_s": "bot", "allocs_after_warmup": "bot", "errors": "bot",
                   "start_ms": "start", "rss_mib": "menu", "rss_report_mib": "menu", "live_objects": "menu"}
    report_key_of_row = {"draw_report": "draw_calls", "gl_report_ms": "gl_frame_ms.median",
                         "rss_report_mib": "peak_rss_mib", "frame_ms": "frame_ms.median",
                         "live_objects": "live_objects", "allocs_after_warmup": "heap_allocations_after_warmup",
                         "errors": "errors"}

    lines = [f"Measured {started} to {finished}, {args.runs} interleaved rounds (old, then new), "
             f"{os.cpu_count()} cores; load average at start {load_start}, at end {load_end}.", "",
             "| what | old: min / median / max | new: min / median / max | new/old (medians) |",
             "|---|---|---|---|"]
    summary = {}
    for key, group, label in ROWS:
        if group not in groups:
            continue
        kind = kind_of_row[key]
        if kind not in raw["old"]:
            continue
        cells = []
        medians = []
        for b in builds:
            entries = raw[b.label][kind]
            values = [e.get(key) for e in entries if e.get("ok")]
            failures = sum(1 for e in entries if not e.get("ok") and e.get("why") != "not in this build's report")
            lacks = report_key_of_row.get(key) in b.report_lacks or any(
                e.get("why") == "not in this build's report" for e in entries)
            good = [v for v in values if v is not None]
            summary.setdefault(key, {})[b.label] = (
                {"min": min(good), "median": statistics.median(good), "max": max(good), "n": len(good)} if good
                else None)
            medians.append(statistics.median(good) if good else None)
            cells.append(cell(values, failures, len(entries), lacks))
        ratio = f"{medians[1] / medians[0]:.2f}" if medians[0] and medians[1] is not None else "—"
        label = label.format(bot=f"{args.bot_seconds:g} s", drawn=args.drawn_frames)
        lines.append(f"| {label} | {cells[0]} | {cells[1]} | {ratio} |")
    notes = []
    for b in builds:
        q = ", ".join(sorted(b.quality)) or "not logged"
        notes.append(f"{b.label}: {b.folder}, quality picked {q}"
                     + (f", menu opens in frame {b.menu_frame}" if b.menu_frame is not None else "")
                     + (f"; report lacks {', '.join(sorted(b.report_lacks))}" if b.report_lacks else "")
                     + (f"; returning player not prepared: {prep_failed[b.label]}" if b.label in prep_failed else ""))
    lines.append("")
    lines.extend(f"- {n}" for n in notes)
    failed = [f"round {e['round']}, {kind} run on {label}: {e['why']}" for label, kinds_run in raw.items()
              for kind, entries in kinds_run.items() for e in entries
              if not e.get("ok") and e.get("why") != "not in this build's report"]
    if failed:
        lines.append("")
        lines.append("Failed runs:")
        lines.extend(f"- {f}" for f in failed)
    table = "\n".join(lines)
    print(table)

    with open(json_path, "w", encoding="utf-8") as f:
        json.dump({"started": started, "finished": finished, "runs": args.runs, "rows": groups, "seed": args.seed,
                   "bot_seconds": args.bot_seconds, "drawn_frames": args.drawn_frames, "cores": os.cpu_count(),
                   "load_start": load_start, "load_end": load_end,
                   "builds": {b.label: {"folder": b.folder, "quality": sorted(b.quality), "menu_frame": b.menu_frame,
                                        "report_lacks": sorted(b.report_lacks)} for b in builds},
                   "summary": summary, "raw": raw, "table": table}, f, indent=2)
    say(f"perf_table: raw figures in {json_path}")
    any_failed = any(not e.get("ok") and e.get("why") != "not in this build's report"
                     for b in raw.values() for entries in b.values() for e in entries)
    return 1 if any_failed or prep_failed else 0


if __name__ == "__main__":
    sys.exit(main())
