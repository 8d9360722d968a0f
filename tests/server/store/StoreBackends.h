// The store under test on each back-end: a SQLite file in a temp folder, or a fresh database on
// the test's own PostgreSQL server. Store tests take the back-end as their parameter, so every
// case runs on both.
#pragma once

#include "server/store/ClassStore.h"
#include "tests/server/store/PostgresInstance.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace support {

enum class Backend { Sqlite, Postgres };

inline std::string BackendName(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

// The database a test on `backend` opens: "" for SQLite (the data folder's file), a new database on
// the test program's PostgreSQL server, or nothing (whyNot says why) when PostgreSQL is missing.
inline std::optional<std::string> DatabaseUrl(Backend backend, std::string& whyNot) {
    if (backend == Backend::Sqlite) return std::string();
    PostgresInstance* instance = PostgresInstance::Shared(whyNot);
    if (!instance) return std::nullopt;
    return instance->NewDatabaseUrl();
}

class StoreOnBackend : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            std::string whyNot;
            PostgresInstance* instance = PostgresInstance::Shared(whyNot);
            if (!instance) GTEST_SKIP() << "PostgreSQL store tests skipped: " << whyNot;
            url = instance->NewDatabaseUrl();
        }
        Reopen();
    }

    // Opens the same database again, as a restarted server would.
    void Reopen() {
        store.reset();
        auto opened = server::OpenClassStore(url, folder.Path());
        ASSERT_TRUE(opened.Ok()) << opened.ErrorMessage();
        store = std::move(*opened);
    }

    TempDir folder;
    std::string url;  // "" for SQLite
    std::unique_ptr<server::ClassStore> store;
};

}  // namespace support
