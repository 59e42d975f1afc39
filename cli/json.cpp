/*
 * Writes a Solution as one line of JSON, appending straight to the caller's string instead of
 * building a tree first. appendJsonObject lays out the members in a fixed order and hands texts to
 * appendJsonString and doubles to appendJsonNumber. The string is never cleared here, so the
 * objects of several lines can follow one another in it. Line feeds inside texts are escaped,
 * which keeps each object on its own line.
 */
#include "cli/json.h"

#include "command/utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace korventa::cli {

namespace {

// \uXXXX, as two escapes of a surrogate pair above U+FFFF.
void appendUnicodeEscape(std::string& out, char32_t c)
{
    const auto escape = [&](std::uint32_t unit) {
        out += "\\u";
        command::appendHex(out, unit, 4, command::HexCase::Lower);
    };
    if (c <= 0xFFFF) {
        escape(c);
    } else {
        // For U+1F600 the offset is 0xF600: its upper ten bits, 0x3D, give d83d and its lower ten,
        // 0x200, give de00.
        escape(0xD800 + ((c - 0x10000) >> 10));
        escape(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    out += '"';
    // Printable ASCII but the quote and the backslash stands as it is: the
    // digits of a root, most numbers' texts.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; })) {
        out.append(text);
        out += '"';
        return;
    }
    command::forEachCharacter(text, [&](const command::Utf8Character& c) {
        switch (c.codePoint) {
        case U'"':
            out += "\\\"";
            return;
        case U'\\':
            out += "\\\\";
            return;
        case U'\t':
            out += "\\t";
            return;
        case U'\n':
            out += "\\n";
            return;
        case U'\r':
            out += "\\r";
            return;
        default:
            break;
        }
        // The returns above end only the current character's call, not the function. An invalid
        // byte takes the escape too, so its raw value never reaches the output.
        if (c.valid && !command::isHiddenCharacter(c.codePoint))
            out += c.bytes;
        else
            appendUnicodeEscape(out, c.codePoint);
    });
    out += '"';
}

void appendJsonNumber(std::string& out, double value)
{
    char buffer[32];
    // The shortest form of a double has at most 24 characters, as in -2.2250738585072014e-308, so
    // the buffer suffices and the error code is not looked at. No terminating zero is written;
    // result.ptr marks the end. Infinity and NaN would come out as words that JSON lacks, hence
    // finite values only.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendJsonObject(std::string& out, const Solution& solution)
{
    out += '{';
    if (solution.fromExpression) {
        out += "\"coefficients\": ";
        if (solution.expandedTexts) {
            out += '[';
            // Highest power first, as the command line takes them.
            for (auto text = solution.expandedTexts->rbegin();
                 text != solution.expandedTexts->rend(); ++text) {
                if (text != solution.expandedTexts->rbegin())
                    out += ", ";
                appendJsonString(out, *text);
            }
            out += "], ";
        } else {
            out += "null, ";
        }
    }
    const std::span<const calculation::Root> roots = solution.roots();
    // Both arrays run over the same roots, so entry i of one belongs to entry i of the other.
    out += "\"lines\": [";
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (i != 0)
            out += ", ";
        appendJsonString(out, roots[i].text);
    }
    out += "], \"roots\": [";
    for (std::size_t i = 0; i < roots.size(); ++i) {
        out += i != 0 ? ", {\"re\": " : "{\"re\": ";
        appendJsonNumber(out, roots[i].value.x);
        out += ", \"im\": ";
        appendJsonNumber(out, roots[i].value.y);
        if (solution.digits > 0) {
            if (const auto& digits = roots[i].digits) {
                out += ", \"reDigits\": ";
                appendJsonString(out, digits->re);
                out += ", \"imDigits\": ";
                appendJsonString(out, digits->im);
            } else {
                // The members stay, as null, so that with digits asked for each root has the same
                // keys.
                out += ", \"reDigits\": null, \"imDigits\": null";
            }
        }
        if (const auto& certificate = roots[i].certificate) {
            out += ", \"radius\": ";
            appendJsonNumber(out, certificate->radius);
            out += ", \"multiplicity\": ";
            out += std::to_string(certificate->multiplicity);
        } else {
            out += ", \"radius\": null, \"multiplicity\": null";
        }
        out += ", \"count\": ";
        // The count comes from the value, not the certificate, so an unverified root has one too.
        out += std::to_string(roots[i].value.dividedOut);
        if (solution.exactForms) {
            out += ", \"exact\": ";
            if (roots[i].exact)
                appendJsonString(out, roots[i].exact->ascii);
            else
                out += "null";
        }
        out += '}';
    }
    // Either branch closes the roots array.
    out += solution.everyNumber ? "], \"everyNumber\": true" : "]";
    out += solution.verified ? ", \"verified\": true" : ", \"verified\": false";
    out += solution.mended ? ", \"mended\": true" : ", \"mended\": false";
    if (solution.digits > 0)
        out += solution.digitsProven ? ", \"digitsProven\": true" : ", \"digitsProven\": false";
    out += ", \"error\": ";
    if (solution.error)
        appendJsonString(out, *solution.error);
    else
        out += "null";
    out += "}\n";
}

} // namespace korventa::cli
