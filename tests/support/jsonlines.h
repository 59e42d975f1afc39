#pragma once
// Reading the reference tables (JSON Lines) of the tests' data folder.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace korventa::testing {

inline std::vector<nlohmann::json> readJsonLines(const std::string& fileName)
{
    const std::string path = std::string(KORVENTA_TEST_DATA) + "/" + fileName;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::vector<nlohmann::json> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            rows.push_back(nlohmann::json::parse(line));
    return rows;
}

// A double from C's "%a" notation.
inline double fromHex(const std::string& hex)
{
    return std::strtod(hex.c_str(), nullptr);
}

} // namespace korventa::testing
