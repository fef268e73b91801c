#!/usr/bin/env python3
"""Kills the game outright at random moments while the bot plays, and checks what it saved.

Each round starts `linkrun --headless --autoplay` on one data folder, waits a random time, sends
SIGKILL, and then reads settings.db itself (Python's sqlite3, read-only) to check that:
  - the store opens and passes SQLite's quick_check (else: unreadable),
  - no copy of it was moved aside as settings.db.corrupt-* (else: reset),
  - no value that only grows (level, best score, counters, play time) went down or vanished
    (else: backwards),
  - every level the run told the analytics log it had won is stored as passed (else: levels lost),
  - the analytics log holds only whole JSON lines (else: torn lines).

Prints one summary line per figure and exits 1 when any of them is not zero.

    scripts/kill_harness.py --linkrun build/release/linkrun --kills 300
"""

import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# Values that never go down in play. Keys that start with a prefix in ONCE_SET are flags that stay
# set once they are.
GROWING = [
    "Level_CurrentLevel",
    "Level_BestScore",
    "TotalNumberOfGame",
    "NumberOfNormalGame",
    "NumberOfGame",
    "TotalGamePlayTime",
    "TotalReviveCount",
    "LoginDays",
]
ONCE_SET = ["FirstWin_Level", "SkinLock_"]


def read_store(db):
    """The store's rows as {key: value}, or raises on any fault.

    A kill in the middle of a save leaves a hot journal beside the file, which the next opening
    rolls back, as the game's own next start would. That takes write access, so the file and its
    journal are copied aside and the copy is read: the game's files are never touched here.
    """
    scratch = tempfile.mkdtemp(prefix="linkrun-kill-read-")
    try:
        copy = os.path.join(scratch, "settings.db")
        shutil.copyfile(db, copy)
        if os.path.exists(db + "-journal"):
            shutil.copyfile(db + "-journal", copy + "-journal")
        return read_rows(copy)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def read_rows(db):
    con = sqlite3.connect(db, timeout=5)
    try:
        verdict = con.execute("PRAGMA quick_check").fetchone()[0]
        if verdict != "ok":
            raise sqlite3.DatabaseError(f"quick_check: {verdict}")
        tables = con.execute("SELECT name FROM sqlite_master WHERE type='table' AND name='settings'").fetchall()
        if not tables:
            return {}
        return {k: v for k, v in con.execute("SELECT key, value FROM settings")}
    finally:
        con.close()


class AnalyticsReader:
    """Reads the lines the analytics log gained since the last call, across a rotation."""

    def __init__(self, data_dir):
        self.path = os.path.join(data_dir, "analytics.jsonl")
        self.inode = None
        self.offset = 0

    def mark(self):
        try:
            st = os.stat(self.path)
            self.inode, self.offset = st.st_ino, st.st_size
        except FileNotFoundError:
            self.inode, self.offset = None, 0

    def new_text(self):
        text = b""
        try:
            st = os.stat(self.path)
        except FileNotFoundError:
            return text
        if self.inode is not None and st.st_ino != self.inode:
            # Rotated during the round: the rest of the old file, then the whole new one.
            old = self.path + ".1"
            if os.path.exists(old) and os.stat(old).st_ino == self.inode:
                with open(old, "rb") as f:
                    f.seek(self.offset)
                    text += f.read()
            self.offset = 0
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            text += f.read()
        return text


def torn_lines(text):
    """Lines that are not whole JSON objects; a text that does not end in a newline counts one."""
    bad = 0
    if text and not text.endswith(b"\n"):
        bad += 1
    for line in text.split(b"\n"):
        if not line:
            continue
        try:
            if not isinstance(json.loads(line), dict):
                bad += 1
        except ValueError:
            bad += 1
    return bad


