"""Small recordings the tests make themselves: raw 16-bit samples at
11025 Hz with a tremor the analysis can find, of every length that matters."""

from __future__ import annotations

import struct

import numpy

RATE = 11025


def voice(seconds: float, tremor_hz: float, seed: int, rate: int = RATE) -> numpy.ndarray:
    """A voice-like signal: a few harmonics whose loudness trembles at
    tremor_hz, with some noise and a slow swell of the level."""
    rng = numpy.random.default_rng(seed)
    t = numpy.arange(int(seconds * rate)) / rate
    pitch = 110 + 20 * rng.random()
    tone = sum(numpy.sin(2 * numpy.pi * pitch * k * t) / k for k in (1, 2, 3))
    tremor = 1 + 0.3 * numpy.sin(2 * numpy.pi * tremor_hz * t + rng.random())
    swell = 0.6 + 0.4 * numpy.sin(2 * numpy.pi * t / max(seconds, 0.5))
    signal = 6000 * tone * tremor * swell + 300 * rng.standard_normal(t.size)
    return numpy.clip(signal, -32768, 32767).astype("<i2")


def wave_header(data_bytes: int, rate: int = RATE, channels: int = 1) -> bytes:
    """A 44-byte RIFF/WAVE PCM header for 16-bit samples."""
    block = 2 * channels
    return (b"RIFF" + struct.pack("<I", 36 + data_bytes) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, channels, rate, rate * block, block, 16) +
            b"data" + struct.pack("<I", data_bytes))


def corpus() -> dict[str, bytes]:
    """Name -> bytes: tiny, one frame, an odd length, 3 s, 10 s, a canonical
    WAV, a 44100 Hz stereo WAV (the track converts it), and silence."""
    three = voice(3, 9.6, 1).tobytes()
    stereo = numpy.repeat(voice(3, 9.6, 1, 44100), 2).tobytes()
    return {
        "tiny.raw": voice(0.05, 10, 2).tobytes(),
        "one_frame.raw": voice(32768 / 2 / RATE, 10.5, 3).tobytes(),
        "odd.raw": voice(4.2, 11, 4).tobytes() + b"\x7f",
        "three.raw": three,
        "ten.raw": voice(10, 9.1, 5).tobytes(),
        "canonical.wav": wave_header(len(three)) + three,
        "stereo.wav": wave_header(len(stereo), 44100, 2) + stereo,
        "silence.raw": bytes(40000),
    }
