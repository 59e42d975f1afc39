#pragma once
// The lines of a batch input, cut from the blocks in which it arrives.
//
// A line ends at LF, CR or CR LF, so files from every platform read alike;
// a UTF-8 byte-order mark at the very start is not part of the first line;
// the last line needs no line end. Memory does not depend on the input: a
// line longer than the limit is not kept but reported as too long when its
// end comes, and the lines after it are read as usual.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace korventa::cli {

struct Line {
    std::string_view text; // empty when the line is too long
    bool tooLong = false;
};

class LineSplitter {
public:
    // The longest line that is read, in bytes without its line end: 1 MiB.
    static constexpr std::size_t MaxLineBytes = std::size_t{1} << 20;

    using Take = std::function<void(const Line&)>;

    explicit LineSplitter(std::size_t maxLineBytes = MaxLineBytes) : m_maxLineBytes(maxLineBytes) {}

    // Cuts the next bytes of the input, handing every line that ends in them
    // to `take`; a line's text lives until `take` returns.
    void feed(std::string_view bytes, const Take& take);
    // The end of the input: hands over the last line if it has no line end.
    void finish(const Take& take);

private:
    void cut(std::string_view bytes, const Take& take);
    void keep(std::string_view piece);

    std::size_t m_maxLineBytes;
    std::string m_partial;  // the start of a line whose end has not come yet
    bool m_tooLong = false; // the line being read has passed the limit
    bool m_afterCr = false; // the last byte was a CR: a LF now is its pair
    bool m_atStart = true;  // a byte-order mark may still be coming
    std::string m_start;    // the first bytes, while they may be the mark
};

} // namespace korventa::cli
