#include "server/dashboard/csv/CsvWriter.h"

#include <fmt/format.h>

#include <cmath>

namespace server {
namespace {

bool StartsLikeFormula(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r';
}

bool NeedsQuotes(std::string_view text) {
    return text.find_first_of(",\"\r\n") != std::string_view::npos;
}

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
    buffer_ += value ? "true" : "false";
}

void CsvWriter::EndRow() {
    buffer_ += "\r\n";
    rowStarted_ = false;
    if (buffer_.size() >= flushAt_) Flush();
}

bool CsvWriter::Flush() {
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
