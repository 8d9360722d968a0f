// `mindlab-server backup FILE` and `restore FILE` for the SQLite store. A backup is taken while
// the server runs and posts keep arriving (SQLite's online backup: one consistent snapshot);
// a restore checks the file and puts it in place of the store, and wants the server stopped.
// A PostgreSQL store is copied with pg_dump instead; both commands say so.
#pragma once

#include "server/app/ServerSettings.h"
#include "server/store/ClassStore.h"

#include <cstdio>
#include <string>

namespace server {

class BackupCommand {
public:
    static int Backup(ClassStore& store, const std::string& file, std::FILE* out, std::FILE* err);
    static int Restore(const ServerSettings& settings, const std::string& file, std::FILE* out, std::FILE* err);
};

}  // namespace server
