// The expression reader against a model in exact rational arithmetic, and
// its reading in machine words against its reading on FLINT's integers.
//
// Input: the first byte picks the decimal separator ("." when even, ","
// when odd). The whole input is first read as an expression text: it is
// refused with an ExpressionError or gives eleven field texts that are
// coefficients and that expressionText writes back into an expression that
// reads to the same fields.
//
// Then the same bytes drive a generator of expressions of degree at most 10
// from small numbers: each is written with the reader's spellings (x and X,
// "^", "**" and superscripts, "*", "·", "⋅" and juxtaposition, "-" and
// "−", blanks) and evaluated directly, as a tree, at three rational points.
// The reader either expands it to fields whose polynomial takes the same
// values at those points, or refuses it for a bound on its digits or its
// range, never for its syntax or degree.

#include "command/expression.h"
#include "words/messages.h"
#include "command/textreal.h"

#include <flint/fmpq.h>
#include <flint/fmpz.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using korventa::command::CoefficientTexts;
namespace words = korventa::words;

// A rational that lives for its scope.
class Rational {
public:
    // fmpq_init sets the value to 0, so a default Rational is a ready zero; fieldsAt starts its
    // sum from it.
    Rational() { fmpq_init(m_value); }
    explicit Rational(long n) : Rational() { fmpq_set_si(m_value, n, 1); }
    // Copying initialises a value of its own and then sets it. A memberwise copy would share
    // FLINT's storage for large integers, and both destructors would clear it.
    Rational(const Rational& other) : Rational() { fmpq_set(m_value, other.m_value); }
    Rational& operator=(const Rational& other)
    {
        fmpq_set(m_value, other.m_value);
        return *this;
    }
    ~Rational() { fmpq_clear(m_value); }
    fmpq* get() { return m_value; }
    const fmpq* get() const { return m_value; }

private:
    fmpq_t m_value;
};

// The exact value of a number text in the conversion's syntax.
Rational exactValue(std::string_view text, std::string_view separator)
{
    const korventa::command::NumberText number = korventa::command::scanNumber(text, separator);
    // The leading "0" changes no value and keeps the string non-empty for fmpz_set_str, even if
    // both digit runs are empty.
    std::string digits = "0";
    digits.append(number.integerDigits).append(number.fractionDigits);
    Rational value;
    fmpz_t scale;
    fmpz_init(scale);
    // Only the numerator is written; the denominator is still the 1 from fmpq_init, so the value
    // is a whole number at this point.
    fmpz_set_str(fmpq_numref(value.get()), digits.c_str(), 10);
    // Each decimal lowers the power of ten by one: "12.50E3" gives the digits 01250 and the
    // exponent 3 - 2 = 1, hence 1250 * 10 = 12500.
    const long exponent = number.exponent - static_cast<long>(number.fractionDigits.size());
    fmpz_set_ui(scale, 10);
    // The power takes an unsigned exponent, so its size goes in here and its sign chooses between
    // dividing and multiplying below. "1.25" becomes 125 / 100, which FLINT reduces to 5/4.
    fmpz_pow_ui(scale, scale, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    if (exponent < 0)
        fmpq_div_fmpz(value.get(), value.get(), scale);
    else
        fmpq_mul_fmpz(value.get(), value.get(), scale);
    fmpz_clear(scale);
    if (number.negative)
        fmpq_neg(value.get(), value.get());
    return value;
}

// The fields' polynomial at t.
Rational fieldsAt(const CoefficientTexts& fields, const Rational& t, std::string_view separator)
{
    Rational sum;
    // Horner's scheme from the highest power down, as the constant term comes first in the fields.
    // With -2, 0, 1 in the lowest fields and t = 2/5, the sum goes 1, then 2/5, then 4/25 - 2 =
    // -46/25.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        fmpq_mul(sum.get(), sum.get(), t.get());
        fmpq_add(sum.get(), sum.get(), exactValue(*field, separator).get());
    }
    return sum;
}

// Compares only the part of the pattern before its first '%', since a message carries filled-in
// text from there on. Without a '%', find gives npos and the whole pattern has to match; a text
// shorter than that part does not match.
bool startsWith(std::string_view text, std::string_view pattern)
{
    const std::string_view fixed = pattern.substr(0, pattern.find('%'));
    return text.substr(0, fixed.size()) == fixed;
}

