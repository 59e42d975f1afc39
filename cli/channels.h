#pragma once
// Standard input and output as korventa-solve uses them: bytes in blocks,
// every read and every write checked, a failure reported with the system's
// reason and never taken for success.

#include <exception>
#include <span>
#include <string>
#include <string_view>

namespace korventa::cli {

// A read or a write that failed, with errno's value.
class ChannelFailure : public std::exception {
public:
    enum class Channel { Input, Output };
    // `fileName` names the file read in place of standard input, if any.
    ChannelFailure(Channel channel, int error, std::string_view fileName = {});

    Channel channel() const { return m_channel; }
    int error() const { return m_error; }
    // The German message for standard error, naming the channel and the
    // system's reason ("Die Standardausgabe kann nicht geschrieben werden:
    // kein Speicherplatz").
    const std::string& message() const { return m_message; }
    const char* what() const noexcept override { return m_message.c_str(); }

private:
    Channel m_channel;
    int m_error;
    std::string m_message;
};

class Input {
public:
    virtual ~Input() = default;
    // Reads at most buffer.size() bytes, waiting until one is there; returns
    // 0 at the end of the input. Throws ChannelFailure.
    virtual std::size_t read(std::span<char> buffer) = 0;
};

class Output {
public:
    virtual ~Output() = default;
    // Writes all of `bytes`, or throws ChannelFailure.
    virtual void write(std::string_view bytes) = 0;
};

// An open file descriptor, read or written with the system calls directly:
// nothing is buffered behind the caller's back, so every failure surfaces
// at the call that met it. A descriptor in non-blocking mode is waited for.
class FileInput final : public Input {
public:
    explicit FileInput(int descriptor) : m_descriptor(descriptor) {}
    // The file `name`, opened for reading and closed with the object; its
    // failures name it. Throws ChannelFailure when it cannot be opened.
    explicit FileInput(const std::string& name);
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;
    std::size_t read(std::span<char> buffer) override;

private:
    int m_descriptor;
    std::string m_name; // empty: a descriptor the object does not own
};

class FileOutput final : public Output {
public:
    explicit FileOutput(int descriptor) : m_descriptor(descriptor) {}
    void write(std::string_view bytes) override;

private:
    int m_descriptor;
};

} // namespace korventa::cli
