/*
 * Checks which strings may serve as decimal separator and what is used in place of an unsuitable
 * one. The locale test changes environment variables of the whole process, so ScopedVariable puts
 * them back when the test ends.
 */
#include "command/separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using korventa::command::decimalSeparatorOrPoint;
using korventa::command::isDecimalSeparator;

TEST(DecimalSeparator, OneWellFormedCharacterOutsideTheSyntax)
{
    for (const std::string_view good : {".", ",", "'", "\u066B", "\u00B7", "\U0001F600"})
        EXPECT_TRUE(isDecimalSeparator(good)) << good;
    using namespace std::string_view_literals;
    // The suffix sv on "\0" keeps a view of one NUL; as a plain literal it would be empty and
    // repeat the first case. Among the malformed bytes, \xc0\xae is an overlong spelling of the
    // point and \xed\xa0\x80 an encoded surrogate.
    for (const std::string_view bad : std::initializer_list<std::string_view>{
             ""sv, ",,", "ab", "0", "7", "E", "e", "+", "-", " ", "\t", "\x7f", "\u0085", "\0"sv,
             "\xc3", "\xc3\xa9\x80", "\x80", "\xc0\xae", "\xed\xa0\x80",
             // Format characters and unusual spaces, which cannot be seen.
             "\u202E", "\u200B", "\uFEFF", "\u00AD", "\u00A0", "\u202F", "\u2028", "\U000E0001"})
        EXPECT_FALSE(isDecimalSeparator(bad)) << ::testing::PrintToString(std::string(bad));
    EXPECT_EQ(decimalSeparatorOrPoint(","), ",");
    EXPECT_EQ(decimalSeparatorOrPoint("\u066B"), "\u066B");
    EXPECT_EQ(decimalSeparatorOrPoint("+"), ".");
}

// The environment of one test, restored afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        // The old value is copied before setenv runs, as changing the environment may invalidate
        // the pointer from getenv.
        if (const char* before = std::getenv(name))
            m_before = before;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        // A variable that was not set is removed again, which differs from leaving it empty.
        if (m_before)
            ::setenv(m_name, m_before->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object; string literals do.
    const char* m_name;
    std::optional<std::string> m_before;
};

TEST(LocaleDecimalSeparator, PointWhereTheLocaleCannotBeLoaded)
{
    // With LOCPATH naming an empty folder the C library finds no compiled
    // locale, as on a machine where de_DE.UTF-8 was never generated.
    const auto empty = std::filesystem::path(::testing::TempDir()) / "korventa-no-locales";
    std::filesystem::create_directories(empty);
    const ScopedVariable path("LOCPATH", empty.string());
    const ScopedVariable all("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(korventa::command::localeDecimalSeparator(), ".");

    // Destroyed before the earlier LC_ALL object, so the values are restored in reverse order and
    // the original comes back last.
    const ScopedVariable plain("LC_ALL", "C");
    EXPECT_EQ(korventa::command::localeDecimalSeparator(), ".");
}

} // namespace
