"""The worked example of docs/python.md, run as written on a small corpus:
its plot is written, and the table gathered from the Dask cluster is
zolvextrack --summary's."""

from __future__ import annotations

import os
import pathlib
import re

import pandas

import recordings
import vsa
from conftest import read_summary, run_program

DOC = pathlib.Path(os.environ.get("VSA_SOURCE_DIR", pathlib.Path(__file__).parents[2])) / "docs" / "python.md"


def example_code() -> str:
    """The python blocks after each example marker, in order."""
    blocks = re.findall(r"<!-- example: python -->\s*```python\n(.*?)```", DOC.read_text(), re.S)
    assert len(blocks) == 2, "the example's two parts"
    return "\n".join(blocks)


def make_corpus(folder: pathlib.Path) -> None:
    for speaker, seed in (("anna", 10), ("bert", 20), ("carl", 30)):
        (folder / "corpus" / speaker).mkdir(parents=True)
        for take in range(2):
            samples = recordings.voice(3 + 2 * take, 8.8 + seed / 20 + take / 3, seed + take)
            data = recordings.wave_header(2 * samples.size) + samples.tobytes()
            (folder / "corpus" / speaker / f"take{take}.wav").write_bytes(data)


def test_the_worked_example(tmp_path, monkeypatch):
    make_corpus(tmp_path)
    (tmp_path / "tracks").mkdir()
    monkeypatch.chdir(tmp_path)
    space = {"__name__": "vsa_worked_example"}
    exec(compile(example_code(), str(DOC), "exec"), space)

    assert (tmp_path / "track.png").read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert set(space["by_speaker"].index) == {"anna", "bert", "carl"}
    result = run_program("zolvextrack", ["-t", "80%", "--keep-folders", "-o", "tracks", "--summary", "corpus.csv",
                                         *space["paths"]], cwd=tmp_path)
    assert result.returncode == 0, result.stderr
    expected = read_summary(tmp_path / "corpus.csv")
    pandas.testing.assert_frame_equal(space["table"], expected, check_exact=True)
    pandas.testing.assert_frame_equal(space["summary"], expected, check_exact=True)
    assert len(space["frames"]) == sum(len(vsa.track(p).frames) for p in space["paths"])
