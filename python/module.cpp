// korventa._korventa: the library's solver for Python. solve() answers one
// polynomial with a Solution (its lines, numpy arrays of roots, radii,
// multiplicities and counts, exact forms, flags); solve_many() answers a
// table or a list of polynomials on every core with the interpreter's lock
// released, in numpy arrays of one row per polynomial. A refusal is the
// tool's: its code and German message, as korventa.Error for solve() and as
// a row's status and message for solve_many(), which answers every other row.

#include "korventa/korventa.h"
#include "words/messages.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <oneapi/tbb/blocked_range.h>
#include <oneapi/tbb/enumerable_thread_specific.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_for.h>
#include <oneapi/tbb/task_arena.h>

#include <charconv>
#include <complex>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace korventa::python {

namespace {

// Every root of a polynomial of degree 10 or less has a column of its own.
constexpr py::ssize_t RootColumns = 10;
// A line of solve_many's list longer than this is refused, as korventa-solve
// refuses it in a batch (1 MiB without its line end).
constexpr std::size_t LongestLine = 1 << 20;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The exception type korventa.Error and the enumeration korventa.ErrorCode,
// made when the module is imported.
py::handle errorType;
py::handle errorCodeType;

Options optionsOf(bool verify, bool exactForms, const std::string& separator, int digits)
{
    Options options;
    options.verify = verify;
    options.exactForms = exactForms;
    options.decimalSeparator = separator;
    options.digits = digits;
    return options;
}

bool sameOptions(const Options& a, const Options& b)
{
    return a.verify == b.verify && a.exactForms == b.exactForms &&
           a.decimalSeparator == b.decimalSeparator && a.digits == b.digits;
}

// A text of the library as a str. A message quotes the user's text as
// given, which may hold bytes that are no UTF-8 (a bytes line, a str with
// lone surrogates): each becomes U+FFFD, as in korventa-solve's JSON.
py::str textObject(std::string_view text)
{
    PyObject* decoded =
        PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (!decoded)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(decoded);
}

// korventa.Error with the message and the code as attributes; `solution`
// is what was found before the failure, or None.
[[noreturn]] void raise(ErrorCode code, const std::string& message,
                        py::object solution = py::none())
{
    const py::str text = textObject(message);
    py::object error = py::reinterpret_borrow<py::object>(errorType)(text);
    error.attr("code") = py::reinterpret_borrow<py::object>(errorCodeType)(static_cast<int>(code));
    error.attr("message") = text;
    error.attr("solution") = std::move(solution);
    PyErr_SetObject(errorType.ptr(), error.ptr());
    throw py::error_already_set();
}

// The UTF-8 bytes of a str, or the bytes themselves. A str with lone
// surrogates (a file decoded with errors="surrogateescape") gives back the
// bytes they stand for, so the reader quotes or refuses them as the tool
// does the file's bytes. `keep` holds an encoded copy where one is needed.
std::optional<std::string_view> textOf(py::handle object, py::object& keep)
{
    if (PyBytes_Check(object.ptr()))
        return std::string_view(PyBytes_AS_STRING(object.ptr()),
                                static_cast<std::size_t>(PyBytes_GET_SIZE(object.ptr())));
    if (!PyUnicode_Check(object.ptr()))
        return std::nullopt;
    Py_ssize_t size = 0;
    if (const char* utf8 = PyUnicode_AsUTF8AndSize(object.ptr(), &size))
        return std::string_view(utf8, static_cast<std::size_t>(size));
    PyErr_Clear();
    PyObject* encoded = PyUnicode_AsEncodedString(object.ptr(), "utf-8", "surrogateescape");
    if (!encoded) {
        PyErr_Clear();
        encoded = PyUnicode_AsEncodedString(object.ptr(), "utf-8", "surrogatepass");
    }
    if (!encoded)
        throw py::error_already_set();
    keep = py::reinterpret_steal<py::object>(encoded);
    return textOf(keep, keep);
}

void appendShortest(std::string& text, double value)
{
    char buffer[32];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <typename Integer> void appendInteger(std::string& text, Integer value)
{
    char buffer[24];
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// One coefficient as the text the library reads: a text as it is, an integer
// in full (exact however large), a float as the shortest text that reads
// back to it (as the library reads a double), anything else (a Decimal, a
// Fraction, None) as str() writes it, which the reader takes when it is a
// number and refuses with the tool's message otherwise.
std::string coefficientText(py::handle element)
{
    py::object keep;
    if (const auto text = textOf(element, keep))
        return std::string(*text);
    std::string text;
    if (PyFloat_Check(element.ptr())) {
        appendShortest(text, PyFloat_AS_DOUBLE(element.ptr()));
        return text;
    }
    static const py::handle numpyFloating =
        py::object(py::module_::import("numpy").attr("floating")).release();
    static const py::handle numpyInteger =
        py::object(py::module_::import("numpy").attr("integer")).release();
    if (py::isinstance(element, numpyFloating)) {
        appendShortest(text, element.cast<double>());
        return text;
    }
    if (PyLong_Check(element.ptr()) || py::isinstance(element, numpyInteger))
        return py::str(py::int_(py::reinterpret_borrow<py::object>(element)));
    return py::str(element);
}

// Whether `coefficients` is a sequence of coefficients: a list, a tuple, a
// one-dimensional array or another sequence that is no text.
bool isCoefficientSequence(py::handle coefficients)
{
    if (PyUnicode_Check(coefficients.ptr()) || PyBytes_Check(coefficients.ptr()))
        return false;
    if (py::isinstance<py::array>(coefficients))
        return py::reinterpret_borrow<py::array>(coefficients).ndim() == 1;
    return PySequence_Check(coefficients.ptr()) != 0;
}

// The coefficients when they are all floats, in a list, a tuple or a
// one-dimensional array of doubles: the library reads them as it reads
// their shortest texts, without the texts being written here.
std::optional<std::vector<double>> floatsOf(py::handle coefficients)
{
    if (py::isinstance<py::array_t<double>>(coefficients)) {
        const auto array = py::reinterpret_borrow<py::array_t<double>>(coefficients);
        if (array.ndim() != 1)
            return std::nullopt;
        const auto values = array.unchecked<1>();
        std::vector<double> numbers(static_cast<std::size_t>(values.shape(0)));
        for (py::ssize_t i = 0; i < values.shape(0); ++i)
            numbers[static_cast<std::size_t>(i)] = values(i);
        return numbers;
    }
    if (!PyList_CheckExact(coefficients.ptr()) && !PyTuple_CheckExact(coefficients.ptr()))
        return std::nullopt;
    const py::sequence sequence = py::reinterpret_borrow<py::sequence>(coefficients);
    std::vector<double> numbers;
    numbers.reserve(sequence.size());
    for (const py::handle element : sequence) {
        if (!PyFloat_Check(element.ptr()))
            return std::nullopt;
        numbers.push_back(PyFloat_AS_DOUBLE(element.ptr()));
    }
    return numbers;
}

// One polynomial's answer for Python.
struct Solution {
    py::list lines;
    py::array_t<std::complex<double>> roots;
    py::array_t<double> radii;
    py::array_t<std::int64_t> multiplicities;
    py::array_t<std::int64_t> counts;
    py::list exact;
    py::object reDigits = py::none();
    py::object imDigits = py::none();
    py::tuple coefficients;
    bool verified = false;
    bool mended = false;
    bool everyNumber = false;
    bool digitsProven = false;
};

py::object optionalText(const std::optional<std::string>& text)
{
    return text ? py::object(textObject(*text)) : py::object(py::none());
}

py::object solutionOf(const Answer& answer, bool withDigits)
{
    const auto count = static_cast<py::ssize_t>(answer.lines.size());
    Solution solution;
    solution.roots = py::array_t<std::complex<double>>(count);
    solution.radii = py::array_t<double>(count);
    solution.multiplicities = py::array_t<std::int64_t>(count);
    solution.counts = py::array_t<std::int64_t>(count);
    auto roots = solution.roots.mutable_unchecked<1>();
    auto radii = solution.radii.mutable_unchecked<1>();
    auto multiplicities = solution.multiplicities.mutable_unchecked<1>();
    auto counts = solution.counts.mutable_unchecked<1>();
    py::list reDigits;
    py::list imDigits;
    for (py::ssize_t i = 0; i < count; ++i) {
        const Line& line = answer.lines[static_cast<std::size_t>(i)];
        solution.lines.append(textObject(line.text));
        roots(i) = {line.re, line.im};
        radii(i) = line.radius.value_or(NaN);
        multiplicities(i) = line.multiplicity.value_or(0);
        counts(i) = line.count;
        solution.exact.append(optionalText(line.exact));
        if (withDigits) {
            reDigits.append(optionalText(line.reDigits));
            imDigits.append(optionalText(line.imDigits));
        }
    }
    if (withDigits) {
        solution.reDigits = std::move(reDigits);
        solution.imDigits = std::move(imDigits);
    }
    py::tuple coefficients(answer.coefficients.size());
    for (std::size_t i = 0; i < answer.coefficients.size(); ++i)
        coefficients[i] = textObject(answer.coefficients[i]);
    solution.coefficients = std::move(coefficients);
    solution.verified = answer.verified;
    solution.mended = answer.mended;
    solution.everyNumber = answer.everyNumber;
    solution.digitsProven = answer.digitsProven;
    return py::cast(std::move(solution));
}

// Makes a Solver, raising the library's refusal of the options.
Solver solverWith(const Options& options)
{
    try {
        return Solver(options);
    } catch (const Error& refused) {
        raise(refused.code(), refused.what());
    }
}

// The Solver of this thread for solve(): made again only when the options
// change, so that a loop of calls reuses its memory.
Solver& solverFor(const Options& options)
{
    thread_local std::optional<Solver> solver;
    if (!solver || !sameOptions(solver->options(), options))
        solver.emplace(solverWith(options));
    return *solver;
}

py::object solve(py::handle coefficients, bool verify, bool exactForms,
                 const std::string& separator, int digits)
{
    Solver& solver = solverFor(optionsOf(verify, exactForms, separator, digits));

    const Answer* answer = nullptr;
    py::object keep;
    if (const auto line = textOf(coefficients, keep)) {
        py::gil_scoped_release unlocked;
        answer = &solver.solveLine(*line);
    } else if (const auto numbers = floatsOf(coefficients)) {
        py::gil_scoped_release unlocked;
        answer = &solver.solveNumbers(numbers->data(), numbers->size());
    } else if (isCoefficientSequence(coefficients)) {
        std::vector<std::string> texts;
        for (const py::handle element : py::reinterpret_borrow<py::iterable>(coefficients))
            texts.push_back(coefficientText(element));
        std::vector<std::string_view> views(texts.begin(), texts.end());
        py::gil_scoped_release unlocked;
        answer = &solver.solveTexts(views.data(), views.size());
    } else {
        raise(ErrorCode::Usage, std::string(words::NotCoefficients));
    }
    py::object solution = solutionOf(*answer, digits > 0);
    if (answer->error != ErrorCode::None)
        raise(answer->error, answer->message, solution);
    return solution;
}

// solve_many's answer: one row per polynomial.
struct Batch {
    py::array_t<std::complex<double>> roots; // (n, 10), NaN + NaN·i after the row's lines
    py::array_t<double> radii;               // (n, 10), NaN where not verified
    py::array_t<std::int8_t> multiplicities; // (n, 10), 0 where not verified
    py::array_t<std::int8_t> counts;         // (n, 10), 0 after the row's lines
    py::array_t<std::int8_t> lineCounts;     // (n,)
    py::array_t<std::int32_t> status;        // (n,), the error code, 0 for an answer
    py::array_t<bool> verified;
    py::array_t<bool> mended;
    py::array_t<bool> everyNumber;
    py::list messages;             // the German message of each refused row, else None
    py::object exact = py::none(); // with exact forms: (n, 10) objects, str or None
};

// Where solve_many's polynomials come from.
enum class Source {
    Numbers,  // a table of doubles
    Integers, // a table of signed integers, read in full
    Unsigned, // a table of unsigned integers, read in full
    Lines,    // one text per polynomial, read as a batch line
    Rows,     // one sequence of coefficients per polynomial
};

// solve_many's polynomials, taken from Python before the lock is released:
// pointers into the array or into the texts, whose objects `keep` holds.
struct Polynomials {
    Source source = Source::Lines;
    std::size_t count = 0;
    std::size_t columns = 0; // of a table
    const void* table = nullptr;
    std::vector<std::string_view> lines;
    std::vector<std::string> rowTexts;  // the coefficients of Rows, one row after another
    std::vector<std::size_t> rowStarts; // row i is rowTexts[rowStarts[i]] .. [rowStarts[i + 1])
    std::vector<std::uint8_t> refused;  // rows answered already: no text, no sequence
    std::vector<std::pair<std::size_t, std::string>> refusals; // their messages
    std::vector<py::object> keep;
};

[[noreturn]] void notATable()
{
    raise(ErrorCode::Usage, std::string(words::NotATable));
}

// A table of k coefficients per row: one to eleven, as korventa-solve takes.
void checkColumns(std::size_t columns)
{
    if (columns == 0)
        raise(ErrorCode::CoefficientCount, std::string(words::NoCoefficients));
    if (columns > MaxCoefficients)
        raise(ErrorCode::CoefficientCount, std::string(words::TooManyCoefficients));
}

void refuseRow(Polynomials& polynomials, std::size_t row, py::handle entry)
{
    polynomials.refused[row] = 1;
    const std::string type = py::str(py::type::handle_of(entry).attr("__name__"));
    polynomials.refusals.emplace_back(row, words::filled(words::RowNotText, {type}));
}

bool fromTable(const py::array& array, Polynomials& polynomials)
{
    if (array.ndim() != 2)
        return false;
    const char kind = array.dtype().kind();
    polynomials.count = static_cast<std::size_t>(array.shape(0));
    polynomials.columns = static_cast<std::size_t>(array.shape(1));
    py::array contiguous;
    if (kind == 'f') {
        polynomials.source = Source::Numbers;
        contiguous = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(array);
    } else if (kind == 'i' || kind == 'b') {
        polynomials.source = Source::Integers;
        contiguous =
            py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(array);
    } else if (kind == 'u') {
        polynomials.source = Source::Unsigned;
        contiguous =
            py::array_t<std::uint64_t, py::array::c_style | py::array::forcecast>::ensure(array);
    } else {
        return false;
    }
    if (!contiguous)
        throw py::error_already_set();
    checkColumns(polynomials.columns);
    polynomials.table = contiguous.data();
    polynomials.keep.push_back(std::move(contiguous));
    return true;
}

void fromLines(const py::list& entries, Polynomials& polynomials)
{
    polynomials.source = Source::Lines;
    // The lines are read where the entries hold them, with the lock
    // released: the list keeps them alive, whatever happens to the
    // caller's.
    polynomials.keep.push_back(entries);
    polynomials.count = entries.size();
    polynomials.lines.resize(polynomials.count);
    polynomials.refused.assign(polynomials.count, 0);
    for (std::size_t row = 0; row < polynomials.count; ++row) {
        py::object keep;
        if (const auto line = textOf(entries[row], keep))
            polynomials.lines[row] = *line;
        else
            refuseRow(polynomials, row, entries[row]);
        if (keep)
            polynomials.keep.push_back(std::move(keep));
    }
}

void fromRows(const py::list& entries, Polynomials& polynomials)
{
    polynomials.source = Source::Rows;
    polynomials.count = entries.size();
    polynomials.refused.assign(polynomials.count, 0);
    polynomials.rowStarts.push_back(0);
    for (std::size_t row = 0; row < polynomials.count; ++row) {
        const py::handle entry = entries[row];
        if (isCoefficientSequence(entry)) {
            for (const py::handle element : py::reinterpret_borrow<py::iterable>(entry))
                polynomials.rowTexts.push_back(coefficientText(element));
        } else {
            refuseRow(polynomials, row, entry);
        }
        polynomials.rowStarts.push_back(polynomials.rowTexts.size());
    }
}

// A list of texts, or of rows; with neither, or both, each entry on its own.
void fromEntries(const py::list& entries, Polynomials& polynomials)
{
    bool anyText = false;
    for (const py::handle entry : entries)
        anyText = anyText || PyUnicode_Check(entry.ptr()) || PyBytes_Check(entry.ptr());
    if (anyText || entries.empty())
        return fromLines(entries, polynomials);
    // Rows of numbers make a table in one step; rows of unequal lengths, or
    // of Decimals, go row by row.
    py::object made;
    try {
        made = py::module_::import("numpy").attr("asarray")(entries);
    } catch (const py::error_already_set& notRectangular) {
        if (!notRectangular.matches(PyExc_ValueError))
            throw;
    }
    if (made) {
        const auto table = py::reinterpret_borrow<py::array>(made);
        if (fromTable(table, polynomials))
            return;
        const char kind = table.dtype().kind();
        if (table.ndim() > 2 || kind == 'c' || (table.ndim() == 1 && kind != 'O'))
            notATable();
    }
    fromRows(entries, polynomials);
}

Polynomials polynomialsOf(py::handle coefficients)
{
    Polynomials polynomials;
    if (PyUnicode_Check(coefficients.ptr()) || PyBytes_Check(coefficients.ptr()))
        notATable();
    if (py::isinstance<py::array>(coefficients)) {
        const auto array = py::reinterpret_borrow<py::array>(coefficients);
        const char kind = array.dtype().kind();
        if (fromTable(array, polynomials))
            return polynomials;
        const bool texts = kind == 'U' || kind == 'S';
        if (texts && array.ndim() == 1)
            fromLines(py::list(array.attr("tolist")()), polynomials);
        else if ((texts || kind == 'O') && array.ndim() == 2)
            fromRows(py::list(array.attr("tolist")()), polynomials);
        else if (kind == 'O' && array.ndim() == 1)
            fromEntries(py::list(array), polynomials);
        else if (array.size() != 0 || array.ndim() != 1)
            notATable();
        return polynomials;
    }
    if (!py::isinstance<py::iterable>(coefficients))
        notATable();
    fromEntries(py::list(py::reinterpret_borrow<py::object>(coefficients)), polynomials);
    return polynomials;
}

// What one thread keeps from row to row.
struct Worker {
    explicit Worker(const Options& options) : solver(options)
    {
        // A Batch holds values, not the lines' texts.
        solver.setLineTexts(false);
        tooLong.error = ErrorCode::PolynomialText;
        tooLong.message = words::LineTooLong;
    }
    Solver solver;
    Answer tooLong; // a line longer than korventa-solve's batch reads
    std::string texts;
    std::vector<std::size_t> ends;
    std::vector<std::string_view> views;
    std::vector<std::pair<std::size_t, std::string>> messages;
    std::vector<std::pair<std::size_t, std::string>> exactForms; // row * 10 + column
};

template <typename Integer>
const Answer& solveIntegers(Worker& worker, const Integer* row, std::size_t columns)
{
    worker.texts.clear();
    worker.ends.clear();
    for (std::size_t i = 0; i < columns; ++i) {
        appendInteger(worker.texts, row[i]);
        worker.ends.push_back(worker.texts.size());
    }
    worker.views.clear();
    std::size_t start = 0;
    for (const std::size_t end : worker.ends) {
        worker.views.push_back(std::string_view(worker.texts).substr(start, end - start));
        start = end;
    }
    return worker.solver.solveTexts(worker.views.data(), worker.views.size());
}

const Answer& solveRow(Worker& worker, const Polynomials& polynomials, std::size_t row)
{
    const std::size_t columns = polynomials.columns;
    switch (polynomials.source) {
    case Source::Numbers:
        return worker.solver.solveNumbers(
            static_cast<const double*>(polynomials.table) + row * columns, columns);
    case Source::Integers:
        return solveIntegers(
            worker, static_cast<const std::int64_t*>(polynomials.table) + row * columns, columns);
    case Source::Unsigned:
        return solveIntegers(
            worker, static_cast<const std::uint64_t*>(polynomials.table) + row * columns, columns);
    case Source::Lines: {
        const std::string_view line = polynomials.lines[row];
        if (line.size() > LongestLine)
            return worker.tooLong;
        return worker.solver.solveLine(line);
    }
    case Source::Rows:
        worker.views.assign(polynomials.rowTexts.begin() +
                                static_cast<std::ptrdiff_t>(polynomials.rowStarts[row]),
                            polynomials.rowTexts.begin() +
                                static_cast<std::ptrdiff_t>(polynomials.rowStarts[row + 1]));
        return worker.solver.solveTexts(worker.views.data(), worker.views.size());
    }
    return worker.tooLong; // not reached: every source is answered above
}

py::object solveMany(py::handle coefficients, bool verify, bool exactForms,
                     const std::string& separator, std::optional<int> jobs)
{
    const Options options = optionsOf(verify, exactForms, separator, 0);
    solverWith(options);
    const int threads = jobs.value_or(oneapi::tbb::info::default_concurrency());
    if (threads < 1 || threads > words::MaxJobs)
        raise(ErrorCode::Usage, words::filled(words::BadJobCount, {"jobs"}));
    const Polynomials polynomials = polynomialsOf(coefficients);
    const auto n = static_cast<py::ssize_t>(polynomials.count);

    Batch batch;
    batch.roots = py::array_t<std::complex<double>>({n, RootColumns});
    batch.radii = py::array_t<double>({n, RootColumns});
    batch.multiplicities = py::array_t<std::int8_t>({n, RootColumns});
    batch.counts = py::array_t<std::int8_t>({n, RootColumns});
    batch.lineCounts = py::array_t<std::int8_t>(n);
    batch.status = py::array_t<std::int32_t>(n);
    batch.verified = py::array_t<bool>(n);
    batch.mended = py::array_t<bool>(n);
    batch.everyNumber = py::array_t<bool>(n);
    std::complex<double>* roots = batch.roots.mutable_data();
    double* radii = batch.radii.mutable_data();
    std::int8_t* multiplicities = batch.multiplicities.mutable_data();
    std::int8_t* counts = batch.counts.mutable_data();
    std::int8_t* lineCounts = batch.lineCounts.mutable_data();
    std::int32_t* status = batch.status.mutable_data();
    bool* verified = batch.verified.mutable_data();
    bool* mended = batch.mended.mutable_data();
    bool* everyNumber = batch.everyNumber.mutable_data();

    oneapi::tbb::enumerable_thread_specific<Worker> workers([&options] { return Worker(options); });
    {
        py::gil_scoped_release unlocked;
        const auto answerRows = [&](const oneapi::tbb::blocked_range<std::size_t>& rows) {
            Worker& worker = workers.local();
            for (std::size_t row = rows.begin(); row != rows.end(); ++row) {
                const std::size_t first = row * RootColumns;
                std::fill_n(roots + first, RootColumns, std::complex<double>(NaN, NaN));
                std::fill_n(radii + first, RootColumns, NaN);
                std::fill_n(multiplicities + first, RootColumns, std::int8_t{0});
                std::fill_n(counts + first, RootColumns, std::int8_t{0});
                lineCounts[row] = 0;
                verified[row] = mended[row] = everyNumber[row] = false;
                if (!polynomials.refused.empty() && polynomials.refused[row]) {
                    status[row] = static_cast<std::int32_t>(ErrorCode::Usage);
                    continue;
                }
                const Answer& answer = solveRow(worker, polynomials, row);
                const std::size_t lines = std::min(answer.lines.size(), std::size_t{RootColumns});
                for (std::size_t i = 0; i < lines; ++i) {
                    const Line& line = answer.lines[i];
                    roots[first + i] = {line.re, line.im};
                    radii[first + i] = line.radius.value_or(NaN);
                    multiplicities[first + i] =
                        static_cast<std::int8_t>(line.multiplicity.value_or(0));
                    counts[first + i] = static_cast<std::int8_t>(line.count);
                    if (line.exact)
                        worker.exactForms.emplace_back(first + i, *line.exact);
                }
                lineCounts[row] = static_cast<std::int8_t>(lines);
                status[row] = static_cast<std::int32_t>(answer.error);
                verified[row] = answer.verified;
                mended[row] = answer.mended;
                everyNumber[row] = answer.everyNumber;
                if (answer.error != ErrorCode::None)
                    worker.messages.emplace_back(row, answer.message);
            }
        };
        oneapi::tbb::task_arena arena(threads);
        arena.execute([&] {
            oneapi::tbb::parallel_for(
                oneapi::tbb::blocked_range<std::size_t>(0, polynomials.count, 16), answerRows);
        });
    }

    batch.messages = py::list(n);
    for (py::ssize_t row = 0; row < n; ++row)
        batch.messages[static_cast<std::size_t>(row)] = py::none();
    for (const auto& [row, message] : polynomials.refusals)
        batch.messages[row] = textObject(message);
    for (Worker& worker : workers)
        for (const auto& [row, message] : worker.messages)
            batch.messages[row] = textObject(message);
    if (exactForms) {
        py::array exact = py::module_::import("numpy").attr("full")(py::make_tuple(n, RootColumns),
                                                                    py::none(), "object");
        for (Worker& worker : workers)
            for (const auto& [cell, form] : worker.exactForms)
                exact[py::make_tuple(cell / RootColumns, cell % RootColumns)] = textObject(form);
        batch.exact = std::move(exact);
    }
    return py::cast(std::move(batch));
}

} // namespace

} // namespace korventa::python

PYBIND11_MODULE(_korventa, module)
{
    using namespace korventa;
    using namespace korventa::python;
    namespace kp = korventa::python;

    module.doc() = "Korventa's solver: verified roots of real polynomials up to degree 10.";

    // An IntEnum, so that a code compares equal to its number, as in a
    // status array.
    py::list codes;
    for (const auto& [name, code] : {std::pair{"NONE", ErrorCode::None},
                                     {"NOT_A_REAL", ErrorCode::NotAReal},
                                     {"OVERFLOW", ErrorCode::Overflow},
                                     {"INVALID_OP", ErrorCode::InvalidOp},
                                     {"ZERO_DIVIDE", ErrorCode::ZeroDivide},
                                     {"EXPRESSION", ErrorCode::Expression},
                                     {"POLYNOMIAL_TEXT", ErrorCode::PolynomialText},
                                     {"COEFFICIENT_COUNT", ErrorCode::CoefficientCount},
                                     {"USAGE", ErrorCode::Usage}})
        codes.append(py::make_tuple(name, static_cast<int>(code)));
    py::object errorCode = py::module_::import("enum").attr("IntEnum")(
        "ErrorCode", codes, py::arg("module") = "korventa");
    errorCode.attr("__doc__") = "Why an answer failed; the numbers stay as they are.";
    module.attr("ErrorCode") = errorCode;
    kp::errorCodeType = errorCode.release();

    static py::exception<Error> error(module, "Error", PyExc_ValueError);
    kp::errorType = error;

    py::class_<kp::Solution>(module, "Solution",
                             "One polynomial's roots, as korventa.solve gives them.")
        .def_readonly("lines", &kp::Solution::lines)
        .def_readonly("roots", &kp::Solution::roots)
        .def_readonly("radii", &kp::Solution::radii)
        .def_readonly("multiplicities", &kp::Solution::multiplicities)
        .def_readonly("counts", &kp::Solution::counts)
        .def_readonly("exact", &kp::Solution::exact)
        .def_readonly("re_digits", &kp::Solution::reDigits)
        .def_readonly("im_digits", &kp::Solution::imDigits)
        .def_readonly("coefficients", &kp::Solution::coefficients)
        .def_readonly("verified", &kp::Solution::verified)
        .def_readonly("mended", &kp::Solution::mended)
        .def_readonly("every_number", &kp::Solution::everyNumber)
        .def_readonly("digits_proven", &kp::Solution::digitsProven)
        .def("__len__", [](const kp::Solution& s) { return s.lines.size(); })
        .def("__repr__", [](const kp::Solution& s) {
            return "Solution(lines=" + std::string(py::repr(s.lines)) +
                   ", verified=" + (s.verified ? "True" : "False") +
                   ", mended=" + (s.mended ? "True" : "False") + ")";
        });

    py::class_<kp::Batch>(
        module, "Batch",
        "Many polynomials' roots, one row each, as korventa.solve_many gives them.")
        .def_readonly("roots", &kp::Batch::roots)
        .def_readonly("radii", &kp::Batch::radii)
        .def_readonly("multiplicities", &kp::Batch::multiplicities)
        .def_readonly("counts", &kp::Batch::counts)
        .def_readonly("line_counts", &kp::Batch::lineCounts)
        .def_readonly("status", &kp::Batch::status)
        .def_readonly("verified", &kp::Batch::verified)
        .def_readonly("mended", &kp::Batch::mended)
        .def_readonly("every_number", &kp::Batch::everyNumber)
        .def_readonly("messages", &kp::Batch::messages)
        .def_readonly("exact", &kp::Batch::exact)
        .def("__len__", [](const kp::Batch& b) { return b.status.size(); });

    module.def(
        "solve", &kp::solve,
        R"(solve(coefficients, *, verify=True, exact_forms=True, decimal_separator=".", digits=0)

The roots of one polynomial of degree at most 10.

coefficients: a text, read as a line of korventa-solve --batch reads it (an
expression such as "2x^2 + 3x - 1" when it holds an x, "(" or "^", otherwise
coefficient texts separated by blanks), or a sequence of one to eleven
coefficients, highest power first as numpy.roots takes them: texts (read
exactly, "0.1" is one tenth), integers (in full), floats (as the shortest
text that reads back to them).

Returns a Solution: lines (the texts the window lists), roots (complex
numpy array, one per line), radii (proven bounds, NaN when not verified),
multiplicities (0 when not verified), counts, exact (exact forms or None),
coefficients (the eleven texts solved), verified, mended, every_number; with
digits=N also re_digits and im_digits. Raises korventa.Error (code, message,
and solution: the lines found before a failure) when the polynomial is
refused or the calculation fails.)",
        py::arg("coefficients"), py::kw_only(), py::arg("verify") = true,
        py::arg("exact_forms") = true, py::arg("decimal_separator") = ".", py::arg("digits") = 0);
    module.def(
        "solve_many", &kp::solveMany,
        R"(solve_many(coefficients, *, verify=True, exact_forms=False, decimal_separator=".", jobs=None)

The roots of many polynomials, on every core (or `jobs` threads) with the
interpreter's lock released.

coefficients: an (n, k) array (or list of rows) of numbers, one polynomial a
row, highest power first, 1 <= k <= 11; or a sequence of n texts, each read
as a line of korventa-solve --batch. Rows may also be sequences of texts.

Returns a Batch of numpy arrays, one row per polynomial: roots (n, 10)
complex, NaN after the row's lines; radii (n, 10); multiplicities and counts
(n, 10); line_counts, status (the error code, 0 for an answer), verified,
mended, every_number (n,); messages (the German message of each refused row,
else None); with exact_forms, exact (n, 10) objects. A bad row is marked in
status and messages; every other row is answered.)",
        py::arg("coefficients"), py::kw_only(), py::arg("verify") = true,
        py::arg("exact_forms") = false, py::arg("decimal_separator") = ".",
        py::arg("jobs") = py::none());
    module.attr("__version__") = korventa::version();
}
