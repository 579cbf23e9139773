"""The module gives the programs' own bytes: the track tool's tables, the
analysers' marked copies and the generator's test files, on a fixed corpus
in both arithmetics."""

from __future__ import annotations

import pathlib
import sys

import numpy
import pandas
import pytest

import vsa
from conftest import read_summary, run_program

ANALYSERS = {"hw": "zolvex", "sw": "zolvexsw"}
SETTINGS = [(a, t) for a in ANALYSERS for t in ("80%", "35%", "100")]


@pytest.fixture(scope="session")
def tool_outputs(tmp_path_factory, corpus_dir, corpus_names):
    """For each setting, zolvextrack's tables and the analyser's copies of
    the whole corpus, made once."""
    made = {}

    def outputs(arithmetic: str, threshold: str) -> pathlib.Path:
        if (arithmetic, threshold) not in made:
            out = tmp_path_factory.mktemp(f"tools-{arithmetic}")
            (out / "tracks").mkdir()
            (out / "marked").mkdir()
            (out / "track-marked").mkdir()
            (out / "in").symlink_to(corpus_dir)
            track = run_program("zolvextrack", ["-a", arithmetic, "-t", threshold, "-o", str(out / "tracks"),
                                                "--marked", str(out / "track-marked"),
                                                "--summary", str(out / "summary.csv"), *corpus_names],
                                cwd=corpus_dir)
            assert track.returncode == 0, track.stderr
            marked = run_program(ANALYSERS[arithmetic], ["in/*", "marked", threshold], cwd=out)
            assert marked.returncode == 0, marked.stdout
            made[arithmetic, threshold] = out
        return made[arithmetic, threshold]

    return outputs


@pytest.mark.parametrize("arithmetic,threshold", SETTINGS)
def test_track_gives_the_track_tools_tables(tool_outputs, corpus_dir, corpus_names, monkeypatch,
                                            arithmetic, threshold):
    out = tool_outputs(arithmetic, threshold)
    monkeypatch.chdir(corpus_dir)
    tracks = [vsa.track(name, threshold, arithmetic) for name in corpus_names]
    for name, track in zip(corpus_names, tracks):
        assert track.to_csv() == (out / "tracks" / f"{name}.track.csv").read_bytes(), name
        frames = pandas.read_csv(out / "tracks" / f"{name}.track.csv").astype({"kept": bool, "marked": bool})
        pandas.testing.assert_frame_equal(track.frames, frames, check_exact=True)
    pandas.testing.assert_frame_equal(pandas.DataFrame([t.summary for t in tracks]),
                                      read_summary(out / "summary.csv"), check_exact=True)


@pytest.mark.parametrize("arithmetic,threshold", SETTINGS)
def test_marked_copy_is_the_track_tools_and_the_analysers(tool_outputs, corpus_dir, corpus_names, arithmetic,
                                                          threshold):
    """The track tool's copy always; the analyser's own where the recording
    is read as it is, not converted."""
    out = tool_outputs(arithmetic, threshold)
    notices = dict(zip(corpus_names, read_summary(out / "summary.csv")["notice"]))
    converted = 0
    for name in corpus_names:
        copy = vsa.marked_copy(corpus_dir / name, threshold, arithmetic)
        assert copy == (out / "track-marked" / (name.rsplit(".", 1)[0] + ".vsa")).read_bytes(), name
        if "converted" in notices[name]:
            converted += 1
        else:
            assert copy == (out / "marked" / (name.split(".")[0] + ".vsa")).read_bytes(), name
    assert 0 < converted < len(corpus_names)


def sources_of(path: pathlib.Path) -> dict:
    """The recording as every kind of source; as samples where its bytes are
    samples read as they are."""
    data = path.read_bytes()
    sources = {"str": str(path), "PathLike": path, "bytes": data, "bytearray": bytearray(data),
               "memoryview": memoryview(data)}
    if len(data) % 2 == 0 and not path.name.startswith("stereo"):
        samples = numpy.frombuffer(data, dtype="<i2")
        sources.update({"array": samples, "big-endian array": samples.astype(">i2"),
                        "strided array": numpy.repeat(samples, 2)[::2]})
    return sources


