"""Calls on many threads at once give what one thread gives: the module
keeps no state between calls and computes with the interpreter's lock
released."""

from __future__ import annotations

import concurrent.futures
import threading
import time

import numpy

import vsa
import recordings


def corpus() -> list[bytes]:
    return [recordings.voice(1 + i % 5, 8.5 + i / 5, 100 + i).tobytes() for i in range(16)]


def results(data: bytes, arithmetic: str, workers: int) -> tuple:
    track = vsa.track(data, "80%", arithmetic, workers)
    return track.to_csv(), track.summary, vsa.marked_copy(data, "80%", arithmetic, workers)


def test_sixteen_threads_on_sixteen_files_give_what_one_thread_gives():
    files = corpus()
    for arithmetic in ("hw", "sw"):
        one_by_one = [results(data, arithmetic, 1) for data in files]
        for workers in (1, 2):
            with concurrent.futures.ThreadPoolExecutor(16) as pool:
                side_by_side = list(pool.map(lambda data: results(data, arithmetic, workers), files))
            assert side_by_side == one_by_one, (arithmetic, workers)


def test_tones_and_reads_on_many_threads(tmp_path):
    path = tmp_path / "ten.raw"
    path.write_bytes(recordings.voice(10, 9, 7).tobytes())
    steps = [2 + 97 * i for i in range(32)]
    with concurrent.futures.ThreadPoolExecutor(16) as pool:
        tones = list(pool.map(lambda step: vsa.tone(step / 2), steps))
        reads = list(pool.map(lambda _: vsa.read(path, raw=True), range(16)))
    assert tones == [vsa.tone(step / 2) for step in steps]
    assert all(numpy.array_equal(samples, reads[0]) for samples in reads)


def test_the_interpreter_runs_on_while_a_call_computes():
    long_recording = recordings.voice(120, 10, 8).tobytes()
    ticks = 0
    done = threading.Event()

    def analyse():
        vsa.track(long_recording)
        done.set()

    worker = threading.Thread(target=analyse)
    worker.start()
    while not done.is_set():
        ticks += 1
        time.sleep(0.001)
    worker.join()
    # Under a held lock the loop would get at most the interpreter's switch
    # interval now and then; released, it runs all along.
    assert ticks > 20
