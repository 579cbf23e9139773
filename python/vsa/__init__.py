"""Voice stress analysis from Python: the toolset's own analysis core.

Every function computes exactly what the programs compute, to the byte:

- ``read(path)`` gives a recording's samples (converted to 11025 Hz mono
  16-bit as zolvexprep does, or with ``raw=True`` its bytes as the
  analysers read them);
- ``track(source)`` analyses a recording frame by frame as zolvextrack does;
- ``marked_copy(source)`` gives the marked copy zolvex or zolvexsw writes
  (of the converted recording, as ``zolvextrack --marked`` writes it);
- ``tone(hz)`` gives the test file kalimbo writes for that frequency.

A source is a path (``str`` or ``os.PathLike``), the recording's ``bytes``,
or a one-dimensional ``numpy`` array of 16-bit samples at 11025 Hz. The
track takes a path or bytes as zolvextrack takes a FILE: a recording in
another format, or a WAVE file whose header is not 11025 Hz mono 16-bit,
is converted first; samples and the canonical WAVE file are read as they
are. The marked copy takes the source the same way, so its marker tones lie
on the frames the track marks.

The calls release the interpreter's lock while they compute and keep no
state between calls, so they may run on many threads at once. A call uses
one processor unless ``workers`` asks for more: a thread pool, a process
pool or Dask workers each get what they expect.
"""

from __future__ import annotations

import math
import numbers
import os
from typing import Any, Dict, Union

import numpy

from . import _vsa

__version__: str = _vsa.version
__all__ = ["Track", "marked_copy", "read", "tone", "track"]

Source = Union[str, "os.PathLike[str]", bytes, numpy.ndarray]

def _text_argument(name: str, value: object) -> str:
    # A threshold in tenths of a hertz may come as a number.
    if isinstance(value, numbers.Integral) and not isinstance(value, bool):
        return str(int(value))
    if not isinstance(value, str):
        raise TypeError(f"{name} must be a str, not {type(value).__name__}")
    return value


def _workers(value: object) -> int:
    if isinstance(value, bool) or not isinstance(value, numbers.Integral):
        raise TypeError(f"workers must be an int, not {type(value).__name__}")
    return int(value)


def _samples_buffer(samples: numpy.ndarray) -> memoryview:
    if samples.dtype.kind != "i" or samples.dtype.itemsize != 2:
        raise TypeError(f"samples must be a numpy array of int16, not {samples.dtype}")
    if samples.ndim != 1:
        raise TypeError(f"samples must be a one-dimensional array, not {samples.ndim}-dimensional")
    return memoryview(numpy.ascontiguousarray(samples, dtype="<i2"))


def _call(source: object, on_file: Any, on_bytes: Any, *settings: Any) -> Any:
    """Calls on_file with the source's path, or on_bytes with its bytes and
    whether they are samples, never converted."""
    if isinstance(source, (str, os.PathLike)):
        path = os.fspath(source)
        if not isinstance(path, str):
            raise TypeError("a path must be a str or a str os.PathLike; bytes are a recording's contents")
        return on_file(os.fsencode(path), *settings)
    if isinstance(source, (bytes, bytearray, memoryview)):
        return on_bytes(source, False, *settings)
    if isinstance(source, numpy.ndarray):
        return on_bytes(_samples_buffer(source), True, *settings)
    raise TypeError(
        "source must be a path, bytes or a numpy array of int16 samples, not " + type(source).__name__
    )


def _settings(threshold: object, arithmetic: object, workers: object) -> tuple:
    return (_text_argument("threshold", threshold), _text_argument("arithmetic", arithmetic), _workers(workers))


class Track:
    """One recording analysed frame by frame, as zolvextrack analyses it.

    ``frames`` is the per-frame table, ``summary`` the recording's row of the
    summary table, ``to_csv()`` the per-frame table as the tool writes it.
    """

    __slots__ = ("_core", "_frames", "_summary")

    def __init__(self, core: Any) -> None:
        self._core = core
        self._frames: Any = None
        self._summary: Any = None

    @property
    def frames(self) -> Any:
        """The per-frame table: a pandas DataFrame, or without pandas a dict
        of numpy arrays, with the columns of NAME.track.csv.

        ``frame`` (int), ``start_s`` and ``centre_s`` (float, seconds),
        ``tremor_index`` (int, before the level gate), ``tremor_hz`` (float),
        ``level`` (int), ``kept`` (bool: the level gate kept the frame) and
        ``marked`` (bool: the marked copy carries a marker tone there). The
        times and frequencies are the numbers the CSV shows.
        """
        if self._frames is None:
            columns = self._core.columns()
            try:
                import pandas
            except ImportError:
                self._frames = columns
            else:
                self._frames = pandas.DataFrame(columns, copy=False)  # the arrays are its own
        return self._frames

    @property
    def summary(self) -> Dict[str, Any]:
        """The recording's row of ``zolvextrack --summary``'s table as a dict:
        name, arithmetic, frames, kept, marked, threshold_hz, highest_hz,
        lowest_hz, average_hz, duration_s, notice. The name is the path as
        given, or "" for bytes and arrays; the notice says what the figures
        are to be read with (a conversion, a header read as samples, a
        recording longer than the analysis takes, silence), "" for nothing.
        """
        if self._summary is None:
            self._summary = self._core.summary()
        return dict(self._summary)

    def to_csv(self) -> bytes:
        """The per-frame table exactly as zolvextrack writes NAME.track.csv."""
        return self._core.csv()

    def __repr__(self) -> str:
        s = self.summary
        return f"<vsa.Track {s['name']!r}: {s['frames']} frames, {s['arithmetic']}>"


