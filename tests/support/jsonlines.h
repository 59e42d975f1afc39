#pragma once
// Reading the reference tables (JSON Lines) of the tests' data folder.

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

namespace korventa::testing {

// The rows of a file in the data folder, one JSON value per nonempty line.
std::vector<nlohmann::json> readJsonLines(const std::string& fileName);

// A double from C's "%a" notation.
inline double fromHex(const std::string& hex)
{
    return std::strtod(hex.c_str(), nullptr);
}

} // namespace korventa::testing
