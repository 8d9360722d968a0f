// The commands of the real mindlab-server binary that a school's IT person types: add-teacher
// with --admin (the password from a pipe, twice), make-cert with the school's own names, and a
// backup and its restore, each with the server's options after the command.
#include "server/store/ClassStore.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Runs the binary behind a shell pipe, so that it reads its standard input from a pipe and not a
// terminal. The typed text is a printf format: callers write \\n in C++ and printf turns it into a
// line end. Neither it nor an argument may hold a single quote, and it may hold no percent sign.
// The exit code is the server's, as the last command of the pipe.
support::ProcessResult Server(const std::vector<std::string>& arguments, const std::string& typed = "") {
    std::string command = "printf '" + typed + "' | '" + support::ServerBinary() + "'";
    for (const std::string& argument : arguments) command += " '" + argument + "'";
    return support::RunProcess("/bin/sh", {"-c", command}, {}, {"XDG_DATA_HOME"});
}

// The steps build on each other: the teacher added first is the one looked for in the restored
// store at the end.
TEST(ServerCommands, AddTeacherAdminMakeCertBackupAndRestoreWorkFromTheCommandLine) {
    support::TempDir folder;
    const std::string data = (folder.Path() / "data").string();
    // The password is given on two lines, once to set it and once to confirm it.
    const auto added =
        Server({"add-teacher", "head", "--admin", "--data-dir", data}, "correct horse battery\\ncorrect horse battery\\n");
    ASSERT_EQ(added.exitCode, 0) << added.out << added.err;
    EXPECT_NE(added.out.find("Teacher head can now sign in to the dashboard, as an administrator."), std::string::npos);
    // Here the option stands before the command, while the other calls put it after. The teacher
    // exists by now, so the typed n declines the change and the command ends with code 1.
    const auto again = Server({"--data-dir", data, "add-teacher", "head"}, "n\\n");
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("head keeps the old password"), std::string::npos) << again.err;

    const auto cert = Server({"make-cert", "science-server", "10.0.0.5", "--data-dir", data});
    ASSERT_EQ(cert.exitCode, 0) << cert.out << cert.err;
    EXPECT_TRUE(fs::exists(fs::path(data) / "server-cert.pem"));
    // Masks out the owner's bits and requires the rest to be empty: mode 0600 passes, 0640 does
    // not.
    EXPECT_EQ(fs::status(fs::path(data) / "server-key.pem").permissions() & (fs::perms::group_all | fs::perms::others_all),
              fs::perms::none);
    const auto text = support::RunProcess("/usr/bin/openssl", {"x509", "-noout", "-ext", "subjectAltName", "-in",
                                                               (fs::path(data) / "server-cert.pem").string()});
    for (const char* name : {"DNS:science-server", "IP Address:10.0.0.5", "DNS:localhost", "IP Address:127.0.0.1"}) {
        EXPECT_NE(text.out.find(name), std::string::npos) << text.out;
    }

    const std::string copy = (folder.Path() / "backup.db").string();
    const auto backup = Server({"backup", copy, "--data-dir", data});
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    // A different directory from the one backed up, so the teacher found there can only have come
    // from the copy.
    const std::string other = (folder.Path() / "restored").string();
    const auto restore = Server({"restore", copy, "--data-dir", other});
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    auto restored = server::OpenClassStore("", other);
    ASSERT_TRUE(restored.Ok());
    const auto head = (*restored)->FindTeacher("head");
    // The result must be without error and must also hold a teacher; not finding one is not an
    // error.
    ASSERT_TRUE(head.Ok() && *head);
    EXPECT_TRUE((*head)->isAdmin);
    // Backup has to fail for a PostgreSQL store. The host is a socket directory that does not
    // exist, so no real database is touched.
    const auto postgres = Server({"backup", copy, "--database", "postgresql:///nowhere?host=/nonexistent"});
    EXPECT_NE(postgres.exitCode, 0);
}

}  // namespace
