"""Korventa: the real and complex roots of real polynomials of degree at most
10, each root line verified against the exact equation, as the window and
korventa-solve give them.

    >>> import korventa
    >>> korventa.solve("x^2 - 2").lines
    ['1.4142136', '-1.4142136']
    >>> korventa.solve([1, -1, -1, -3]).roots
    array([ 2.13039543+0.j        , -0.56519772+1.04342744j, -0.56519772-1.04342744j])

solve() answers one polynomial, solve_many() a table or list of them on
every core; korventa.dask spreads solve_many over a Dask cluster. A refusal
raises korventa.Error with the German message and its code (ErrorCode), the
same as korventa-solve's.
"""

from ._korventa import Batch, Error, ErrorCode, Solution, __version__, solve, solve_many

__all__ = ["Batch", "Error", "ErrorCode", "Solution", "solve", "solve_many"]
