/*
 * Moves bytes through file descriptors with bare read and write calls, and turns a failing call
 * into a ChannelFailure that carries errno and a finished message. Both directions try again after
 * a signal, and go through waitFor when a non-blocking descriptor has nothing to give or no room.
 * Callers therefore meet only data, the end of the input or an exception.
 */
#include "cli/channels.h"

#include "calculation/errorbox.h"
#include "words/messages.h"
#include "words/systemreason.h"

#include <cerrno>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace korventa::cli {

namespace {

// Waits until the descriptor is ready after EAGAIN. A poll that fails
// leaves the next call to meet and report the failure.
void waitFor(int descriptor, short events)
{
    pollfd ready{descriptor, events, 0};
    while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
    }
}

} // namespace

ChannelFailure::ChannelFailure(Channel channel, int error, std::string_view fileName)
    : m_channel(channel), m_error(error),
      m_message(
          (fileName.empty()
               ? std::string(channel == Channel::Input ? words::InputFailed : words::OutputFailed)
               : words::filled(words::FileNotReadable, {calculation::shortQuote(fileName)})) +
          words::systemReason(error))
{}

FileInput::FileInput(const std::string& name)
    : m_descriptor(::open(name.c_str(), O_RDONLY | O_CLOEXEC)), m_name(name)
{
    if (m_descriptor < 0)
        throw ChannelFailure(ChannelFailure::Channel::Input, errno, m_name);
}

FileInput::~FileInput()
{
    // The name doubles as the mark of ownership: a descriptor passed in by number leaves it empty
    // and stays open here. A failed open throws from the constructor, so no destructor runs for
    // it.
    if (!m_name.empty())
        ::close(m_descriptor);
}

std::size_t FileInput::read(std::span<char> buffer)
{
    for (;;) {
        const ssize_t got = ::read(m_descriptor, buffer.data(), buffer.size());
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            waitFor(m_descriptor, POLLIN);
        else if (errno != EINTR)
            throw ChannelFailure(ChannelFailure::Channel::Input, errno, m_name);
    }
}

void FileOutput::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t put = ::write(m_descriptor, bytes.data(), bytes.size());
        // A write may take only a part: of 10 bytes with 4 taken, the last 6 go round again.
        if (put >= 0)
            bytes.remove_prefix(static_cast<std::size_t>(put));
        else if (errno == EAGAIN || errno == EWOULDBLOCK)
            waitFor(m_descriptor, POLLOUT);
        else if (errno != EINTR)
            throw ChannelFailure(ChannelFailure::Channel::Output, errno);
    }
}

} // namespace korventa::cli
