"""The programs under test (their paths come from the build, through ctest's
environment) and the corpus they and the module are compared on."""

from __future__ import annotations

import os
import pathlib
import subprocess

import pandas
import pytest

import recordings


def program(name: str) -> str:
    path = os.environ.get("VSA_" + name.upper())
    if not path:
        pytest.skip(f"VSA_{name.upper()} names no built {name}")
    return path


def run_program(name: str, args: list[str], cwd: os.PathLike | str) -> subprocess.CompletedProcess:
    """The program started through PATH, as installed programs are (so the
    analysers keep their log in `cwd`), with no keyboard."""
    path = program(name)
    env = dict(os.environ, PATH=os.path.dirname(path) + os.pathsep + os.environ["PATH"])
    return subprocess.run([name, *args], cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                          capture_output=True, check=False)


def read_summary(path: os.PathLike | str) -> pandas.DataFrame:
    """A summary table as pandas reads it, the text columns kept as text."""
    return pandas.read_csv(path, keep_default_na=False, dtype={"name": str, "notice": str})


@pytest.fixture(scope="session")
def corpus_dir(tmp_path_factory: pytest.TempPathFactory) -> pathlib.Path:
    folder = tmp_path_factory.mktemp("corpus")
    for name, data in recordings.corpus().items():
        (folder / name).write_bytes(data)
    return folder


@pytest.fixture(scope="session")
def corpus_names(corpus_dir: pathlib.Path) -> list[str]:
    return sorted(path.name for path in corpus_dir.iterdir())
