/*
 * Turns a student count from the command line into one blocking fill of the demo class. The count,
 * the app binary and a running server are checked in that order before DemoClass does the work, so
 * a missing piece is reported before a student starts. The exit status is 2 for a bad count, 1 for
 * a later failure and 0 for a full success.
 */
#include "server/demo/DemoClassCommand.h"

#include "server/demo/DemoClass.h"

#include <httplib.h>

#include <charconv>
#include <cstdlib>

namespace server {

int DemoClassCommand::Run(ServerContext& context, const std::string& students, std::FILE* out, std::FILE* err) {
    int count = 0;
    const auto parsed = std::from_chars(students.data(), students.data() + students.size(), count);
    // from_chars stops at the first character that does not fit, so the end must be compared too:
    // "12x" parses as 12 but leaves the x. Empty text gives an error, and "-5" fails the range.
    if (parsed.ec != std::errc{} || parsed.ptr != students.data() + students.size() || count < 1 || count > 60) {
        std::fprintf(err, "demo-class: give the number of students, 1 to 60 (12 is the usual)\n");
        return 2;
    }
    DemoOptions options;
    const char* app = std::getenv(APP_VARIABLE);
    // A variable that is set but empty counts as not set.
    if (app && *app) {
        options.app = app;
    } else if (auto beside = DemoClass::AppBesideServer()) {
        options.app = *beside;
    } else {
        std::fprintf(err, "demo-class: no mindlab app was found beside the server; name it in %s\n", APP_VARIABLE);
        return 1;
    }
    const std::string url = context.settings.BaseUrl(context.settings.listenPort);
    options.serverUrl = url;
    options.apiKey = context.settings.apiKey;
    options.filterKey = context.settings.filterKey;
    options.students = count;
    httplib::Client server(url);
    server.set_connection_timeout(3);
    // Whatever HTTP status comes back counts as an answer; only a request without a response fails
    // here.
    if (!server.Get("/dashboard/sign-in")) {
        std::fprintf(err, "demo-class: no class server answers at %s. Start it first (scripts/serve), with the same "
                          "--listen, --data-dir or --database.\n", url.c_str());
        return 1;
    }
    std::fprintf(out, "demo-class: %d simulated students are running the app against %s; this takes a few minutes.\n",
                 count, url.c_str());
    // Run blocks until all students are through, so buffered output could otherwise stay unseen
    // until then.
    std::fflush(out);
    DemoClass demo;
    const Status done = demo.Run(context.store, options);
    if (!done) {
        std::fprintf(err, "demo-class: %s\n", done.ErrorMessage().c_str());
        return 1;
    }
    std::fprintf(out, "demo-class: the class Demo has %d students' runs; open it on the dashboard.\n", count);
    return 0;
}

}  // namespace server
