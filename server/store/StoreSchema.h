// The store's tables, written once for both back-ends: the dialect only changes how a row id and a
// real number are declared.
#pragma once

#include "server/store/SqlDatabase.h"

namespace server {

// Creates what is missing, inside the caller's transaction.
engine::serial::Status CreateSchema(SqlSession& session, SqlDialect dialect);

}  // namespace server
