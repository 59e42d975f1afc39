/*
 * Loads a JSON Lines table from the folder KORVENTA_TEST_DATA into memory, in file order, and
 * throws when the file cannot be opened or a line does not parse.
 */
#include "support/jsonlines.h"

#include <fstream>
#include <stdexcept>

namespace korventa::testing {

std::vector<nlohmann::json> readJsonLines(const std::string& fileName)
{
    std::string path = KORVENTA_TEST_DATA;
    path.append("/").append(fileName);
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            rows.push_back(nlohmann::json::parse(line));
    return rows;
}

} // namespace korventa::testing
