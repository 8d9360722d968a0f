/*
 * Builds the table of commands that ServerCommand::Main offers besides serving. Entries are filled
 * by position, and the last two places decide when a command runs: one with run gets a context
 * with the open store, one with runWithoutStore is called before the store is opened. The lambdas
 * just pass the input and the standard streams on to the class that does the work.
 */
#include "server/app/Subcommand.h"

#include "server/auth/AddTeacherCommand.h"
#include "server/dashboard/csv/ExportCsvCommand.h"
#include "server/demo/DemoClassCommand.h"
#include "server/ops/BackupCommand.h"
#include "server/tls/MakeCertCommand.h"

#include <cstdio>

namespace server {

std::vector<Subcommand> Subcommands() {
    std::vector<Subcommand> commands;
    commands.push_back({"add-teacher", "Add a teacher who can sign in to the dashboard (asks for the password)",
                        "NAME", "The teacher's sign-in name", true,
                        {{"--admin", "Make the teacher an administrator, who sees every class and can hand one over"}},
                        [](ServerContext& context, const SubcommandInput& input) {
                            // The flag must be spelled as in the list above, since Has compares
                            // the whole text, dashes included.
                            return AddTeacherCommand::Run(context.store, input.First(), input.Has("--admin"), stdin,
                                                          stdout, stderr);
                        },
                        {}});
    commands.push_back({"export-csv", "Print the CSV of every run of a class", "CLASS", "The class's portal code",
                        true, {},
                        [](ServerContext& context, const SubcommandInput& input) {
                            // The argument is required, so the parser has made sure that First has
                            // one to return.
                            return ExportCsvCommand::Run(context.store, input.First(), stdout, stderr);
                        },
                        {}});
    commands.push_back({"backup", "Copy the SQLite store to FILE while the server runs", "FILE",
                        "Where the copy goes", true, {},
                        [](ServerContext& context, const SubcommandInput& input) {
                            return BackupCommand::Backup(context.store, input.First(), stdout, stderr);
                        },
                        {}});
    // The two empty braces are the flags and run. Filling run as well would change nothing,
    // because Main tries runWithoutStore first.
    commands.push_back({"restore", "Put a backup in place of the SQLite store (stop the server first)", "FILE",
                        "The backup to restore", true, {}, {},
                        [](const ServerSettings& settings, const SubcommandInput& input) {
                            return BackupCommand::Restore(settings, input.First(), stdout, stderr);
                        }});
    // The argument is optional here, so the whole list is passed on: empty for make-cert alone,
    // two names for make-cert a b.
    commands.push_back({"make-cert", "Write a self-signed certificate and key for HTTPS", "NAME",
                        "Further host names or addresses the server is reached by", false, {}, {},
                        [](const ServerSettings& settings, const SubcommandInput& input) {
                            return MakeCertCommand::Run(settings, input.arguments, stdout, stderr);
                        }});
    commands.push_back({"demo-class",
                        "Fill the class Demo with simulated students through the app (the server must be running)",
                        "STUDENTS", "How many students (12 is the usual)", true, {},
                        [](ServerContext& context, const SubcommandInput& input) {
                            // The number goes on as the text typed, "12" for demo-class 12,
                            // together with the whole context, settings included.
                            return DemoClassCommand::Run(context, input.First(), stdout, stderr);
                        },
                        {}});
    return commands;
}

}  // namespace server
