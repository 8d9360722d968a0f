#include "server/app/Subcommand.h"

#include "server/auth/AddTeacherCommand.h"
#include "server/dashboard/csv/ExportCsvCommand.h"
#include "server/demo/DemoClassCommand.h"

#include <cstdio>

namespace server {

std::vector<Subcommand> Subcommands() {
    return {
        {"add-teacher", "Add a teacher who can sign in to the dashboard (asks for the password)", "NAME",
         "The teacher's sign-in name",
         [](ServerContext& context, const std::string& name) {
             return AddTeacherCommand::Run(context.store, name, stdin, stdout, stderr);
         }},
        {"export-csv", "Print the CSV of every run of a class", "CLASS", "The class's portal code",
         [](ServerContext& context, const std::string& code) {
             return ExportCsvCommand::Run(context.store, code, stdout, stderr);
         }},
        {"demo-class", "Fill the class Demo with simulated students through the app (the server must be running)",
         "STUDENTS", "How many students (12 is the usual)",
         [](ServerContext& context, const std::string& students) {
             return DemoClassCommand::Run(context, students, stdout, stderr);
         }},
    };
}

}  // namespace server
