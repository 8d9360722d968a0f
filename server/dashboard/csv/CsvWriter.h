// Writes CSV a row at a time into a buffer that the caller drains (to a socket or stdout), so an
// export of any size keeps only a few rows in memory. Text cells that a spreadsheet would run as a
// formula (= + - or @ after optional spaces, or a leading tab or carriage return; never a plain
// number or a lone "-") are written with a leading apostrophe inside quotes, so they show as the
// text they are; numbers are written as numbers and booleans as 1 and 0.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace server {

class CsvWriter {
public:
    // `drain` receives the buffered text whenever it passes `flushAt` bytes, and at Flush().
    explicit CsvWriter(std::function<bool(std::string_view)> drain, std::size_t flushAt = 64 * 1024);

    void Text(std::string_view cell);
    void Number(double value);
    // A float as its shortest text (812.35, not 812.3499755859375).
    void Number(float value);
    void Integer(long long value);
    void Boolean(bool value);  // 1 or 0
    // A whole line of another text format (JSON lines), ended with LF; drains when the buffer is full.
    void Raw(std::string_view line);
    // Ends the row (CRLF, as spreadsheets expect); drains when the buffer is full.
    void EndRow();
    // Drains what is left. False once the drain has refused (the reader went away).
    bool Flush();
    bool Ok() const { return ok_; }

    // The cell as it is written, for tests and one-off cells.
    static std::string Cell(std::string_view text);

private:
    void Separator();

    std::function<bool(std::string_view)> drain_;
    std::size_t flushAt_;
    std::string buffer_;
    bool rowStarted_ = false;
    bool ok_ = true;
};

}  // namespace server
