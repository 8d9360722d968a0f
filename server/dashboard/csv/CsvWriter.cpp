/*
 * Collects rows in one string and hands that string to the drain function when it grows large
 * enough. Each cell method calls Separator first, so a comma stands between cells and none before
 * the first, and EndRow resets that state. Text goes through AppendCell, which decides on quotes;
 * numbers and booleans go in directly. Rows below the threshold stay in the buffer until Flush is
 * called, as no destructor does it.
 */
#include "server/dashboard/csv/CsvWriter.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>

namespace server {
namespace {

// A plain number ("-5", "+3.2", "1e3") is data, not a formula, even where it starts like one.
bool IsPlainNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    bool digits = false;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        ++at;
        digits = true;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            ++at;
            digits = true;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass, while "." and a bare
    // sign do not.
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t exponent = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
        if (at == exponent) return false;
    }
    // The whole text must be used up: "-5+A1" stops at the second sign and so does not count as a
    // number.
    return at == text.size();
}

// What a spreadsheet would run: text whose first character after any spaces is = + - @, a tab or
// a carriage return. A lone "-" and a plain number are left as they are.
bool StartsLikeFormula(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const char c = text[first];
    if (c == '\t' || c == '\r') return true;
    if (c != '=' && c != '+' && c != '-' && c != '@') return false;
    if (text.substr(first) == "-") return false;
    return !IsPlainNumber(text.substr(first));
}

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

// Formula text is quoted even without a comma in it, to hold the apostrophe: =A"1 becomes
// "'=A""1".
void AppendCell(std::string& out, std::string_view text) {
    const bool formula = StartsLikeFormula(text);
    if (!formula && !NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    if (formula) out += '\'';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

CsvWriter::CsvWriter(std::function<bool(std::string_view)> drain, std::size_t flushAt)
    : drain_(std::move(drain)), flushAt_(flushAt) {
    buffer_.reserve(flushAt_ + 1024);
}

// Cells that write nothing still need this call, or a non-finite number would shift the later
// columns left.
void CsvWriter::Separator() {
    if (rowStarted_) buffer_ += ',';
    rowStarted_ = true;
}

void CsvWriter::Text(std::string_view cell) {
    Separator();
    AppendCell(buffer_, cell);
}

void CsvWriter::Number(double value) {
    Separator();
    if (!std::isfinite(value)) return;  // an empty cell rather than "nan", which a sheet reads as text
    fmt::format_to(std::back_inserter(buffer_), "{}", value);
}

void CsvWriter::Number(float value) {
    Separator();
    if (!std::isfinite(value)) return;
    fmt::format_to(std::back_inserter(buffer_), "{}", value);
}

void CsvWriter::Integer(long long value) {
    Separator();
    fmt::format_to(std::back_inserter(buffer_), "{}", value);
}

void CsvWriter::Boolean(bool value) {
    Separator();
    buffer_ += value ? '1' : '0';
}

// Leaves rowStarted_ alone, so it belongs between rows, not inside one.
void CsvWriter::Raw(std::string_view line) {
    buffer_ += line;
    buffer_ += '\n';
    if (buffer_.size() >= flushAt_) Flush();
}

void CsvWriter::EndRow() {
    buffer_ += "\r\n";
    rowStarted_ = false;
    if (buffer_.size() >= flushAt_) Flush();
}

bool CsvWriter::Flush() {
    // After one refusal the drain is not called again, yet the buffer is still cleared, so an
    // export that carries on does not grow in memory.
    if (ok_ && !buffer_.empty()) ok_ = drain_(buffer_);
    buffer_.clear();
    return ok_;
}

std::string CsvWriter::Cell(std::string_view text) {
    std::string out;
    AppendCell(out, text);
    return out;
}

}  // namespace server
