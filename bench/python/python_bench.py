"""Timings of the Python module for bench/python/python_bench.sh; each
prints the best of several runs in seconds.

  python_bench.py per-file DIR RUNS       vsa.track and its frames, each file of DIR in turn
  python_bench.py one FILE WORKERS RUNS   vsa.track and its frames of FILE with `workers`
  python_bench.py pool DIR THREADS RUNS   the summaries of DIR's files on a pool of THREADS
"""

from __future__ import annotations

import concurrent.futures
import pathlib
import sys
import time

import vsa


def best(runs: int, work) -> float:
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return min(times)


def per_file(folder: str, runs: int) -> float:
    paths = sorted(pathlib.Path(folder).iterdir())
    return best(runs, lambda: [vsa.track(path).frames for path in paths]) / len(paths)


def one(path: str, workers: int, runs: int) -> float:
    return best(runs, lambda: vsa.track(path, workers=workers).frames)


def pool(folder: str, threads: int, runs: int) -> float:
    paths = sorted(pathlib.Path(folder).iterdir())
    with concurrent.futures.ThreadPoolExecutor(threads) as executor:
        return best(runs, lambda: list(executor.map(lambda path: vsa.track(path).summary, paths)))


if __name__ == "__main__":
    what, *args = sys.argv[1:]
    if what == "per-file":
        print(f"{per_file(args[0], int(args[1])):.6f}")
    elif what == "one":
        print(f"{one(args[0], int(args[1]), int(args[2])):.4f}")
    else:
        print(f"{pool(args[0], int(args[1]), int(args[2])):.4f}")
