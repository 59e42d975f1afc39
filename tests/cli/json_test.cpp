#include "cli/json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using korventa::cli::appendJsonNumber;
using korventa::cli::appendJsonString;

std::string jsonText(std::string_view text)
{
    std::string out;
    appendJsonString(out, text);
    return out;
}

TEST(JsonString, EscapesWhatJsonForbidsAndKeepsUtf8)
{
    EXPECT_EQ(jsonText("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(jsonText("1\t+2\u00B7i"), "\"1\\t+2\u00B7i\"");
    EXPECT_EQ(jsonText(std::string("\x00\x1b\n", 3)), R"("\u0000\u001b\n")");
    EXPECT_EQ(jsonText("gültig"), "\"gültig\"");
}

TEST(JsonString, HiddenCharactersBecomeEscapesOfTheSameValue)
{
    // Printed raw, direction controls, line separators, C1 controls and DEL
    // would reorder or drive the terminal; escaped, they are the same value.
    struct Row {
        std::string text, json;
    };
    for (const Row& row : {
             Row{"5\u202E1", R"("5\u202e1")"},
             Row{"a\u2028b\u2029\u2067", R"("a\u2028b\u2029\u2067")"},
             Row{"\u0085\x7f", R"("\u0085\u007f")"},
             Row{"1\u00A02\u200B", R"("1\u00a02\u200b")"},
             Row{"\U000E0001", R"("\udb40\udc01")"},
         }) {
        EXPECT_EQ(jsonText(row.text), row.json);
        EXPECT_EQ(nlohmann::json::parse(row.json).get<std::string>(), row.text) << row.json;
    }
}

TEST(JsonString, InvalidUtf8BecomesReplacementCharacters)
{
    // A lone continuation byte, an overlong slash, a surrogate, a truncated
    // sequence and a code point beyond U+10FFFF.
    for (const std::string bad :
         {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82", "\xF4\x90\x80\x80"}) {
        const std::string json = jsonText("a" + bad + "b");
        EXPECT_TRUE(nlohmann::json::accept(json)) << json;
        EXPECT_NE(json.find("\\ufffd"), std::string::npos) << json;
    }
    EXPECT_EQ(jsonText("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\"");
}

TEST(JsonNumber, ShortestRoundTrip)
{
    for (const double value : {2.1303954347672787, -0.5, 0.0, 1e200, -1.043427435893032, 5e-324}) {
        std::string out;
        appendJsonNumber(out, value);
        EXPECT_EQ(nlohmann::json::parse(out).get<double>(), value) << out;
    }
    std::string out;
    appendJsonNumber(out, 0.1);
    EXPECT_EQ(out, "0.1");
}

} // namespace
