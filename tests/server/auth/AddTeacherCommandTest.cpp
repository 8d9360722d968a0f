/*
 * Runs the command that stores a teacher's password, and the command that prints a class as CSV,
 * against a real class store. Streams stands in for the terminal: the typed lines go in as a
 * string, and Out and Err give back what the command printed. Each test then checks the exit code,
 * the text and what the store holds afterwards, because a refusal must also leave the stored data
 * as it was. The last test starts the server binary as a process of its own, since the order of
 * its arguments can only be tried from outside.
 */
#include "server/auth/AddTeacherCommand.h"
#include "server/auth/PasswordHasher.h"
#include "server/dashboard/csv/ExportCsvCommand.h"
#include "server/store/ClassStore.h"
#include "tests/server/dashboard/ClassData.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

using server::AddTeacherCommand;

// Three in-memory stdio streams for one run of a command. open_memstream keeps the addresses of
// the text and size members and writes to them later, so an object must stay where it was built: a
// copy would close the same streams and free the same buffers twice.
struct Streams {
    // fmemopen reads straight from the buffer it is given, so the input is first copied into
    // typed, which lives as long as the stream.
    explicit Streams(const std::string& input) : typed(input) {
        in = fmemopen(typed.data(), typed.size(), "r");
        out = open_memstream(&outText, &outSize);
        err = open_memstream(&errText, &errSize);
    }
    ~Streams() {
        // Close before free: fclose flushes and may still write to the buffer. The buffers come
        // from open_memstream, which leaves freeing them to the caller.
        std::fclose(in);
        std::fclose(out);
        std::fclose(err);
        std::free(outText);
        std::free(errText);
    }
    std::string Out() {
        // The pointer and size are only up to date after a flush, and the buffer can move as more
        // is written, so the caller gets a copy.
        std::fflush(out);
        return std::string(outText, outSize);
    }
    std::string Err() {
        std::fflush(err);
        return std::string(errText, errSize);
    }

    std::string typed;
    std::FILE* in = nullptr;
    std::FILE* out = nullptr;
    std::FILE* err = nullptr;
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0;
    std::size_t errSize = 0;
};

