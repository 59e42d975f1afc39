#include "command/errorbox.h"
#include "command/textreal.h"
#include "solver/faults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using korventa::command::errorBoxText;

TEST(ErrorBox, AppendsAPeriodAfterCharactersAboveIt)
{
    EXPECT_EQ(errorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
    EXPECT_EQ(errorBoxText("schon."), "schon.");
    EXPECT_EQ(errorBoxText("Klammer)"), "Klammer)");
    EXPECT_EQ(errorBoxText("Leer "), "Leer ");
    EXPECT_EQ(errorBoxText("Ende/"), "Ende/.");
    EXPECT_EQ(errorBoxText(""), "");
}

TEST(ErrorBox, IsolatesTheQuotedTextForTheWindow)
{
    const auto shown = [](const std::string& text) {
        return korventa::command::isolatedErrorBoxText(korventa::EConvertError(text));
    };
    const std::string fsi = "\u2068", pdi = "\u2069";
    const std::string tail = "' ist kein gültiger Gleitkommawert.";
    struct Row {
        std::string text, isolated;
    };
    for (const Row& row : {
             Row{"1,5", fsi + "1,5" + pdi},
             Row{"\u202E5,1", fsi + "\u202E5,1" + pdi},
             // An end of an isolate that the text did not start closes a
             // mark of ours, not the one around the text.
             Row{"\u2069\u202E1", fsi + fsi + "\u2069\u202E1" + pdi},
             // An isolate the text leaves open is closed before ours.
             Row{"\u2067\u202E1", fsi + "\u2067\u202E1" + pdi + pdi},
             // A paragraph separator ends every isolate: each paragraph
             // gets its own.
             Row{"\u202E1\u20292", fsi + "\u202E1" + pdi + "\u2029" + fsi + "2" + pdi},
             Row{"", fsi + pdi},
         })
        EXPECT_EQ(shown(row.text), "'" + row.isolated + tail) << row.text;
    // Other failures keep their message.
    EXPECT_EQ(korventa::command::isolatedErrorBoxText(korventa::EOverflow()),
              "Gleitkommaüberlauf.");
}

} // namespace