void checkReadable(const CoefficientTexts& fields, std::string_view separator)
{
    // The converted value is dropped: the call is made for the exception it throws on a text that
    // is not a coefficient.
    for (const std::string& field : fields)
        korventa::command::textToCoefficient(field, separator);
    const std::string written = korventa::command::expressionText(fields, separator);
    // The texts are compared, not their values, so a field that comes back as another spelling of
    // the same number counts as a difference.
    if (korventa::command::textsFromExpression(written, separator) != fields)
        std::abort();
}

// The reading in machine words, with the exact one behind it, against the
// exact reading alone: the same fields or the same message.
void checkSameAsExact(std::string_view text, std::string_view separator)
{
    // Turns either result of a reader into one string, so that fields and refusals compare alike.
    // The "refused: " in front keeps a message apart from joined fields. Exceptions other than
    // ExpressionError pass through.
    const auto outcome = [&](auto read) {
        try {
            const CoefficientTexts fields = read(text, separator);
            std::string joined;
            for (const std::string& field : fields)
                joined.append(field).append(" ");
            return joined;
        } catch (const korventa::command::ExpressionError& refused) {
            return "refused: " + refused.message();
        }
    };
    if (outcome(korventa::command::textsFromExpression) !=
        outcome(korventa::command::detail::exactTextsFromExpression))
        std::abort();
}

// Where a generated expression's part stands: how it must be set apart.
enum class Place { Term, Factor, Base, Negated };

// A node of the expression tree, owning its children. A number uses `number` and `value`, a power
// its single child and `power`; in a sum, the sign of child i is at subtract[i - 1], because the
// first term has none.
struct Node {
    enum class Kind { Number, X, Sum, Product, Power, Negation } kind = Kind::Number;
    std::string number;
    Rational value; // of a number
    std::vector<std::unique_ptr<Node>> children;
    std::vector<bool> subtract; // of a sum's terms after the first
    int power = 0;
    // Cancellation is not tracked: x - x counts as degree 1.
    int degree = 0; // an upper bound
};

// Builds a random tree with node() and spells it with text(). Both draw from the same provider, so
// the spelling depends on what the tree has already consumed. Once the bytes run out, the provider
// returns the lowest value of a range, which here means number nodes, so generation ends.
class Generator {
public:
    Generator(FuzzedDataProvider& data, std::string_view separator)
        : m_data(data), m_separator(separator)
    {}

    // Returns a tree whose degree bound is at most maxDegree, by handing each child only the
    // degree it may still use. From depth 4 on only numbers and x are chosen, which limits the
    // tree to five levels.
    std::unique_ptr<Node> node(int depth, int maxDegree)
    {
        auto n = std::make_unique<Node>();
        const int choice =
            depth >= 4 ? m_data.ConsumeIntegralInRange(0, 1) : m_data.ConsumeIntegralInRange(0, 5);
        if (choice == 0 || (choice == 1 && maxDegree == 0)) {
            n->kind = Node::Kind::Number;
            number(*n);
        } else if (choice == 1) {
            n->kind = Node::Kind::X;
            n->degree = 1;
        } else if (choice == 2) {
            n->kind = Node::Kind::Sum;
            const int terms = m_data.ConsumeIntegralInRange(2, 4);
            for (int i = 0; i < terms; ++i) {
                // Each term may use the full allowance, since a sum's degree is the largest of its
                // terms' and not their total.
                n->children.push_back(node(depth + 1, maxDegree));
                n->degree = std::max(n->degree, n->children.back()->degree);
                if (i > 0)
                    n->subtract.push_back(m_data.ConsumeBool());
            }
        } else if (choice == 3) {
            n->kind = Node::Kind::Product;
            const int factors = m_data.ConsumeIntegralInRange(2, 4);
            for (int i = 0; i < factors; ++i) {
                // Factors share the allowance because their degrees add up: after a first factor
                // of degree 4 out of 10, the next may have at most 6.
                n->children.push_back(node(depth + 1, maxDegree - n->degree));
                n->degree += n->children.back()->degree;
            }
        } else if (choice == 4) {
            n->kind = Node::Kind::Power;
            n->children.push_back(node(depth + 1, maxDegree));
            const int base = n->children.back()->degree;
            // A base of degree 3 with 10 allowed gets a power of at most 10 / 3 = 3, so degree 9.
            // A constant base adds no degree and would divide by zero here, so it has a fixed
            // limit of 4.
            n->power = m_data.ConsumeIntegralInRange(0, base == 0 ? 4 : maxDegree / base);
            n->degree = base * n->power;
        } else {
            n->kind = Node::Kind::Negation;
            n->children.push_back(node(depth + 1, maxDegree));
            n->degree = n->children.back()->degree;
        }
        return n;
    }