TEST(AddTeacherCommandTest, StoresAnArgon2idHashOfThePasswordReadFromAPipe) {
    support::DashboardServer dashboard;
    // The password is typed twice, one line each; the second line is the confirmation.
    Streams streams("correct horse battery\ncorrect horse battery\n");
    ASSERT_EQ(AddTeacherCommand::Run(dashboard.Store(), "ms.khan", false, streams.in, streams.out, streams.err), 0)
        << streams.Err();
    EXPECT_EQ(streams.Out(), "Teacher ms.khan can now sign in to the dashboard.\n");
    // The first star opens the store's result, and what is left is an optional that is empty when
    // no such teacher exists.
    const auto teacher = *dashboard.Store().FindTeacher("ms.khan");
    ASSERT_TRUE(teacher);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(teacher->passwordHash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(teacher->passwordHash.find("correct horse"), std::string::npos);
    EXPECT_TRUE(server::PasswordHasher::Verify(teacher->passwordHash, "correct horse battery"));
    // One letter short of the right password: a hash of a cut or loosely compared text would show
    // here.
    EXPECT_FALSE(server::PasswordHasher::Verify(teacher->passwordHash, "correct horse batter"));
}

TEST(AddTeacherCommandTest, RefusesAMissingNameOrAShortOrMissingPasswordAndStoresNothing) {
    support::DashboardServer dashboard;
    struct Case {
        std::string name;
        std::string typed;
        std::string message;
    };
    // The last case ends after one line, so the missing confirmation counts as a different
    // password; the empty input has no first line either and gets its own message.
    const std::vector<Case> cases = {
        {"", "correct horse battery\ncorrect horse battery\n", "give the teacher's name"},
        {"ms.khan", "short\nshort\n", "the password is too short"},
        {"ms.khan", "", "no password was typed"},
        {"ms.khan", "correct horse battery\ncorrect horse batter\n", "the two passwords differ"},
        {"ms.khan", "correct horse battery\n", "the two passwords differ"},
    };
    for (const Case& c : cases) {
        Streams streams(c.typed);
        EXPECT_NE(AddTeacherCommand::Run(dashboard.Store(), c.name, false, streams.in, streams.out, streams.err), 0);
        EXPECT_NE(streams.Err().find(c.message), std::string::npos) << streams.Err();
    }
    // All cases share one store, so this one lookup after the loop covers each refusal made under
    // this name.
    EXPECT_FALSE(*dashboard.Store().FindTeacher("ms.khan"));
}

// The first typed line answers the question and the next two are the new password. The cases share
// one account and run in order: the two refusals must come before the yes, which replaces the
// password they expect to find.
TEST(AddTeacherCommandTest, AsksBeforeReplacingAPasswordAndKeepsItUnlessTheAnswerIsYes) {
    support::DashboardServer dashboard;
    dashboard.AddTeacher("ms.khan", "the old password");
    struct Case {
        std::string typed;
        int exitCode;
        std::string password;  // the one that opens the account afterwards
    };
    // An empty line counts as no, as the capital N in the prompt promises. New passwords follow
    // the refusals too, so a command that ignored the answer would store them and fail the check.
    const std::vector<Case> cases = {
        {"\nnew password 1\nnew password 1\n", 1, "the old password"},
        {"n\nnew password 1\nnew password 1\n", 1, "the old password"},
        {"y\nnew password 2\nnew password 2\n", 0, "new password 2"},
    };
    for (const Case& c : cases) {
        Streams streams(c.typed);
        EXPECT_EQ(AddTeacherCommand::Run(dashboard.Store(), "ms.khan", false, streams.in, streams.out, streams.err),
                  c.exitCode)
            << c.typed << streams.Err();
        EXPECT_NE(streams.Out().find("Teacher ms.khan already has a password. Replace it? [y/N]"), std::string::npos);
        const auto teacher = *dashboard.Store().FindTeacher("ms.khan");
        EXPECT_TRUE(server::PasswordHasher::Verify(teacher->passwordHash, c.password)) << c.typed;
    }
}

TEST(AddTeacherCommandTest, AdminMakesAnAdministratorWhoReceivesTheClassesWithoutAnOwner) {
    support::DashboardServer dashboard;
    // ms.lee is an ordinary teacher, so head is the first administrator in this store.
    const server::RowId teacher = dashboard.AddTeacher("ms.lee", "a password here");
    const server::RowId old = dashboard.AddClass("OLD1", "Made before owners");
    const server::RowId mine = dashboard.AddClass("LEE1", "Ms Lee's", teacher);
    Streams streams("correct horse battery\ncorrect horse battery\n");
    ASSERT_EQ(AddTeacherCommand::Run(dashboard.Store(), "head", true, streams.in, streams.out, streams.err), 0)
        << streams.Err();
    EXPECT_NE(streams.Out().find("as an administrator"), std::string::npos);
    const auto head = *dashboard.Store().FindTeacher("head");
    ASSERT_TRUE(head);
    EXPECT_TRUE(head->isAdmin);
    // Only the class without an owner moves to the new administrator; the one ms.lee owns stays
    // hers.
    EXPECT_EQ((*dashboard.Store().FindClass(old))->ownerId, head->id);
    EXPECT_EQ((*dashboard.Store().FindClass(mine))->ownerId, teacher);
}

TEST(ExportCsvCommandTest, PrintsTheRunFileOfTheClassWithThatPortalCode) {
    support::DashboardServer dashboard;
    support::AddFixedClass(dashboard, "sam");
    Streams streams("");
    // The class was made with the code SCI8, so this also shows that the case of the letters does
    // not matter.
    ASSERT_EQ(server::ExportCsvCommand::Run(dashboard.Store(), "sci8", streams.out, streams.err), 0)
        << streams.Err();
    const std::string csv = streams.Out();
    EXPECT_EQ(csv.rfind("run_id,portal_code,nickname,", 0), 0u);
    // One header line and nine runs: three students with a search, a Stroop and an IAT run each.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 10);

    // Fresh streams, so the CSV printed above cannot hide output from the failing call.
    Streams unknown("");
    EXPECT_EQ(server::ExportCsvCommand::Run(dashboard.Store(), "NOPE", unknown.out, unknown.err), 1);
    EXPECT_NE(unknown.Err().find("there is no class with the portal code NOPE"), std::string::npos);
    EXPECT_TRUE(unknown.Out().empty());
}

// A teacher types the server's options before or after the command: both name the same folder.
TEST(ExportCsvCommandTest, TheServersOptionsCanFollowTheCommand) {
    support::TempDir folder;
    {
        // The inner block destroys the store before the server process opens the same folder.
        auto store = server::OpenClassStore("", folder.Path());
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        ASSERT_TRUE((*store)->CreateClass("ABC123", "Year 8 science", 1).Ok());
    }
    const std::string dir = folder.Path().string();
    const std::vector<std::vector<std::string>> orders = {{"--data-dir", dir, "export-csv", "ABC123"},
                                                          {"export-csv", "ABC123", "--data-dir", dir}};
    for (const auto& arguments : orders) {
        const auto run = support::RunProcess(support::ServerBinary(), arguments, {}, {"XDG_DATA_HOME"});
        EXPECT_EQ(run.exitCode, 0) << arguments[0] << ": " << run.err;
        EXPECT_EQ(run.out.rfind("run_id,portal_code,nickname,", 0), 0u) << arguments[0] << ": " << run.out;
    }
}

}  // namespace
