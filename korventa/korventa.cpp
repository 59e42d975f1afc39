/*
 * Turns coefficient texts, doubles or an expression into an answer with root lines, or into an
 * error code with its message. The entry points reset the answer, check or convert their input and
 * pass string views to one shared run, during which the calculation calls back with roots and the
 * outcome of the verification. A fault caught on the way is stored in the answer; the free
 * functions at the end turn a stored error into an exception. One answer and its buffers serve all
 * calls on a Solver, so a returned reference shows the next call's result once that call is made.
 */
#include "korventa/korventa.h"

#include "calculation/checkedcalculation.h"
#include "calculation/errorbox.h"
#include "command/equation.h"
#include "command/expression.h"
#include "command/polynomialtext.h"
#include "command/separator.h"
#include "solver/faults.h"
#include "words/messages.h"

#include <array>
#include <charconv>
#include <optional>

namespace korventa {

// The library's codes are the faults' own numbers.
static_assert(int(ErrorCode::NotAReal) == int(FaultCode::NotAReal));
static_assert(int(ErrorCode::Overflow) == int(FaultCode::Overflow));
static_assert(int(ErrorCode::InvalidOp) == int(FaultCode::InvalidOp));
static_assert(int(ErrorCode::ZeroDivide) == int(FaultCode::ZeroDivide));
static_assert(int(ErrorCode::Expression) == int(FaultCode::Expression));
static_assert(int(ErrorCode::PolynomialText) == int(FaultCode::PolynomialText));
static_assert(int(ErrorCode::CoefficientCount) == int(FaultCode::CoefficientCount));
static_assert(int(ErrorCode::Usage) == int(FaultCode::Usage));
// The counts are checked against MaxCoefficients alone before the texts go to the command code, so
// the two limits must agree.
static_assert(MaxCoefficients == std::size_t(command::CoefficientCount));

Error::Error(ErrorCode code, const std::string& message) : std::runtime_error(message), m_code(code)
{}

Error::~Error() = default;

namespace {

// The plain cast is right only while the assertions above hold. A new FaultCode needs an ErrorCode
// of the same number and its own assertion, since the cast itself accepts any value.
ErrorCode codeOf(const Fault& fault)
{
    return static_cast<ErrorCode>(fault.code());
}

// `to` takes a member of the root's optional part, into the text it holds
// from the previous answer, or is emptied when the root has no such part.
template <typename To, typename Part, typename Member>
void takePart(std::optional<To>& to, const std::optional<Part>& part, Member Part::*member)
{
    // Assigning to an optional that already holds a string assigns to that string, so its memory
    // can be reused; the reset keeps a part of an earlier root from showing up in this one.
    if (part)
        to = (*part).*member;
    else
        to.reset();
}

// The options' refusal, as korventa-solve refuses its command line; none
// when they are in range.
std::optional<std::string_view> optionsProblem(const Options& options)
{
    if (!command::isDecimalSeparator(options.decimalSeparator))
        return words::BadSeparator;
    if (options.digits < 0 || options.digits > calculation::CheckedCalculation::MaxDigits)
        return words::BadDigitCount;
    // Digits are proven digits: they need the check.
    if (options.digits > 0 && !options.verify)
        return words::DigitsNeedVerify;
    return std::nullopt;
}

} // namespace

// Hidden, though a member of an exported class: nothing of it is interface.
class __attribute__((visibility("hidden"))) Solver::Private : public calculation::CheckedSink {
public:
    explicit Private(const Options& options) : m_options(options)
    {
        m_calculation.setExactForms(options.exactForms);
        m_calculation.setDigits(options.digits);
    }

    void setLineTexts(bool wanted) { m_calculation.setLineTexts(wanted); }
    void solve(std::span<const std::string_view> highestFirst, std::string_view separator);
    bool run(command::TextsByPower texts, std::string_view separator);
    void refuse(ErrorCode code, std::string_view message);
    void clear();
    // The answer with this calculation's lines only.
    const Answer& finished();

    // calculation::CheckedSink
    void addRoot(const calculation::Root& root) override;
    void verificationEnded(const calculation::Verification& verification) override;