def track(source: Source, threshold: Union[str, int] = "80%", arithmetic: str = "hw", workers: int = 1) -> Track:
    """Analyse a recording frame by frame, as zolvextrack does.

    source      a path (str or os.PathLike) to a recording, or the
                recording's bytes: 11025 Hz mono 16-bit samples are read
                from the first byte, a recording in another format (FLAC,
                MP3, a 44100 Hz stereo WAV, ...) is converted first, as
                zolvextrack does; or a 1-D numpy array of int16 samples at
                11025 Hz, never converted.
    threshold   "1%" to "99%": that far between the recording's lowest and
                highest tremor frequency; or 80 to 120 (str or int): tenths
                of a hertz. Default "80%".
    arithmetic  "hw" computes as zolvex (x87 extended precision), "sw" as
                zolvexsw (software six-byte reals).
    workers     processors the call may use (default 1); more than the
                usable processors get those.

    Returns a Track: ``frames`` (DataFrame), ``summary`` (dict), ``to_csv()``.

    Raises FileNotFoundError, PermissionError, IsADirectoryError or another
    OSError for a file that cannot be read; ValueError for a bad threshold,
    arithmetic or workers, or a recording the conversion cannot decode;
    TypeError for a source of another type or an array that is not 1-D int16.
    """
    return Track(_call(source, _vsa.track_file, _vsa.track_bytes, *_settings(threshold, arithmetic, workers)))


def marked_copy(
    source: Source, threshold: Union[str, int] = "80%", arithmetic: str = "hw", workers: int = 1
) -> bytes:
    """The marked copy of a recording: the bytes zolvex ("hw") or zolvexsw
    ("sw") writes as NAME.vsa for the same samples and threshold, marker
    tones on the frames at or above the threshold. The source is taken as
    ``track`` takes it: a recording in another format is converted first and
    the copy is that of the converted recording, as ``zolvextrack --marked``
    writes it. Arguments and errors as ``track``.
    """
    return _call(source, _vsa.marked_copy_file, _vsa.marked_copy_bytes, *_settings(threshold, arithmetic, workers))


def read(path: Union[str, "os.PathLike[str]"], raw: bool = False) -> numpy.ndarray:
    """A recording's samples as a 1-D numpy array of int16 at 11025 Hz.

    By default the recording (WAV, FLAC, Ogg, MP3, ... any rate, any
    channels) is converted exactly as zolvexprep converts it, and its samples
    are returned without the header. With ``raw=True`` the file's bytes are
    returned as the analysers read them: little-endian 16-bit samples from
    the first byte, header included; an odd last byte becomes a last sample
    of that low byte and a zero high byte, as the analysers fill their first
    frame with zeros.

    Raises OSError (FileNotFoundError, PermissionError, IsADirectoryError,
    ...) for a file that cannot be read, ValueError for one the conversion
    cannot decode, TypeError for a path of another type.
    """
    if not isinstance(path, (str, os.PathLike)):
        raise TypeError("path must be a str or os.PathLike, not " + type(path).__name__)
    name = os.fspath(path)
    if not isinstance(name, str):
        raise TypeError("path must be a str or a str os.PathLike")
    return (_vsa.read_raw if raw else _vsa.read_converted)(os.fsencode(name))


def tone(hz: Union[int, float]) -> bytes:
    """The test file kalimbo writes for ``hz`` (1 to 5499 in half-hertz steps,
    e.g. 8, 8.5, 9): a 44-byte WAVE header, the lead-in and two seconds of
    the tone mixed with a weaker 10 Hz tone, as kalimbo's hz8_5.wav.

    Raises ValueError for a frequency outside 1 to 5499 or between the
    half-hertz steps, TypeError for a value that is not a number.
    """
    if isinstance(hz, bool) or not isinstance(hz, numbers.Real):
        raise TypeError(f"hz must be a number, not {type(hz).__name__}")
    steps = hz * 2
    if not math.isfinite(steps) or steps != int(steps) or not 2 <= steps <= 10998:
        raise ValueError(f"hz must lie between 1 and 5499 in half-hertz steps, not {hz}")
    return _vsa.tone(int(steps))