def won_levels(text):
    won = 0
    for line in text.split(b"\n"):
        try:
            event = json.loads(line)
        except ValueError:
            continue
        if isinstance(event, dict) and str(event.get("name", "")).startswith("Level_Win"):
            try:
                won = max(won, int(event.get("value", 0)))
            except ValueError:
                pass
    return won


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--linkrun", required=True, help="the game executable")
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1, help="seeds the kill moments and the bot's seeds")
    parser.add_argument("--data-dir", help="the data folder (default: a new temporary one, removed after)")
    parser.add_argument("--min-ms", type=int, default=30, help="shortest time before a kill")
    parser.add_argument("--max-ms", type=int, default=1500, help="longest time before a kill")
    parser.add_argument("--verbose", action="store_true", help="one line per kill")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    own_dir = args.data_dir is None
    data_dir = args.data_dir or tempfile.mkdtemp(prefix="linkrun-kill-")
    if not own_dir:
        shutil.rmtree(data_dir, ignore_errors=True)
    os.makedirs(data_dir, exist_ok=True)
    db = os.path.join(data_dir, "settings.db")
    analytics = AnalyticsReader(data_dir)

    figures = {"backwards": 0, "levels_lost": 0, "unreadable": 0, "reset": 0, "torn_lines": 0, "early_exits": 0}
    best = {}  # the highest value each growing key has shown
    once = set()
    level = 1
    started = time.monotonic()
    for kill in range(1, args.kills + 1):
        analytics.mark()
        cmd = [args.linkrun, "--headless", "--autoplay", "--seed", str(rng.randrange(1, 1 << 30)),
               "--seconds", "80000", "--data-dir", data_dir]
        game = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(args.min_ms, args.max_ms) / 1000.0)
        if game.poll() is not None:
            figures["early_exits"] += 1
            print(f"kill {kill}: the game had already ended (exit {game.returncode})", file=sys.stderr)
        else:
            game.send_signal(signal.SIGKILL)
        game.wait()

        notes = []
        text = analytics.new_text()
        torn = torn_lines(text)
        figures["torn_lines"] += torn
        if torn:
            notes.append(f"{torn} torn analytics lines")
        aside = [n for n in os.listdir(data_dir) if n.startswith("settings.db.corrupt-")]
        if aside:
            figures["reset"] += len(aside)
            notes.append(f"moved aside: {', '.join(aside)}")
            for name in aside:  # counted once; the next round starts from what is there
                os.remove(os.path.join(data_dir, name))
        try:
            rows = read_store(db) if os.path.exists(db) else {}
        except sqlite3.Error as e:
            figures["unreadable"] += 1
            notes.append(f"unreadable store: {e}")
            rows = None
        if rows is not None:
            for key in GROWING:
                if key in best and (key not in rows or not isinstance(rows[key], (int, float)) or rows[key] < best[key]):
                    figures["backwards"] += 1
                    notes.append(f"{key} went back from {best[key]} to {rows.get(key)}")
                if isinstance(rows.get(key), (int, float)):
                    best[key] = max(best.get(key, rows[key]), rows[key])
            for key in list(once):
                if rows.get(key) != 1:
                    figures["backwards"] += 1
                    notes.append(f"{key} was set and is gone")
                    once.discard(key)
            once.update(k for k, v in rows.items() if v == 1 and any(k.startswith(p) for p in ONCE_SET))
            level = rows.get("Level_CurrentLevel", 1)
            won = won_levels(text)
            if won and isinstance(level, int) and level < won + 1:
                figures["levels_lost"] += won + 1 - level
                notes.append(f"won level {won} but level {level} is stored")
        if args.verbose or notes:
            print(f"kill {kill}: level {level}" + ("; " + "; ".join(notes) if notes else ""))

    elapsed = time.monotonic() - started
    print(f"kills: {args.kills} in {elapsed:.0f} s, reaching level {level}")
    for name, value in figures.items():
        print(f"{name}: {value}")
    if own_dir:
        shutil.rmtree(data_dir, ignore_errors=True)
    failed = sum(figures.values())
    print(f"kill harness: {'FAILED' if failed else 'passed'}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
