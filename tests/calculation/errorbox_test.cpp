#include "calculation/errorbox.h"
#include "command/expression.h"
#include "command/textreal.h"
#include "solver/faults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korventa::calculation::errorBoxText;
using korventa::calculation::LongestQuote;
using korventa::calculation::QuotedEnds;

const std::string Fsi = "\u2068", Pdi = "\u2069", Ellipsis = "\u2026";

// The window's box for a coefficient text that is not a number.
std::string windowBox(const std::string& text)
{
    return korventa::calculation::windowErrorBoxText(korventa::EConvertError(text));
}

std::string notAReal(const std::string& quoted)
{
    return "'" + quoted + "' ist kein gültiger Gleitkommawert.";
}

TEST(ErrorBox, AppendsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(errorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(errorBoxText("schon."), "schon.");
    EXPECT_EQ(errorBoxText("Klammer)"), "Klammer)");
    EXPECT_EQ(errorBoxText("Leer "), "Leer ");
    EXPECT_EQ(errorBoxText("Ende/"), "Ende/.");
    EXPECT_EQ(errorBoxText(""), "");
}

TEST(ErrorBox, TheWindowQuotesHiddenCharactersByNameAndIsolatesRightToLeftOnly)
{
    struct Row {
        std::string text, quoted;
    };
    for (const Row& row : {
             // An ordinary text: the message exactly, without marks.
             Row{"ABC", "ABC"},
             Row{"1,5", "1,5"},
             Row{"", ""},
             Row{"<b>2</b> ä", "<b>2</b> ä"},
             // Hidden characters by name. Shown so, direction controls and
             // paragraph separators reorder nothing: no isolate.
             Row{"\u202E1 2", "⟨U+202E⟩1 2"},
             Row{"1\u00A02\u200B", "1⟨U+00A0⟩2⟨U+200B⟩"},
             Row{"\u2067\u2069\u20291\n", "⟨U+2067⟩⟨U+2069⟩⟨U+2029⟩1⟨U+000A⟩"},
             Row{"a\tb\x7f\u0085", "a⟨U+0009⟩b⟨U+007F⟩⟨U+0085⟩"},
             Row{"\U000E0041", "⟨U+E0041⟩"},
             Row{"1\xff", "1\uFFFD"},
             // Right-to-left letters would reorder the message: set apart.
             Row{"\u05D0\u05D1", Fsi + "\u05D0\u05D1" + Pdi},
             Row{"1\u202E\u0627", Fsi + "1⟨U+202E⟩\u0627" + Pdi},
         })
        EXPECT_EQ(windowBox(row.text), notAReal(row.quoted)) << row.text;
    // Other failures keep their message.
    EXPECT_EQ(korventa::calculation::windowErrorBoxText(korventa::EOverflow()),
              "Gleitkommaüberlauf.");
}

TEST(ErrorBox, TheWindowShortensALongQuoteAroundAnEllipsis)
{
    const std::string longest(LongestQuote, '7');
    EXPECT_EQ(windowBox(longest), notAReal(longest));

    const std::string end(QuotedEnds - 1, '0');
    EXPECT_EQ(windowBox("1" + std::string(LongestQuote, '0') + "X"),
              notAReal("1" + end + Ellipsis + end + "X"));
    EXPECT_EQ(windowBox("1" + std::string(1'000'000, '0') + "X"),
              notAReal("1" + end + Ellipsis + end + "X"));

    // Counted in characters, not bytes; the ends are shown as any quote.
    std::string umlauts;
    for (std::size_t i = 0; i <= LongestQuote; ++i)
        umlauts += "ä";
    std::string umlautEnd;
    for (std::size_t i = 0; i < QuotedEnds; ++i)
        umlautEnd += "ä";
    EXPECT_EQ(windowBox(umlauts), notAReal(umlautEnd + Ellipsis + umlautEnd));
    const std::string digits(LongestQuote, '1');
    EXPECT_EQ(windowBox("\u202E" + digits), notAReal("⟨U+202E⟩" + std::string(QuotedEnds - 1, '1') +
                                                     Ellipsis + std::string(QuotedEnds, '1')));
    // A right-to-left letter left out counts no more; one shown does.
    EXPECT_EQ(windowBox(digits + "\u05D0" + digits),
              notAReal(std::string(QuotedEnds, '1') + Ellipsis + std::string(QuotedEnds, '1')));
    EXPECT_EQ(windowBox(digits + "\u05D0"),
              notAReal(Fsi + std::string(QuotedEnds, '1') + Ellipsis +
                       std::string(QuotedEnds - 1, '1') + "\u05D0" + Pdi));
}

TEST(ErrorBox, EveryMessageQuotesALongTextByTheSameEnds)
{
    using korventa::calculation::shortQuote;
    const std::string end(QuotedEnds, '1');
    const std::string longText = std::string(9000, '1');
    EXPECT_EQ(shortQuote(longText), end + Ellipsis + end);
    EXPECT_EQ(shortQuote(std::string(LongestQuote, '1')), std::string(LongestQuote, '1'));

    // The tool's message for a field: the window's, without the window's names.
    EXPECT_EQ(errorBoxText(korventa::EConvertError(longText)), notAReal(end + Ellipsis + end));
    EXPECT_EQ(errorBoxText(korventa::EConvertError(longText)), windowBox(longText));
    // A refused expression quotes the number between the sentence's
    // apostrophes; a quoted apostrophe is a quote of its own.
    struct Row {
        std::string expression, box;
    };
    for (const Row& row : {
             Row{longText + "x", "Die Zahl '" + end + Ellipsis + end +
                                     "' an Stelle 1 ist kein gültiger Gleitkommawert."},
             Row{"x^2 + " + longText + "E-99999x",
                 "Die Zahl '" + end + Ellipsis + std::string(25, '1') +
                     "E-99999' an Stelle 7 ist kein gültiger Gleitkommawert."},
             Row{"x^2 '", "Unerwartetes Zeichen ''' an Stelle 5."},
         }) {
        try {
            korventa::command::textsFromExpression(row.expression, ".");
            ADD_FAILURE() << row.expression;
        } catch (const std::exception& refused) {
            EXPECT_EQ(errorBoxText(refused), row.box);
            EXPECT_EQ(korventa::calculation::windowErrorBoxText(refused), row.box);
        }
    }
}

} // namespace
