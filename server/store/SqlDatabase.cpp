/*
 * Gets at most one row from a query: an empty optional means that no row came, and a failed query
 * stays an error.
 */
#include "server/store/SqlDatabase.h"

namespace server {

engine::serial::Result<std::optional<SqlRow>> QueryRow(SqlSession& session, std::string_view sql,
                                                       const SqlParams& params) {
    std::optional<SqlRow> first;
    engine::serial::Status status = session.Query(sql, params, [&](const SqlRow& row) {
        // Copied, because a back-end may refill the same row object.
        first = row;
        return false;
    });
    if (!status) return engine::serial::Error{status.ErrorMessage()};
    return first;
}

}  // namespace server
