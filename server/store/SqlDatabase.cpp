/*
 * Provides two helpers for statements: one fetches at most one row, the other builds numbered
 * placeholders.
 */
#include "server/store/SqlDatabase.h"

namespace server {

engine::serial::Result<std::optional<SqlRow>> QueryRow(SqlSession& session, std::string_view sql,
                                                       const SqlParams& params) {
    std::optional<SqlRow> first;
    engine::serial::Status status = session.Query(sql, params, [&](const SqlRow& row) {
        // Copied out so that the row outlives the walk.
        first = row;
        return false;
    });
    if (!status) return engine::serial::Error{status.ErrorMessage()};
    return first;
}

// Numbering runs on across rows, so values are bound row by row: 2 rows of 3 end with $6. Zero
// rows give empty text.
std::string SqlValueRows(std::size_t rows, std::size_t columns) {
    std::string text;
    std::size_t number = 1;
    for (std::size_t row = 0; row < rows; ++row) {
        text += row ? ", (" : "(";
        for (std::size_t column = 0; column < columns; ++column) {
            if (column) text += ", ";
            text += "$" + std::to_string(number++);
        }
        text += ")";
    }
    return text;
}

}  // namespace server
