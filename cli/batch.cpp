#include "cli/batch.h"

#include "cli/json.h"
#include "command/equation.h"
#include "command/expression.h"
#include "command/polynomialtext.h"
#include "words/messages.h"

#include <oneapi/tbb/global_control.h>
#include <oneapi/tbb/info.h>
#include <oneapi/tbb/parallel_pipeline.h>
#include <oneapi/tbb/task_arena.h>

#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <stdexcept>

namespace korventa::cli {

namespace {

constexpr std::size_t MaxTexts = command::CoefficientCount;

// Read size of the input; a block holds the lines that end in one read.
constexpr std::size_t ReadBytes = 64 * 1024;

// Lines read together, answered together and written together.
struct Block {
    struct Span {
        std::size_t offset;
        std::size_t size;
        bool tooLong;
    };

    Block(std::string_view separator, calculation::Checking checking, bool exactForms, int digits)
        : answerer(separator, checking, exactForms, digits)
    {}

    void clear()
    {
        text.clear();
        lines.clear();
        output.clear();
    }

    std::string text; // the lines' texts one after the other
    std::vector<Span> lines;
    std::string output;
    LineAnswerer answerer;
    std::atomic<bool> busy = false; // from its read until it is written
};

} // namespace

void LineAnswerer::answer(const Line& line, std::string& out)
{
    m_solution.clear();
    if (line.tooLong) {
        m_solution.error = words::LineTooLong;
    } else if (command::looksLikeExpression(line.text)) {
        solveExpression(line.text, m_separator, m_checking, m_solution);
    } else {
        command::splitBlanks(line.text, m_texts);
        if (m_texts.empty())
            m_solution.error = words::NoCoefficientsInLine;
        else if (m_texts.size() > MaxTexts)
            m_solution.error = words::TooManyCoefficientsInLine;
        else
            solve(m_texts, m_separator, m_checking, m_solution);
    }
    appendJsonObject(out, m_solution);
    m_allVerified = m_allVerified && m_solution.verified && !m_solution.error &&
                    (m_solution.digits == 0 || m_solution.digitsProven);
}

int defaultJobCount()
{
    return oneapi::tbb::info::default_concurrency();
}

bool runBatch(Input& in, Output& out, std::string_view separator, calculation::Checking checking,
              bool exactForms, int digits, int jobs)
{
    // Blocks in flight: enough to keep every thread busy while one block is
    // read and another written. They are made once and used in turn: block
    // k goes where block k - inFlight was, which has been written by then,
    // since blocks are written in order and the pipeline lets no more than
    // inFlight be live; `busy` checks it.
    const std::size_t inFlight = 4 * static_cast<std::size_t>(jobs);
    std::deque<Block> blocks;
    for (std::size_t k = 0; k < inFlight; ++k)
        blocks.emplace_back(separator, checking, exactForms, digits);

    LineSplitter splitter;
    std::array<char, ReadBytes> buffer;
    std::size_t next = 0;
    bool ended = false;
    std::optional<ChannelFailure> readFailure;

    const auto readBlock = [&](oneapi::tbb::flow_control& control) -> Block* {
        Block& block = blocks[next++ % inFlight];
        if (block.busy.exchange(true))
            throw std::logic_error("a block was reused before it was written");
        block.clear();
        const LineSplitter::Take take = [&block](const Line& line) {
            block.lines.push_back({block.text.size(), line.text.size(), line.tooLong});
            block.text.append(line.text);
        };
        while (block.lines.empty() && !ended) {
            try {
                const std::size_t got = in.read(buffer);
                if (got == 0) {
                    splitter.finish(take);
                    ended = true;
                } else {
                    splitter.feed(std::string_view(buffer.data(), got), take);
                }
            } catch (const ChannelFailure& failure) {
                // What was read in full is still answered; the line cut
                // short by the failure is not.
                readFailure = failure;
                ended = true;
            }
        }
        if (block.lines.empty()) {
            block.busy = false;
            control.stop();
            return nullptr;
        }
        return &block;
    };
    const auto answerBlock = [](Block* block) {
        for (const Block::Span& span : block->lines) {
            const Line line{std::string_view(block->text).substr(span.offset, span.size),
                            span.tooLong};
            block->answerer.answer(line, block->output);
        }
        return block;
    };
    const auto writeBlock = [&](Block* block) {
        out.write(block->output);
        block->busy = false;
    };

    using oneapi::tbb::filter_mode;
    using oneapi::tbb::make_filter;
    oneapi::tbb::global_control threads(oneapi::tbb::global_control::max_allowed_parallelism,
                                        static_cast<std::size_t>(jobs));
    oneapi::tbb::task_arena arena(jobs);
    arena.execute([&] {
        oneapi::tbb::parallel_pipeline(
            inFlight, make_filter<void, Block*>(filter_mode::serial_in_order, readBlock) &
                          make_filter<Block*, Block*>(filter_mode::parallel, answerBlock) &
                          make_filter<Block*, void>(filter_mode::serial_in_order, writeBlock));
    });
    if (readFailure)
        throw *readFailure;
    bool allVerified = true;
    for (const Block& block : blocks)
        allVerified = allVerified && block.answerer.allVerified();
    return allVerified;
}

} // namespace korventa::cli
