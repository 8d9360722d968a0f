/*
 * Runs SQL text on one libpq connection and hands each row to a visitor. Execute and SerializeOn
 * both end in Query, and Query in Run, which prepares the text, sends the parameters as text and
 * reads results until libpq has no more. A failure there sets a flag that nothing here clears, so
 * the connection's owner can tell that it should not be reused. No lock guards the connection or
 * the map of statement names, so one thread at a time may use an object.
 */
#include "server/store/postgres/PostgresConnection.h"

#include <libpq-fe.h>

#include <cstdio>

namespace server {

namespace {

using engine::serial::Error;
using engine::serial::Result;
using engine::serial::Status;

// The advisory lock space of this program, so that its keys cannot meet another program's.
constexpr std::int64_t LOCK_SPACE = std::int64_t{0x6d696e64} << 32;

// A null result means the failure belongs to the connection, so its message is read instead. The
// text is copied, so the caller may clear the result or finish the connection afterwards, but not
// before. libpq ends its messages with a newline, which is trimmed so that they fit inside a
// longer sentence.
std::string Message(const PGconn* connection, const PGresult* result) {
    std::string text = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text.empty() ? "the database gave no reason" : text;
}

// Seventeen significant digits bring a double back exactly: 0.1 is sent as 0.10000000000000001.
// The longest such text, like -1.7976931348623157e+308, has 24 characters and fits the buffer. A
// null yields an empty string here, and Run sends a null pointer in its place.
std::string ParameterText(const SqlValue& value) {
    if (auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (auto* real = std::get_if<double>(&value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", *real);
        return text;
    }
    if (auto* text = std::get_if<std::string>(&value)) return *text;
    return {};
}

}  // namespace

Result<std::unique_ptr<PostgresConnection>> PostgresConnection::Open(const std::string& url) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
        // The URL may hold a password: the message names the failure, never the URL.
        std::string reason = connection ? Message(connection, nullptr) : "out of memory";
        // A failed PQconnectdb still returns an object that must be freed, and PQfinish accepts
        // null. The reason is copied first because its text lives in that object.
        PQfinish(connection);
        return Error{"cannot connect to the PostgreSQL database: " + reason};
    }
    // "relation already exists, skipping" and the like are not for the server's log.
    PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<PostgresConnection>(new PostgresConnection(connection));
}

PostgresConnection::~PostgresConnection() { PQfinish(connection); }

// Reads only what libpq already knows, without asking the server, so a connection the server has
// just closed can still look healthy until its next use. Requiring the idle state also rules out
// one left inside an open or failed transaction.
bool PostgresConnection::Healthy() const {
    return PQstatus(connection) == CONNECTION_OK && PQtransactionStatus(connection) == PQTRANS_IDLE;
}

bool PostgresConnection::Broken() const { return PQstatus(connection) != CONNECTION_OK; }

// Each distinct text is prepared once per connection and found again by its full wording. Names
// follow the map's size: with two statements held the next is "s3", and if preparing it fails
// nothing is stored, so "s3" is tried again.
Result<std::string> PostgresConnection::Prepare(std::string_view sql) {
    std::string key(sql);
    if (auto found = statementNames.find(key); found != statementNames.end()) return found->second;
    std::string name = "s" + std::to_string(statementNames.size() + 1);
    PGresult* result = PQprepare(connection, name.c_str(), key.c_str(), 0, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    std::string message = ok ? "" : Message(connection, result);
    PQclear(result);
    if (!ok) return Error{"cannot prepare a statement: " + message};
    statementNames.emplace(std::move(key), name);
    return name;
}

Status PostgresConnection::Execute(std::string_view sql, const SqlParams& params) {
    return Query(sql, params, [](const SqlRow&) { return true; });
}

Status PostgresConnection::Query(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    Status status = Run(sql, params, visit);
    if (!status) failed = true;
    return status;
}

// Reads what is left of a query's results, so the connection is ready for the next one.
Status PostgresConnection::Drain(Status status) {
    // libpq accepts no new command until PQgetResult has returned null. Only the first error is
    // kept, as later ones tend to follow from it.
    while (PGresult* rest = PQgetResult(connection)) {
        if (status && PQresultStatus(rest) == PGRES_FATAL_ERROR) status = Error{Message(connection, rest)};
        PQclear(rest);
    }
    return status;
}

Status PostgresConnection::Run(std::string_view sql, const SqlParams& params, const SqlRowVisitor& visit) {
    auto name = Prepare(sql);
    if (!name) return Error{name.ErrorMessage()};
    std::vector<std::string> texts;
    std::vector<const char*> values;
    texts.reserve(params.size());
    for (const SqlValue& value : params) texts.push_back(ParameterText(value));
    // The pointers are taken once the vector is full, because a vector that grows moves its
    // strings and can leave earlier pointers dangling. A null pointer means SQL NULL, while an
    // empty string stays an empty text.
    for (std::size_t i = 0; i < params.size(); ++i) {
        values.push_back(std::holds_alternative<std::monostate>(params[i]) ? nullptr : texts[i].c_str());
    }
    if (!PQsendQueryPrepared(connection, name->c_str(), static_cast<int>(values.size()), values.data(), nullptr,
                             nullptr, 0)) {
        return Error{"cannot send a statement: " + Message(connection, nullptr)};
    }
    // This must come straight after the send and before the first PQgetResult. Each row then
    // arrives as a result of its own, and a last result without rows closes the set.
    PQsetSingleRowMode(connection);
    SqlRow row;
    bool wanted = true;
    while (PGresult* result = PQgetResult(connection)) {
        const ExecStatusType state = PQresultStatus(result);
        if (state == PGRES_FATAL_ERROR || state == PGRES_BAD_RESPONSE || state == PGRES_NONFATAL_ERROR) {
            // Rows read before the error have already gone to the visitor. This local hides the
            // member of the same name, which Query sets from the returned status.
            Status failed = Error{Message(connection, result)};
            PQclear(result);
            return Drain(failed);
        }
        if (state == PGRES_SINGLE_TUPLE && wanted) {
            const int columns = PQnfields(result);
            row.cells.clear();
            for (int column = 0; column < columns; ++column) {
                if (PQgetisnull(result, 0, column)) {
                    row.cells.emplace_back(std::monostate{});
                } else {
                    // Cells arrive as text whatever the column's type, so a BIGINT 42 is the
                    // string "42".
                    row.cells.emplace_back(std::string(PQgetvalue(result, 0, column),
                                                       static_cast<std::size_t>(PQgetlength(result, 0, column))));
                }
            }
            // A visitor that returns false gets no more rows, but the loop still reads and drops
            // the rest to leave the connection ready, and an error among them still fails the
            // query.
            wanted = visit(row);
        }
        PQclear(result);
    }
    return {};
}

Status PostgresConnection::SerializeOn(std::int64_t key) {
    // The key's low 32 bits fill the lower half under LOCK_SPACE: key 5 locks 0x6d696e6400000005.
    // Keys that differ only in their upper half share a lock. The lock lasts as long as the
    // transaction, so this belongs after a BEGIN.
    return Execute("SELECT pg_advisory_xact_lock(CAST($1 AS BIGINT))",
                   {SqlInt(LOCK_SPACE | (key & std::int64_t{0xffffffff}))});
}

}  // namespace server
