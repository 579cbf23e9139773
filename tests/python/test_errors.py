"""Bad input raises the exception a Python user expects, in the programs'
words, and never ends or disturbs the interpreter."""

from __future__ import annotations

import os
import subprocess
import sys

import numpy
import pytest

import vsa

ANALYSING = {"track": vsa.track, "marked_copy": vsa.marked_copy}


@pytest.fixture
def files(tmp_path):
    (tmp_path / "take.raw").write_bytes(bytes(40000))
    os.mkfifo(tmp_path / "fifo")
    return tmp_path


FILE_CASES = [
    ("missing.raw", FileNotFoundError, "No such file or directory"),
    (".", IsADirectoryError, "Is a directory"),
    ("fifo", OSError, "Not a regular file"),
    ("take.raw/inside", NotADirectoryError, "Not a directory"),
]


@pytest.mark.parametrize("name,error,words", FILE_CASES)
@pytest.mark.parametrize("call", ["track", "marked_copy", "read", "read raw"])
def test_a_file_that_cannot_be_read(files, call, name, error, words):
    path = files / name
    functions = dict(ANALYSING, read=vsa.read, **{"read raw": lambda p: vsa.read(p, raw=True)})
    with pytest.raises(error, match=words) as raised:
        functions[call](path)
    if error is not OSError:
        assert raised.value.filename == str(path)


SETTING_CASES = [
    ({"threshold": "9x"}, ValueError, "threshold '9x' is not a number; give 1 to 99 followed by %"),
    ({"threshold": "100%"}, ValueError, "threshold '100%' is out of range"),
    ({"threshold": "0%"}, ValueError, "out of range"),
    ({"threshold": "79"}, ValueError, "threshold '79' is out of range"),
    ({"threshold": 121}, ValueError, "threshold '121' is out of range"),
    ({"threshold": ""}, ValueError, "is not a number"),
    ({"threshold": "-t"}, ValueError, "is not a number"),
    ({"threshold": 80.5}, TypeError, "threshold must be a str"),
    ({"arithmetic": "x87"}, ValueError, "arithmetic 'x87' is neither hw nor sw"),
    ({"arithmetic": None}, TypeError, "arithmetic must be a str"),
    ({"workers": 0}, ValueError, "workers must be at least 1"),
    ({"workers": -3}, ValueError, "workers must be at least 1"),
    ({"workers": 2.0}, TypeError, "workers must be an int"),
    ({"workers": True}, TypeError, "workers must be an int"),
]


@pytest.mark.parametrize("call", ANALYSING)
@pytest.mark.parametrize("settings,error,words", SETTING_CASES)
def test_bad_settings(files, call, settings, error, words):
    with pytest.raises(error, match=words):
        ANALYSING[call](files / "take.raw", **settings)


class BytesPath(os.PathLike):
    def __fspath__(self) -> bytes:
        return b"take.raw"


SOURCE_CASES = [
    (42, "source must be a path, bytes or a numpy array"),
    (None, "source must be a path, bytes or a numpy array"),
    (numpy.zeros(100, dtype=numpy.int32), "samples must be a numpy array of int16, not int32"),
    (numpy.zeros(100, dtype=numpy.uint16), "samples must be a numpy array of int16, not uint16"),
    (numpy.zeros(100, dtype=numpy.float64), "of int16, not float64"),
    (numpy.zeros((2, 50), dtype=numpy.int16), "one-dimensional array, not 2-dimensional"),
    (numpy.int16(3), "source must be a path"),
    (BytesPath(), "a path must be a str"),
]


@pytest.mark.parametrize("call", ANALYSING)
@pytest.mark.parametrize("source,words", SOURCE_CASES)
def test_a_source_of_the_wrong_type(call, source, words):
    with pytest.raises(TypeError, match=words):
        ANALYSING[call](source)


@pytest.mark.parametrize("hz,error", [
    (0.5, ValueError), (0, ValueError), (5499.5, ValueError), (5500, ValueError), (10.25, ValueError),
    (-8, ValueError), (float("nan"), ValueError), (float("inf"), ValueError),
    ("10", TypeError), (True, TypeError), (None, TypeError),
])
def test_a_tone_outside_the_generators_steps(hz, error):
    with pytest.raises(error):
        vsa.tone(hz)


def test_read_of_what_the_converter_cannot_decode(files):
    with pytest.raises(ValueError, match="take.raw: "):
        vsa.read(files / "take.raw")
    with pytest.raises(TypeError):
        vsa.read(b"take.raw")


def test_nothing_is_printed_and_the_interpreter_goes_on(files, capfd):
    for call in ANALYSING.values():
        for bad in ({"threshold": "9x"}, {"arithmetic": "?"}):
            with pytest.raises(ValueError):
                call(files / "take.raw", **bad)
        with pytest.raises(FileNotFoundError):
            call(files / "missing.raw")
    # Empty and one-byte sources are analysed as the analysers analyse them.
    assert vsa.marked_copy(b"") == b"" and vsa.marked_copy(b"\x01") == b"\x01"
    assert vsa.track(b"").summary["frames"] == 1
    assert capfd.readouterr() == ("", "")


UNREADABLE = """
import sys, vsa
for call in (vsa.track, vsa.marked_copy, vsa.read, lambda p: vsa.read(p, raw=True)):
    try:
        call(sys.argv[1])
    except PermissionError as error:
        assert error.filename == sys.argv[1], error
    else:
        sys.exit("no PermissionError")
"""


def test_a_file_without_read_permission(tmp_path_factory):
    """As a user the permission holds for: root reads any file."""
    folder = tmp_path_factory.getbasetemp().parent / f"vsa-locked-{os.getpid()}"
    folder.mkdir(mode=0o755)
    try:
        locked = folder / "locked.raw"
        locked.write_bytes(bytes(100))
        locked.chmod(0)
        user = {"user": 65534, "group": 65534, "extra_groups": []} if os.geteuid() == 0 else {}
        result = subprocess.run([sys.executable, "-c", UNREADABLE, str(locked)], capture_output=True,
                                text=True, check=False, **user)
        if "No module named 'vsa'" in result.stderr:
            pytest.skip("the user nobody cannot reach the built module from here")
        assert result.returncode == 0, result.stderr
    finally:
        (folder / "locked.raw").unlink()
        folder.rmdir()
