/*
 * Cuts lines out of blocks that may end anywhere, even inside a CR LF pair or the byte-order mark.
 * The first bytes are held until it is clear whether they are the mark; everything else is cut at
 * once, with an unfinished line carried over to the next block. The end of the input must be
 * announced after the last block, or a held remainder is never handed over.
 */
#include "cli/linesplitter.h"

#include <algorithm>
#include <utility>

namespace korventa::cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

void LineSplitter::feed(std::string_view bytes, const Take& take)
{
    if (m_atStart) {
        const std::size_t wanted = std::min(ByteOrderMark.size() - m_start.size(), bytes.size());
        m_start.append(bytes.substr(0, wanted));
        bytes.remove_prefix(wanted);
        // With only EF BB seen the decision waits for another block; an "a" as first byte settles
        // it at once.
        if (m_start.size() < ByteOrderMark.size() && ByteOrderMark.starts_with(m_start))
            return;
        m_atStart = false;
        const std::string start = std::exchange(m_start, {});
        if (start != ByteOrderMark)
            cut(start, take);
    }
    cut(bytes, take);
}

void LineSplitter::finish(const Take& take)
{
    if (m_atStart) {
        m_atStart = false;
        cut(std::exchange(m_start, {}), take);
    }
    // The flag is tested as well because a line past the limit has an empty buffer. Input that
    // ends in a line end yields no extra empty line.
    if (!m_partial.empty() || m_tooLong) {
        take(Line{m_tooLong ? std::string_view() : std::string_view(m_partial), m_tooLong});
        m_partial.clear();
        m_tooLong = false;
    }
}

void LineSplitter::cut(std::string_view bytes, const Take& take)
{
    if (bytes.empty())
        return;
    std::size_t start = 0;
    // The flag lasts for one byte only. An empty block has returned above, so it cannot use the
    // flag up.
    if (std::exchange(m_afterCr, false) && bytes[0] == '\n')
        start = 1;
    for (std::size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        const std::string_view piece = bytes.substr(start, i - start);
        // A line that lies wholly in this block is passed on as a view, without a copy.
        if (m_partial.empty() && !m_tooLong) {
            const bool tooLong = piece.size() > m_maxLineBytes;
            take(Line{tooLong ? std::string_view() : piece, tooLong});
        } else {
            keep(piece);
            take(Line{m_tooLong ? std::string_view() : std::string_view(m_partial), m_tooLong});
            m_partial.clear();
            m_tooLong = false;
        }
        if (bytes[i] == '\r') {
            if (i + 1 == bytes.size())
                m_afterCr = true;
            else if (bytes[i + 1] == '\n')
                ++i;
        }
        start = i + 1;
    }
    keep(bytes.substr(start));
}

void LineSplitter::keep(std::string_view piece)
{
    if (m_tooLong)
        return;
    if (m_partial.size() + piece.size() > m_maxLineBytes) {
        m_tooLong = true;
        m_partial.clear();
        return;
    }
    m_partial.append(piece);
}

} // namespace korventa::cli
