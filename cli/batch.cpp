#include "cli/batch.h"

#include "cli/json.h"
#include "cli/solution.h"
#include "command/calculation.h"
#include "command/messages.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace korventa::cli {

namespace {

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

} // namespace

int runBatch(std::istream& in, std::ostream& out, std::string_view separator)
{
    Solution solution;
    std::string object;
    std::string line;
    std::vector<std::string_view> texts;
    while (std::getline(in, line)) {
        std::string_view view = line;
        if (!view.empty() && view.back() == '\r')
            view.remove_suffix(1);
        splitBlanks(view, texts);
        if (texts.empty()) {
            solution.clear();
            solution.error = messages::NoCoefficientsInLine;
        } else if (texts.size() > static_cast<std::size_t>(command::CoefficientCount)) {
            solution.clear();
            solution.error = messages::TooManyCoefficientsInLine;
        } else {
            solve(texts, separator, solution);
        }
        object.clear();
        appendJsonObject(object, solution);
        out.write(object.data(), static_cast<std::streamsize>(object.size()));
    }
    out.flush();
    return in.bad() || !out ? 1 : 0;
}

} // namespace korventa::cli
