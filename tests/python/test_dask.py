"""korventa.dask on a cluster of two workers (distributed.LocalCluster in
this process): a file's lines and an array's rows give the answers of
korventa-solve --batch on the same lines, in order, block by block."""

import numpy
import pytest
from distributed import Client, LocalCluster

import korventa.dask
from conftest import assert_row, run_batch


@pytest.fixture(scope="module")
def client():
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=False,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        yield client


def test_a_file_answers_as_the_batch(client, tmp_path, lines, expected):
    # CR LF and CR line ends, a byte order mark, bytes that are no UTF-8 and
    # no end after the last line: the batch reads them all alike.
    text = b"\xef\xbb\xbf" + b"\r\n".join(line.encode() for line in lines[:500]) + b"\r"
    text += b"\n".join(line.encode() for line in lines[500:]) + b"\n\xff 1\n1 -1 \xc3"
    path = tmp_path / "polynomials.txt"
    path.write_bytes(text)
    solved = korventa.dask.solve_file(str(path), blocksize=4096)
    assert solved.roots.numblocks[0] > 4
    answers = solved.compute()
    assert len(answers["status"]) == len(lines) + 2
    for row, answer in enumerate(expected + run_batch([b"\xff 1", b"1 -1 \xc3"])):
        assert_row(answers, row, answer)


def test_an_array_answers_as_the_batch(client):
    table = numpy.random.default_rng(5).uniform(-10, 10, (3000, 11))
    table[17, 3] = numpy.nan
    solved = korventa.dask.solve_array(table, rows_per_block=700, exact_forms=True)
    answers = solved.compute()
    expected = run_batch([" ".join(repr(float(c)) for c in row) for row in table], "--exact-forms")
    for row, answer in enumerate(expected):
        assert_row(answers, row, answer)
    assert answers["status"][17] == korventa.ErrorCode.NOT_A_REAL
