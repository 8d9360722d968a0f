// The store's tables, written once for both back-ends: the dialect only changes how a row id and a
// real number are declared.
#pragma once

#include "server/store/SqlDatabase.h"

namespace server {

engine::serial::Status CreateSchema(SqlDatabase& database);

}  // namespace server
