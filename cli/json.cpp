#include "cli/json.h"

#include "command/utf8.h"

#include <charconv>

namespace korventa::cli {

using command::utf8SequenceLength;

namespace {

bool isPlainAscii(unsigned char c)
{
    return c >= 0x20 && c < 0x80 && c != '"' && c != '\\';
}

} // namespace

void appendJsonString(std::string& out, std::string_view text)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        // Plain printable ASCII goes over in one piece.
        std::size_t plain = i;
        while (plain < text.size() && isPlainAscii(static_cast<unsigned char>(text[plain])))
            ++plain;
        out.append(text.substr(i, plain - i));
        if ((i = plain) == text.size())
            break;

        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += "\\u00";
                out += Hex[c >> 4];
                out += Hex[c & 0xF];
            }
            ++i;
        } else if (const std::size_t length = utf8SequenceLength(text.substr(i)); length != 0) {
            out.append(text.substr(i, length));
            i += length;
        } else {
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
}

void appendJsonNumber(std::string& out, double value)
{
    char buffer[32];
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
            for (const std::string& text : *solution.expandedTexts) {
                if (&text != &solution.expandedTexts->front())
                    out += ", ";
                appendJsonString(out, text);
            }
            out += "], ";
        } else {
            out += "null, ";
        }
    }
    const std::span<const verify::Root> roots = solution.roots();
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
        if (const auto& certificate = roots[i].certificate) {
            out += ", \"radius\": ";
            appendJsonNumber(out, certificate->radius);
            out += ", \"multiplicity\": ";
            out += std::to_string(certificate->multiplicity);
        } else {
            out += ", \"radius\": null, \"multiplicity\": null";
        }
        if (solution.exactForms) {
            out += ", \"exact\": ";
            if (roots[i].exact)
                appendJsonString(out, roots[i].exact->ascii);
            else
                out += "null";
        }
        out += '}';
    }
    out += solution.verified ? "], \"verified\": true" : "], \"verified\": false";
    out += solution.mended ? ", \"mended\": true, \"error\": " : ", \"mended\": false, \"error\": ";
    if (solution.error)
        appendJsonString(out, *solution.error);
    else
        out += "null";
    out += "}\n";
}

} // namespace korventa::cli