@pytest.mark.parametrize("name", ["odd.raw", "ten.raw", "canonical.wav", "stereo.wav"])
@pytest.mark.parametrize("arithmetic", ANALYSERS)
def test_every_kind_of_source_and_any_workers_give_the_same(corpus_dir, name, arithmetic):
    path = corpus_dir / name
    expected_csv = vsa.track(path, "80%", arithmetic).to_csv()
    expected_copy = vsa.marked_copy(path, "80%", arithmetic)
    for kind, source in sources_of(path).items():
        for workers in (1, 3, 64):
            assert vsa.track(source, "80%", arithmetic, workers).to_csv() == expected_csv, (kind, workers)
            assert vsa.marked_copy(source, "80%", arithmetic, workers) == expected_copy, (kind, workers)


def test_a_recording_in_memory_has_no_name_and_is_converted_as_a_file_is(corpus_dir):
    path = corpus_dir / "stereo.wav"
    from_file = vsa.track(path).summary
    assert vsa.track(path.read_bytes()).summary == dict(from_file, name="")
    assert from_file["notice"] == "converted from WAV, 44100 Hz, 2 channels"


def test_samples_are_never_converted(corpus_dir, tmp_path):
    """An array holding a WAVE file's bytes is read as the track tool's --raw
    reads the file: its header as samples, with the header's notice."""
    path = corpus_dir / "stereo.wav"
    result = run_program("zolvextrack", ["--raw", "-o", str(tmp_path), "--summary", str(tmp_path / "raw.csv"), "stereo.wav"],
                         cwd=corpus_dir)
    assert result.returncode == 0, result.stderr
    track = vsa.track(numpy.frombuffer(path.read_bytes(), dtype="<i2"))
    assert track.to_csv() == (tmp_path / "stereo.wav.track.csv").read_bytes()
    assert track.summary == dict(read_summary(tmp_path / "raw.csv").iloc[0].to_dict(), name="")
    assert track.summary["notice"].startswith("Note: header says 44100 Hz, 2 channels")


def test_tone_is_the_generators_file(tmp_path):
    # Both ends of the range, a half step, and the steps around a whole hertz.
    for start, end in ((1, 2), (10, 11), (137, 137), (5498, 5499)):
        out = tmp_path / f"tones-{start}"
        out.mkdir()
        assert run_program("kalimbo", [str(out), str(start), str(end)], cwd=tmp_path).returncode == 0
        for file in out.iterdir():
            hz = float(file.stem[2:].replace("_5", ".5"))
            assert vsa.tone(hz) == file.read_bytes(), file.name
            assert vsa.tone(int(hz) if hz.is_integer() else hz) == file.read_bytes()


def test_read_gives_the_bytes_the_analysers_read(corpus_dir):
    for name in ("odd.raw", "three.raw", "canonical.wav"):
        data = (corpus_dir / name).read_bytes()
        samples = vsa.read(corpus_dir / name, raw=True)
        assert samples.dtype == numpy.int16 and samples.ndim == 1
        padded = data + b"\0" * (len(data) % 2)
        assert samples.tobytes() == padded, name
    assert vsa.read(corpus_dir / "odd.raw", raw=True)[-1] == 0x7F


def test_read_converts_as_the_converter_does(corpus_dir, tmp_path):
    for name in ("canonical.wav", "stereo.wav"):
        result = run_program("zolvexprep", ["-o", str(tmp_path), str(corpus_dir / name)], cwd=tmp_path)
        assert result.returncode == 0, result.stderr
        converted = (tmp_path / name).read_bytes()
        assert vsa.read(corpus_dir / name).tobytes() == converted[44:], name
    # A canonical file passes sample for sample.
    assert vsa.read(corpus_dir / "canonical.wav").tobytes() == (corpus_dir / "three.raw").read_bytes()


def test_without_pandas_the_frames_are_a_dict_of_the_same_columns(corpus_dir, monkeypatch):
    path = corpus_dir / "ten.raw"
    table = vsa.track(path).frames
    monkeypatch.setitem(sys.modules, "pandas", None)  # import pandas now fails
    columns = vsa.track(path).frames
    assert isinstance(columns, dict) and list(columns) == list(table.columns)
    for name, column in columns.items():
        assert column.dtype == table[name].dtype and numpy.array_equal(column, table[name].to_numpy()), name
