/*
 * Implements the stream buffer for builds without standard file streams by passing each read,
 * write, flush and seek to one C FILE. No get or put area is set up, so the stream comes back to
 * these methods for its characters, and stdio does the buffering. With no file open, the transfers
 * report end of file or zero bytes.
 */
#include "engine/files/FileStreams.h"

#if defined(MINDLAB_NO_FILE_STREAMS)

namespace engine {

bool StdioFileBuffer::open(const std::filesystem::path& path, std::ios::openmode mode) {
    close();
    const bool append = (mode & std::ios::app) != 0;
    const bool write = (mode & std::ios::out) != 0;
    // Append wins over plain write, so out with app keeps the old content, while out alone empties
    // the file.
    const char* how = append ? "ab" : write ? "wb" : "rb";
    file = std::fopen(path.c_str(), how);
    return file != nullptr;
}

bool StdioFileBuffer::close() {
    if (!file) return true;
    const bool closed = std::fclose(file) == 0;
    // Cleared even when fclose fails, because the FILE may not be used again after that call.
    file = nullptr;
    return closed;
}

StdioFileBuffer::int_type StdioFileBuffer::overflow(int_type c) {
    if (!file) return traits_type::eof();
    // A call with eof carries no character to write, so it answers with success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    return std::fputc(c, file) == EOF ? traits_type::eof() : c;
}

std::streamsize StdioFileBuffer::xsputn(const char* data, std::streamsize count) {
    if (!file) return 0;
    return static_cast<std::streamsize>(std::fwrite(data, 1, static_cast<std::size_t>(count), file));
}

StdioFileBuffer::int_type StdioFileBuffer::underflow() {
    if (!file) return traits_type::eof();
    const int c = std::fgetc(file);
    if (c == EOF) return traits_type::eof();
    // underflow must only peek, so the character is pushed back; uflow is the version that
    // consumes it.
    std::ungetc(c, file);
    return c;
}

StdioFileBuffer::int_type StdioFileBuffer::uflow() {
    if (!file) return traits_type::eof();
    const int c = std::fgetc(file);
    return c == EOF ? traits_type::eof() : c;
}

std::streamsize StdioFileBuffer::xsgetn(char* data, std::streamsize count) {
    if (!file) return 0;
    return static_cast<std::streamsize>(std::fread(data, 1, static_cast<std::size_t>(count), file));
}

int StdioFileBuffer::sync() { return file && std::fflush(file) == 0 ? 0 : -1; }

StdioFileBuffer::pos_type StdioFileBuffer::seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode) {
    if (!file) return pos_type(off_type(-1));
    const int whence = direction == std::ios::beg ? SEEK_SET : direction == std::ios::cur ? SEEK_CUR : SEEK_END;
    // A plain position query (offset 0 from the current place) skips fseek and only asks ftell.
    if (!(offset == 0 && direction == std::ios::cur) && std::fseek(file, static_cast<long>(offset), whence) != 0)
        return pos_type(off_type(-1));
    return pos_type(off_type(std::ftell(file)));
}

}  // namespace engine

#endif