    // Spells a node so that it reads back with the tree's own grouping; `place` tells what
    // surrounds it and so whether it needs parentheses. Blanks, signs and operators are drawn
    // anew, so two calls on one node may differ.
    std::string text(const Node& n, Place place)
    {
        switch (n.kind) {
        case Node::Kind::Number:
            return n.number;
        case Node::Kind::X:
            return m_data.ConsumeBool() ? "x" : "X";
        case Node::Kind::Sum: {
            // Only the whole expression's sum stands bare: "a - (b + c)".
            const bool bare = &n == m_root;
            std::string s = text(*n.children[0], Place::Term);
            for (std::size_t i = 1; i < n.children.size(); ++i) {
                s += blank();
                s += n.subtract[i - 1] ? (m_data.ConsumeBool() ? "-" : "\u2212") : "+";
                s += blank() + text(*n.children[i], Place::Term);
            }
            return bare ? s : "(" + s + ")";
        }
        case Node::Kind::Product: {
            std::string s = text(*n.children[0], Place::Factor);
            for (std::size_t i = 1; i < n.children.size(); ++i) {
                // The factor is spelled before the operator because its first character decides
                // whether the operator may be left out: 2 and 3 side by side would read as 23,
                // while 2x and 2(x+1) stay clear.
                const std::string factor = text(*n.children[i], Place::Factor);
                static constexpr std::array<const char*, 3> Times{"*", "\u00b7", "\u22c5"};
                const bool juxtaposed =
                    (factor[0] == 'x' || factor[0] == 'X' || factor[0] == '(') &&
                    m_data.ConsumeBool();
                s += juxtaposed
                         ? blank()
                         : blank() + Times[m_data.ConsumeIntegralInRange<std::size_t>(0, 2)] +
                               blank();
                s += factor;
            }
            // After a minus sign a product needs no parentheses, as -a*b equals -(a*b). As a
            // factor or a base it does: (a*b)^2 is not a*b^2.
            return place == Place::Term || place == Place::Negated ? s : "(" + s + ")";
        }
        case Node::Kind::Power: {
            std::string s = text(*n.children[0], Place::Base);
            switch (m_data.ConsumeIntegralInRange(0, 2)) {
            case 0:
                s += "^" + std::to_string(n.power);
                break;
            case 1:
                s += "**" + std::to_string(n.power);
                break;
            default: {
                static constexpr std::array<const char*, 10> Superscripts{
                    "\u2070", "\u00b9", "\u00b2", "\u00b3", "\u2074",
                    "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
                // One superscript per decimal digit, so 10 is written as a superscript 1 and a
                // superscript 0. Each is several bytes long in UTF-8, hence strings and not
                // characters.
                for (const char digit : std::to_string(n.power))
                    s += Superscripts[static_cast<std::size_t>(digit - '0')];
            }
            }
            // A power of a power keeps its parentheses, as (x^2)^3 is x^6 while x^2^3 could be
            // grouped otherwise.
            return place == Place::Base ? "(" + s + ")" : s;
        }
        case Node::Kind::Negation: {
            const std::string s =
                (m_data.ConsumeBool() ? "-" : "\u2212") + text(*n.children[0], Place::Negated);
            // Bare only as a term; elsewhere the sign would meet another operator or take in too
            // little, as in (-x)^2 against -x^2.
            return place == Place::Term ? s : "(" + s + ")";
        }
        }
        return {};
    }

    // To be called before text(), which recognises the outermost sum by its address; without it
    // that sum is put in parentheses too.
    void setRoot(const Node& root) { m_root = &root; }

private:
    void number(Node& n)
    {
        std::string written = std::to_string(m_data.ConsumeIntegralInRange(0, 999));
        // The decimals are drawn as an integer, without leading zeros: 12 and 7 give 12.7, not
        // 12.0007.
        if (m_data.ConsumeBool())
            written +=
                std::string(m_separator) + std::to_string(m_data.ConsumeIntegralInRange(0, 9999));
        if (m_data.ConsumeBool())
            written += "E" + std::to_string(m_data.ConsumeIntegralInRange(-40, 40));
        n.number = written;
        n.value = exactValue(written, m_separator);
    }

    std::string blank()
    {
        static constexpr std::array<const char*, 4> Blanks{"", " ", "\t", "\u00a0"};
        return Blanks[m_data.ConsumeIntegralInRange<std::size_t>(0, 3)];
    }

    FuzzedDataProvider& m_data;
    std::string_view m_separator;
    const Node* m_root = nullptr;
};

// Evaluates the tree directly, without its text and without expanding it, so the result does not
// depend on the reader's handling of operators and parentheses.
Rational valueAt(const Node& n, const Rational& t)
{
    Rational v;
    switch (n.kind) {
    case Node::Kind::Number:
        return n.value;
    case Node::Kind::X:
        return t;
    case Node::Kind::Sum:
        v = valueAt(*n.children[0], t);
        for (std::size_t i = 1; i < n.children.size(); ++i) {
            const Rational term = valueAt(*n.children[i], t);
            if (n.subtract[i - 1])
                fmpq_sub(v.get(), v.get(), term.get());
            else
                fmpq_add(v.get(), v.get(), term.get());
        }
        return v;
    case Node::Kind::Product:
        v = Rational(1);
        for (const auto& child : n.children)
            fmpq_mul(v.get(), v.get(), valueAt(*child, t).get());
        return v;
    case Node::Kind::Power:
        v = valueAt(*n.children[0], t);
        // The generator makes no negative powers, so a base that is zero at t causes no division
        // by zero.
        fmpq_pow_si(v.get(), v.get(), n.power);
        return v;
    case Node::Kind::Negation:
        v = valueAt(*n.children[0], t);
        fmpq_neg(v.get(), v.get());
        return v;
    }
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // The separator is taken from bytes[0], so at least one byte is needed; the text after it may
    // be empty.
    if (size == 0)
        return 0;
    const std::string_view separator = bytes[0] % 2 == 0 ? "." : ",";
    const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    checkSameAsExact(text, separator);
    try {
        checkReadable(korventa::command::textsFromExpression(text, separator), separator);
    } catch (const korventa::command::ExpressionError&) {
    }

    FuzzedDataProvider data(bytes + 1, size - 1);
    Generator generator(data, separator);
    // Degree 10 is the highest that eleven fields can hold.
    const std::unique_ptr<Node> tree = generator.node(0, 10);
    generator.setRoot(*tree);
    const std::string expression = generator.text(*tree, Place::Term);
    CoefficientTexts fields;
    try {
        fields = korventa::command::textsFromExpression(expression, separator);
    } catch (const korventa::command::ExpressionError& refused) {
        const std::string_view why = refused.message();
        // Small numbers can still grow past a limit: (1E40)^4 is 1E160, and its fourth power
        // 1E640. Such refusals end the run normally; any other message aborts, because the
        // generated text is valid.
        if (startsWith(why, words::ResultTooLong) || startsWith(why, words::ResultOutOfRange) ||
            startsWith(why, words::CoefficientTooLarge) ||
            startsWith(why, words::CoefficientTooSmall))
            return 0;
        std::abort();
    }
    checkReadable(fields, separator);
    checkSameAsExact(expression, separator);
    for (const long point : {-3L, 2L, 7L}) {
        Rational t;
        // The points are -3/5, 2/5 and 7/5. Both sides are exact fractions in lowest terms, so
        // they are compared for equality, with no tolerance.
        fmpq_set_si(t.get(), point, 5);
        if (!fmpq_equal(valueAt(*tree, t).get(), fieldsAt(fields, t, separator).get()))
            std::abort();
    }
    return 0;
}
