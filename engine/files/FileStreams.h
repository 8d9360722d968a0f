// File streams for every build: the standard library's where it has them, and where it has none
// (libc++ for the browser build, built without file streams) an input and an output stream over C's
// stdio, with the few members the app uses (open, is_open, close, flush, tellp, the stream state).
#pragma once

#include <filesystem>
#include <ios>

#if !defined(MINDLAB_NO_FILE_STREAMS)
#include <fstream>
#else
#include <cstdio>
#include <istream>
#include <ostream>
#include <streambuf>
#endif

namespace engine {

#if !defined(MINDLAB_NO_FILE_STREAMS)

using InputFileStream = std::ifstream;
using OutputFileStream = std::ofstream;

#else

// A stream buffer over one FILE, unbuffered on our side (stdio buffers).
class StdioFileBuffer : public std::streambuf {
public:
    StdioFileBuffer() = default;
    ~StdioFileBuffer() override { close(); }
    StdioFileBuffer(const StdioFileBuffer&) = delete;
    StdioFileBuffer& operator=(const StdioFileBuffer&) = delete;

    bool open(const std::filesystem::path& path, std::ios::openmode mode);
    bool is_open() const { return file != nullptr; }
    bool close();

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int_type underflow() override;
    int_type uflow() override;
    std::streamsize xsgetn(char* data, std::streamsize count) override;
    int sync() override;
    pos_type seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode) override;

private:
    std::FILE* file = nullptr;
};

// An input or output stream over a StdioFileBuffer; the stream's own direction is always added to
// the mode it is opened with.
template <class Stream, std::ios::openmode Direction>
class StdioFileStream : public Stream {
public:
    StdioFileStream() : Stream(&buffer) {}
    explicit StdioFileStream(const std::filesystem::path& path, std::ios::openmode mode = Direction)
        : StdioFileStream() {
        open(path, mode);
    }
    void open(const std::filesystem::path& path, std::ios::openmode mode = Direction) {
        if (!buffer.open(path, mode | Direction)) this->setstate(std::ios::failbit);
        else this->clear();
    }
    bool is_open() const { return buffer.is_open(); }
    void close() {
        if (!buffer.close()) this->setstate(std::ios::failbit);
    }

private:
    StdioFileBuffer buffer;
};

using InputFileStream = StdioFileStream<std::istream, std::ios::in>;
using OutputFileStream = StdioFileStream<std::ostream, std::ios::out>;

#endif

}  // namespace engine
