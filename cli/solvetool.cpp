#include "solvetool.h"

#include "calculation.h"
#include "jsonwriter.h"
#include "textreal.h"

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace korventa::cli {

namespace {

constexpr std::string_view Version = "korventa-solve " KORVENTA_VERSION;

constexpr std::string_view Usage =
    "Aufruf: korventa-solve [OPTIONEN] KOEFFIZIENT...\n"
    "Findet die reellen und komplexen Nullstellen eines Polynoms bis zum Grad 10.\n"
    "\n"
    "Die Koeffizienten (1 bis 11) stehen mit der höchsten Potenz zuerst; fehlende\n"
    "höhere Potenzen sind 0. Beispiel: korventa-solve 1 -1 -1 -3 löst x³ - x² - x - 3 = 0.\n"
    "\n"
    "Optionen:\n"
    "  --json                     ein JSON-Objekt mit Zeilen, Nullstellen und Fehler\n"
    "  --batch                    ein Polynom je Zeile der Standardeingabe, JSON Lines\n"
    "  --decimal-separator Z      Dezimaltrennzeichen der Koeffizienten (Standard: Gebietsschema)\n"
    "  --help                     diese Hilfe\n"
    "  --version                  die Version\n"
    "  --                         Ende der Optionen\n"
    "\n"
    "Exit-Status: 0 Erfolg, 1 Berechnung fehlgeschlagen, 2 Aufruffehler.\n";

// Lines and roots of one calculation, as the tool reports them. The lines
// are kept in one buffer, each ended by a newline (a root line holds none),
// so a batch of many polynomials reuses the same memory.
class Collector : public solver::RootSink {
public:
    void AddLine(std::string_view line) override
    {
        text.append(line);
        text.push_back('\n');
    }
    void CycleEnded(const solver::CycleReport& cycle) override
    {
        if (cycle.lines == 1) {
            roots.push_back({cycle.x, 0.0});
        } else {
            roots.push_back({cycle.x, cycle.y});
            roots.push_back({cycle.x, -cycle.y});
        }
    }
    void clear()
    {
        text.clear();
        roots.clear();
    }
    template <typename Visit> void forEachLine(Visit visit) const
    {
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            visit(std::string_view(text).substr(start, end - start));
    }

    std::string text;
    std::vector<solver::ComplexValue> roots;
};

// Runs the command; returns the error box's text of a failure.
std::optional<std::string> solve(const std::vector<std::string_view>& textsHighestFirst,
                                 std::string_view separator, Collector& result)
{
    std::array<std::string_view, app::CoefficientCount> byPower;
    byPower.fill("0");
    const std::size_t count = textsHighestFirst.size();
    for (std::size_t i = 0; i < count; ++i)
        byPower[count - 1 - i] = textsHighestFirst[i];
    try {
        app::Calculate(byPower, separator, result);
    } catch (const std::exception& failure) {
        return app::ErrorBoxText(failure);
    }
    return std::nullopt;
}

void appendJsonObject(std::string& out, const Collector& result,
                      const std::optional<std::string>& error)
{
    out += "{\"lines\": [";
    bool first = true;
    result.forEachLine([&](std::string_view line) {
        if (!std::exchange(first, false))
            out += ", ";
        AppendJsonString(out, line);
    });
    out += "], \"roots\": [";
    for (std::size_t i = 0; i < result.roots.size(); ++i) {
        out += i != 0 ? ", {\"re\": " : "{\"re\": ";
        AppendJsonNumber(out, result.roots[i].re);
        out += ", \"im\": ";
        AppendJsonNumber(out, result.roots[i].im);
        out += '}';
    }
    out += "], \"error\": ";
    if (error)
        AppendJsonString(out, *error);
    else
        out += "null";
    out += "}\n";
}

// A message for the terminal: control bytes and bytes that are not UTF-8
// are written as \xNN, so that a user's text cannot drive the terminal.
std::string forTerminal(std::string_view message)
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::string shown;
    std::size_t i = 0;
    while (i < message.size()) {
        const auto c = static_cast<unsigned char>(message[i]);
        const std::size_t length = Utf8SequenceLength(message.substr(i));
        const bool c1Control =
            length == 2 && c == 0xC2 && static_cast<unsigned char>(message[i + 1]) < 0xA0;
        if (length != 0 && !c1Control && (c >= 0x20 || c == '\t') && c != 0x7F) {
            shown.append(message.substr(i, length));
            i += length;
            continue;
        }
        const std::size_t count = c1Control ? 2 : 1;
        for (std::size_t k = 0; k < count; ++k) {
            const auto b = static_cast<unsigned char>(message[i + k]);
            shown += "\\x";
            shown += Hex[b >> 4];
            shown += Hex[b & 0xF];
        }
        i += count;
    }
    return shown;
}

void splitBlanks(std::string_view line, std::vector<std::string_view>& fields)
{
    fields.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            fields.push_back(line.substr(start, i - start));
    }
}

