import os
from typing import Any, Dict, Union

import numpy
import numpy.typing

__version__: str
__all__: list[str]

Source = Union[str, os.PathLike[str], bytes, bytearray, memoryview, numpy.typing.NDArray[numpy.int16]]

class Track:
    @property
    def frames(self) -> Any: ...  # pandas.DataFrame, or dict[str, numpy.ndarray] without pandas
    @property
    def summary(self) -> Dict[str, Any]: ...
    def to_csv(self) -> bytes: ...

def track(
    source: Source, threshold: Union[str, int] = "80%", arithmetic: str = "hw", workers: int = 1
) -> Track: ...
def marked_copy(
    source: Source, threshold: Union[str, int] = "80%", arithmetic: str = "hw", workers: int = 1
) -> bytes: ...
def read(path: Union[str, os.PathLike[str]], raw: bool = False) -> numpy.typing.NDArray[numpy.int16]: ...
def tone(hz: Union[int, float]) -> bytes: ...
