"""korventa.solve_many on a Dask cluster: millions of polynomials from files
(one a line, read as korventa-solve --batch reads them) or from an array (one
a row), cut into blocks that the cluster's workers solve, each block on every
core of its worker. The answers are those of korventa-solve --batch on the
same lines, in input order.

    import dask
    from distributed import Client
    import korventa.dask

    client = Client("scheduler-host:8786")    # or Client(LocalCluster())
    solved = korventa.dask.solve_file("polynomials.txt")
    roots, status = dask.compute(solved.roots, solved.status)

Every worker needs the korventa module installed (Debian: python3-korventa).
"""

import re

import dask
import dask.array
import numpy
from dask.bytes import read_bytes

import korventa

# Batch's fields: name, shape of one row, dtype.
_FIELDS = (
    ("roots", (10,), numpy.complex128),
    ("radii", (10,), numpy.float64),
    ("multiplicities", (10,), numpy.int8),
    ("counts", (10,), numpy.int8),
    ("line_counts", (), numpy.int8),
    ("status", (), numpy.int32),
    ("verified", (), numpy.bool_),
    ("mended", (), numpy.bool_),
    ("every_number", (), numpy.bool_),
    ("messages", (), object),
)
_EXACT = ("exact", (10,), object)

# A line ends at LF, CR or CR LF, as korventa-solve's batch reads it.
_LINE_END = re.compile(rb"\r\n|\r|\n")
_BYTE_ORDER_MARK = b"\xef\xbb\xbf"


class Solved:
    """The answers of many polynomials as Dask arrays, one row per polynomial
    in input order, with the fields of korventa.Batch (roots, radii,
    multiplicities, counts, line_counts, status, verified, mended,
    every_number, messages as an object array, and exact with exact forms).
    Nothing is solved until they are computed."""

    def __init__(self, blocks, sizes, exact_forms):
        fields = _FIELDS + ((_EXACT,) if exact_forms else ())
        self._names = [name for name, _, _ in fields]
        for name, row, dtype in fields:
            parts = [
                dask.array.from_delayed(dask.delayed(_field)(block, name), (size,) + row, dtype)
                for block, size in zip(blocks, sizes)
            ]
            if parts:
                column = dask.array.concatenate(parts)
            else:
                column = dask.array.from_array(numpy.empty((0,) + row, dtype))
            setattr(self, name, column)

    def compute(self, **kwargs):
        """All fields at once, each block solved once: a dict of numpy arrays."""
        values = dask.compute(*(getattr(self, name) for name in self._names), **kwargs)
        return dict(zip(self._names, values))


def _field(answers, name):
    return answers[name]


def _solve_block(polynomials, options):
    """One block's answers, as a dict of numpy arrays that pickles."""
    batch = korventa.solve_many(polynomials, **options)
    answers = {name: getattr(batch, name) for name, _, _ in _FIELDS if name != "messages"}
    messages = numpy.empty(len(batch.messages), dtype=object)
    messages[:] = batch.messages
    answers["messages"] = messages
    if options.get("exact_forms"):
        answers["exact"] = batch.exact
    return answers


def _block_lines(block, first):
    """The lines of one block of a file, without their line ends; the first
    block of a file loses a UTF-8 byte order mark."""
    if first and block.startswith(_BYTE_ORDER_MARK):
        block = block[len(_BYTE_ORDER_MARK):]
    lines = _LINE_END.split(block)
    if lines[-1] == b"":
        lines.pop()
    return lines


def _solve_lines(block, first, options):
    return _solve_block(_block_lines(block, first), options)


def solve_file(paths, blocksize="32MiB", **options):
    """Solves every line of the files (a path, a glob or a list; any file
    system Dask reads): each line a polynomial as korventa-solve --batch reads
    it. The files are cut at line ends into blocks of about `blocksize` bytes.
    `options` are solve_many's (verify, exact_forms, decimal_separator, jobs).
    Returns Solved."""
    _, files = read_bytes(paths, delimiter=b"\n", blocksize=blocksize, sample=False)
    blocks = [
        dask.delayed(_solve_lines)(block, index == 0, options)
        for blocks_of_file in files
        for index, block in enumerate(blocks_of_file)
    ]
    return Solved(blocks, [numpy.nan] * len(blocks), options.get("exact_forms", False))


def solve_array(coefficients, rows_per_block=100_000, **options):
    """Solves every row of a table of coefficients (n, k), highest power
    first, or every text of a list of n texts: a numpy or Dask array, or
    anything numpy.asarray takes. Blocks hold `rows_per_block` rows, or the
    Dask array's own row chunks when it has them. `options` are solve_many's.
    Returns Solved."""
    if not isinstance(coefficients, dask.array.Array):
        array = numpy.asarray(coefficients)
        chunks = (rows_per_block,) + array.shape[1:]
        coefficients = dask.array.from_array(array, chunks=chunks)
    if coefficients.ndim == 2:
        coefficients = coefficients.rechunk({1: -1})
    blocks = [
        dask.delayed(_solve_block)(block, options) for block in coefficients.to_delayed().ravel()
    ]
    return Solved(blocks, coefficients.chunks[0], options.get("exact_forms", False))