int runBatch(std::istream& in, std::ostream& out, std::string_view separator)
{
    Collector result;
    std::string object;
    std::string line;
    std::vector<std::string_view> texts;
    while (std::getline(in, line)) {
        std::string_view view = line;
        if (!view.empty() && view.back() == '\r')
            view.remove_suffix(1);
        splitBlanks(view, texts);
        result.clear();
        std::optional<std::string> error;
        if (texts.empty())
            error = "Keine Koeffizienten in der Zeile.";
        else if (texts.size() > static_cast<std::size_t>(app::CoefficientCount))
            error = "Mehr als 11 Koeffizienten in der Zeile.";
        else
            error = solve(texts, separator, result);
        object.clear();
        appendJsonObject(object, result, error);
        out.write(object.data(), static_cast<std::streamsize>(object.size()));
    }
    out.flush();
    return in.bad() || !out ? CalculationFailed : Success;
}

struct Options {
    bool json = false;
    bool batch = false;
    bool help = false;
    bool version = false;
    std::string_view separator;
    std::vector<std::string_view> coefficients;
};

int usageError(std::ostream& err, std::string_view problem)
{
    err << "korventa-solve: " << forTerminal(problem) << '\n'
        << "Aufruf: korventa-solve [OPTIONEN] KOEFFIZIENT...  (mehr mit --help)\n";
    return UsageError;
}

// The separator must be known before the arguments are sorted into options
// and coefficients ("-,5" is a coefficient only where "," separates).
std::optional<std::string_view> findSeparatorOption(std::span<const std::string_view> args)
{
    std::optional<std::string_view> separator;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        if (args[i] == "--decimal-separator" && i + 1 < args.size())
            separator = args[++i];
        else if (args[i].starts_with("--decimal-separator="))
            separator = args[i].substr(std::string_view("--decimal-separator=").size());
    }
    return separator;
}

} // namespace

int RunSolveTool(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
                 std::ostream& err, std::string_view localeSeparator)
{
    Options options;
    options.separator = findSeparatorOption(args).value_or(localeSeparator);
    if (app::DecimalSeparatorOrPoint(options.separator) != options.separator)
        return usageError(err, "Das Dezimaltrennzeichen muss genau ein Zeichen sein.");

    // "-3" and "-.5" are coefficients; so is every argument without a "-".
    const auto isCoefficient = [&](std::string_view arg) {
        if (!arg.starts_with('-'))
            return true;
        const std::string_view rest = arg.substr(1);
        return !rest.empty() &&
               ((rest[0] >= '0' && rest[0] <= '9') || rest.starts_with(options.separator));
    };

    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || isCoefficient(arg)) {
            options.coefficients.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--batch") {
            options.batch = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--decimal-separator") {
            if (++i == args.size())
                return usageError(err, "--decimal-separator braucht ein Zeichen.");
        } else if (!arg.starts_with("--decimal-separator=")) {
            return usageError(err, "Unbekannte Option: " + std::string(arg));
        }
    }

    if (options.help) {
        out << Usage;
        return Success;
    }
    if (options.version) {
        out << Version << '\n';
        return Success;
    }
    if (options.batch) {
        if (!options.coefficients.empty())
            return usageError(err, "--batch liest die Koeffizienten von der Standardeingabe.");
        return runBatch(in, out, options.separator);
    }
    if (options.coefficients.empty())
        return usageError(err, "Keine Koeffizienten angegeben.");
    if (options.coefficients.size() > static_cast<std::size_t>(app::CoefficientCount))
        return usageError(err, "Mehr als 11 Koeffizienten angegeben.");

    Collector result;
    const std::optional<std::string> error = solve(options.coefficients, options.separator, result);
    if (options.json) {
        std::string object;
        appendJsonObject(object, result, error);
        out << object;
    } else {
        out << result.text;
        if (error)
            err << forTerminal(*error) << '\n';
    }
    out.flush();
    return error ? CalculationFailed : Success;
}

} // namespace korventa::cli
