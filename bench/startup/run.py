#!/usr/bin/env python3
"""Start-up time and resident memory of the game, through bench_startup (StartupProbe.cpp).

Runs the probe several times in one render method and prints the median of each figure:
  window_ms             the window's first present (its cleared background)
  first_frame_ms        the first frame the game drew (the loading screen)
  title_shown_ms        the first frame of the title
  title_load_ms         how long the frame before it waited: what loading the title costs
  title_interactive_ms  the first frame at which the title's buttons take clicks
  title_rss_mb          resident memory two seconds into the interactive title
  play_peak_rss_mb      (--play) the highest resident memory through a played game
  *_pictures_mb, *_decoded_sounds_mb, *_streamed_sounds
                        beside each memory figure: the pictures the asset cache and the engine's
                        graphics hold, the sounds held decoded, the sounds read while they play
Times are from the moment the program is started (just before exec). The splashes before the
title run for a fixed time, so title figures are that time plus what loading costs.

  blit:  bench/startup/run.py --method blit build/bench/bench/startup/bench_startup
  GL:    xvfb-run -n 71 -s "-screen 0 1024x768x24" bench/startup/run.py --method gl build/bench/bench/startup/bench_startup
Add --play for the played game, --runs N (default 5), --detail to print the largest mappings of
the last run.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(probe, method, play, home):
    env = dict(os.environ)
    env["HOME"] = home
    env["XDG_DATA_HOME"] = os.path.join(home, "data")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    args = [probe]
    if play:
        args.append("--play")
    if method == "blit":
        env["SDL_VIDEODRIVER"] = "dummy"
        args.append("--window-hardware=false")
    elif "DISPLAY" not in env:
        sys.exit("GL needs an X display: run this script under xvfb-run")
    env["STARTUP_EXEC_NS"] = str(time.monotonic_ns())
    done = subprocess.run(args, env=env, capture_output=True, text=True, timeout=300)
    figures, detail = {}, []
    for line in done.stdout.splitlines():
        if line.startswith("  "):
            detail.append(line)
            continue
        parts = line.split()
        if len(parts) == 2:
            try:
                figures[parts[0]] = float(parts[1])
            except ValueError:
                pass
    if done.returncode != 0 or "title_interactive_ms" not in figures:
        sys.stderr.write(done.stdout + done.stderr)
        sys.exit(f"the probe failed (exit {done.returncode})")
    return figures, detail


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("probe")
    parser.add_argument("--method", choices=["blit", "gl"], default="blit")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--play", action="store_true")
    parser.add_argument("--detail", action="store_true")
    options = parser.parse_args()

    runs, detail = [], []
    for _ in range(options.runs):
        with tempfile.TemporaryDirectory(prefix="startup-home-") as home:
            figures, detail = run_once(os.path.abspath(options.probe), options.method, options.play, home)
            runs.append(figures)
    keys = [k for k in runs[0] if all(k in r for r in runs)]
    print(f"{options.method}, median of {len(runs)} runs (min .. max)")
    for key in keys:
        values = [r[key] for r in runs]
        print(f"  {key:24} {statistics.median(values):9.1f}   ({min(values):.1f} .. {max(values):.1f})")
    if options.detail:
        print("largest mappings, last run (resident MB):")
        print("\n".join(detail))


if __name__ == "__main__":
    main()