    Options m_options;
    Answer m_answer;
    // One slot of 32 characters for each double; the shortest text of a double takes at most 24,
    // as in "-2.2250738585072014e-308". m_texts points into these slots during solveNumbers.
    std::array<char, 32 * MaxCoefficients> m_numberTexts{}; // the doubles' texts
    // Views only: the characters belong to the caller or to m_numberTexts, so they must not be
    // read after the call that filled them.
    std::vector<std::string_view> m_texts;

private:
    calculation::CheckedCalculation m_calculation;
    // Slots of m_answer.lines from this index on are left over from an earlier answer until
    // finished() cuts them off.
    std::size_t m_count = 0; // the lines of this answer, the first of m_answer.lines
    // The coefficients of this answer, the first of m_answer.coefficients.
    std::size_t m_coefficientCount = 0;
};

// Leaves the old lines and coefficient texts in place for reuse and only sets their counts to
// zero. It must not touch m_texts, which may already hold the input of the call that is starting.
void Solver::Private::clear()
{
    m_coefficientCount = 0;
    m_count = 0;
    m_answer.verified = false;
    m_answer.mended = false;
    m_answer.everyNumber = false;
    m_answer.digitsProven = false;
    m_answer.error = ErrorCode::None;
    m_answer.message.clear();
}

const Answer& Solver::Private::finished()
{
    m_answer.coefficients.resize(m_coefficientCount);
    m_answer.lines.resize(m_count);
    return m_answer;
}

// Lines already added stay in the answer, and a second refusal replaces the first, which solve()
// relies on.
void Solver::Private::refuse(ErrorCode code, std::string_view message)
{
    m_answer.error = code;
    m_answer.message = calculation::errorBoxText(message);
}

void Solver::Private::addRoot(const calculation::Root& root)
{
    // Grows only when no old slot is left: with two lines used and five present, the third root
    // goes into the existing slot 2.
    if (m_count == m_answer.lines.size())
        m_answer.lines.emplace_back();
    // The slot may hold an earlier root, so every field of Line has to be written here, including
    // any added later.
    Line& line = m_answer.lines[m_count++];
    line.text = root.text;
    line.re = root.value.x;
    line.im = root.value.y;
    line.count = root.value.dividedOut;
    takePart(line.radius, root.certificate, &calculation::LineCertificate::radius);
    takePart(line.multiplicity, root.certificate, &calculation::LineCertificate::multiplicity);
    takePart(line.exact, root.exact, &calculation::ExactForm::ascii);
    takePart(line.reDigits, root.digits, &calculation::LineDigits::re);
    takePart(line.imDigits, root.digits, &calculation::LineDigits::im);
}

// When a fault comes before this call, the four flags keep the false that clear() gave them.
void Solver::Private::verificationEnded(const calculation::Verification& verification)
{
    m_answer.verified = verification.verified;
    m_answer.mended = verification.mended;
    m_answer.everyNumber = verification.everyNumber;
    m_answer.digitsProven = verification.digitsProven;
}

// The calculation on `texts`, which the answer lists highest power first; a
// failure is the answer's error. Gives false when a text may have been no
// coefficient.
bool Solver::Private::run(command::TextsByPower texts, std::string_view separator)
{
    // Assigned to the texts of the previous answer, whose memory they reuse.
    m_coefficientCount = texts.size();
    m_answer.coefficients.resize(m_coefficientCount);
    auto coefficient = m_answer.coefficients.begin();
    // The texts are indexed by power, lowest first, so walking them backwards gives the answer's
    // order.
    for (auto text = texts.rbegin(); text != texts.rend(); ++text)
        (coefficient++)->assign(*text);
    const calculation::Checking checking =
        m_options.verify ? calculation::Checking::On : calculation::Checking::Off;
    try {
        m_calculation.run(texts, separator, checking, *this);
    } catch (const Fault& failure) {
        refuse(codeOf(failure), calculation::faultMessage(failure));
        // An overflow counts as a possible bad text because it can come from reading a coefficient
        // as well as from the calculation.
        return failure.code() != FaultCode::NotAReal && failure.code() != FaultCode::Overflow;
    }
    return true;
}

void Solver::Private::solve(std::span<const std::string_view> highestFirst,
                            std::string_view separator)
{
    if (run(command::textsByPower(highestFirst), separator))
        return;
    // The first bad text in the order given is named, as the tool names it.
    try {
        // If this reads every text without a fault, the failure arose later in the calculation and
        // the refusal stored by run() stands.
        command::readInOrderGiven(highestFirst, separator);
    } catch (const Fault& first) {
        refuse(codeOf(first), calculation::faultMessage(first));
    }
}

Solver::Solver(const Options& options)
{
    // Checked before Private exists, so the calculation is never set up with options out of range.
    if (const auto problem = optionsProblem(options))
        throw Error(ErrorCode::Usage, std::string(*problem));
    m_private = std::make_unique<Private>(options);
}

Solver::~Solver() = default;
// A moved-from Solver has a null m_private and may only be destroyed or assigned to, as the other
// members dereference it.
Solver::Solver(Solver&&) noexcept = default;
Solver& Solver::operator=(Solver&&) noexcept = default;

const Options& Solver::options() const
{
    return m_private->m_options;
}

void Solver::setLineTexts(bool wanted)
{
    m_private->setLineTexts(wanted);
}

const Answer& Solver::solveTexts(const std::string_view* texts, std::size_t count)
{
    Private& d = *m_private;
    d.clear();
    if (count == 0)
        d.refuse(ErrorCode::CoefficientCount, words::NoCoefficients);
    else if (count > MaxCoefficients)
        d.refuse(ErrorCode::CoefficientCount, words::TooManyCoefficients);
    else
        d.solve({texts, count}, d.m_options.decimalSeparator);
    return d.finished();
}

const Answer& Solver::solveTexts(const std::vector<std::string>& texts)
{
    Private& d = *m_private;
    // The views refer to the caller's strings, which outlive the call; run() copies them into the
    // answer.
    d.m_texts.assign(texts.begin(), texts.end());
    return solveTexts(d.m_texts.data(), d.m_texts.size());
}

const Answer& Solver::solveNumbers(const double* coefficients, std::size_t count)
{
    Private& d = *m_private;
    d.clear();
    // Has to come before the loop below, which would otherwise write past the last slot of
    // m_numberTexts.
    if (count == 0 || count > MaxCoefficients) {
        d.refuse(ErrorCode::CoefficientCount,
                 count == 0 ? words::NoCoefficients : words::TooManyCoefficients);
        return d.finished();
    }
    // The shortest text that reads back to each double, with "." as its
    // separator, so a number means what its usual decimal text means.
    d.m_texts.clear();
    char* next = d.m_numberTexts.data();
    for (std::size_t i = 0; i < count; ++i) {
        const auto written = std::to_chars(next, next + 32, coefficients[i]);
        d.m_texts.emplace_back(next, static_cast<std::size_t>(written.ptr - next));
        next += 32;
    }
    // Not the separator of the options: to_chars writes a point whatever they say.
    d.solve(d.m_texts, ".");
    return d.finished();
}

const Answer& Solver::solveNumbers(const std::vector<double>& coefficients)
{
    return solveNumbers(coefficients.data(), coefficients.size());
}

const Answer& Solver::solveExpression(std::string_view expression)
{
    Private& d = *m_private;
    d.clear();
    command::CoefficientTexts texts;
    try {
        texts = command::textsFromExpression(expression, d.m_options.decimalSeparator);
    } catch (const command::ExpressionError& refused) {
        d.refuse(codeOf(refused), calculation::faultMessage(refused));
        return d.finished();
    }
    // The result is ignored because the user gave no list of texts in which a first bad one could
    // be named. `texts` is local, but the answer holds its own copies.
    d.run(command::viewsOf(texts), d.m_options.decimalSeparator);
    return d.finished();
}

const Answer& Solver::solveLine(std::string_view line)
{
    if (command::looksLikeExpression(line))
        return solveExpression(line);
    Private& d = *m_private;
    command::splitBlanks(line, d.m_texts);
    // The count is checked here as well as in solveTexts so that the message speaks of the line.
    if (d.m_texts.empty() || d.m_texts.size() > MaxCoefficients) {
        d.clear();
        d.refuse(ErrorCode::CoefficientCount, d.m_texts.empty() ? words::NoCoefficientsInLine
                                                                : words::TooManyCoefficientsInLine);
        return d.finished();
    }
    return solveTexts(d.m_texts.data(), d.m_texts.size());
}

namespace {

// Returns a copy on purpose: the answer lives in the temporary Solver of the callers below, which
// is destroyed at the end of their return expression.
Answer thrownIfFailed(const Answer& answer)
{
    if (answer.error != ErrorCode::None)
        throw Error(answer.error, answer.message);
    return answer;
}

} // namespace

Answer solve(const std::vector<std::string>& texts, const Options& options)
{
    return thrownIfFailed(Solver(options).solveTexts(texts));
}

Answer solve(const std::vector<double>& coefficients, const Options& options)
{
    return thrownIfFailed(Solver(options).solveNumbers(coefficients));
}

Answer solveExpression(std::string_view expression, const Options& options)
{
    return thrownIfFailed(Solver(options).solveExpression(expression));
}

const char* version()
{
    return KORVENTA_VERSION;
}

} // namespace korventa
