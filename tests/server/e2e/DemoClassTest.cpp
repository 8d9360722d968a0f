// The demo class through the real binaries on both stores: twelve simulated students run the app
// against a running server (from the dashboard's button on SQLite, from `mindlab-server
// demo-class` on PostgreSQL), and the class page shows the lesson: the Hard search climbs more
// than 10 ms per symbol above the Simple one, the ink-naming Stroop effect is within 20 ms of the
// scripted one, and every figure of the search and Stroop pictures is what this test works out
// from the CSV files on its own; on SQLite it is also looked at in Chromium at 390 and 1280 px.
#include "server/auth/PasswordHasher.h"
#include "server/demo/DemoScript.h"
#include "server/store/ClassStore.h"
#include "tests/server/ServerProcess.h"
#include "tests/server/dashboard/DashboardClient.h"
#include "tests/server/dashboard/HeadlessChromium.h"
#include "tests/server/store/PostgresInstance.h"
#include "tests/server/store/StoreBackends.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using support::Backend;

// SetUp writes both keys into server.toml. ServerArguments passes that file on with --config, so
// the server and the demo-class command read the same pair.
constexpr const char* API_KEY = "Wq8PzNvR2hGc6TbYx0LmKe5SjUa9DfHo4Ir7Vn1E";
constexpr const char* FILTER_KEY = "e4c09b7a63f1d8025ab7c4e9061f3d8b";

// A CSV file as rows of named cells (RFC 4180: quotes around cells with commas, "" inside).
std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& text) {
    // One empty row is there from the start, so rows.back() is valid before any character is read;
    // each unquoted newline opens the next.
    std::vector<std::vector<std::string>> rows(1);
    std::string cell;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            // This has to be asked before the closing-quote case, or the first quote of a doubled
            // pair would end the cell. The text "a ""b""" becomes a "b": each pair adds one quote
            // and skips the second, and the last single quote closes.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().push_back(cell);
            cell.clear();
        } else if (c == '\r') {
        } else if (c == '\n') {
            // Only a newline outside quotes gets here; one inside quotes was added to the cell
            // above. The carriage return of a CRLF ending has already been dropped.
            rows.back().push_back(cell);
            cell.clear();
            rows.emplace_back();
        } else {
            cell += c;
        }
    }
    // A cell is stored only when a comma or newline follows it, so the text has to end with a
    // newline. That last newline opens an empty row, removed here so that it does not count as a
    // record.
    if (rows.back().empty()) rows.pop_back();
    std::vector<std::map<std::string, std::string>> named;
    // Row 0 supplies the names. A row shorter than the header simply lacks the later keys, and
    // row.at() on one of them throws.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        std::map<std::string, std::string> row;
        for (std::size_t c = 0; c < rows[0].size() && c < rows[r].size(); ++c) row[rows[0][c]] = rows[r][c];
        named.push_back(row);
    }
    return named;
}

// Times of one point: n, mean, sample deviation.
struct Point {
    // Response times of right answers only, in milliseconds; wrong answers are just counted and
    // never enter the mean.
    std::vector<double> times;
    int wrong = 0;
    // Needs at least one time, since it divides by their number; Slope leaves out empty points
    // before it calls this.
    double Mean() const {
        double sum = 0;
        for (double t : times) sum += t;
        return sum / static_cast<double>(times.size());
    }
    // Half the width of the 95% confidence interval of the mean: t times the sample deviation over
    // the root of n. Times 400, 500 and 600 have mean 500 and deviation 100; with 2 degrees of
    // freedom t is 4.303, so the half width is 248. It needs at least two times, because it
    // divides by n - 1.
    double Half() const {
        const double mean = Mean();
        double squares = 0;
        for (double t : times) squares += (t - mean) * (t - mean);
        const double n = static_cast<double>(times.size());
        // Student's t at 97.5%: the printed table's three decimals up to 30 degrees of freedom (a
        // point of the class can have fewer than 31 trials), then the normal quantile with its
        // first two corrections.
        static constexpr double TABLE[] = {0,     12.706, 4.303, 3.182, 2.776, 2.571, 2.447, 2.365, 2.306, 2.262, 2.228,
                                           2.201, 2.179,  2.160, 2.145, 2.131, 2.120, 2.110, 2.101, 2.093, 2.086, 2.080,
                                           2.074, 2.069,  2.064, 2.060, 2.056, 2.052, 2.048, 2.045, 2.042};
        const double df = n - 1, z = 1.959964;
        // The table is indexed by the degrees of freedom, so entry 0 is only a filler and entry 30
        // is the last. From 31 on the series takes over: at 60 it gives 1.960 + 0.0395 + 0.0008,
        // about 2.000.
        const double t = df < 31 ? TABLE[static_cast<std::size_t>(df)]
                                 : z + (std::pow(z, 3) + z) / (4 * df) +
                                       (5 * std::pow(z, 5) + 16 * std::pow(z, 3) + 3 * z) / (96 * df * df);
        return t * std::sqrt(squares / (n - 1)) / std::sqrt(n);
    }
};

// Least squares through (x, mean) points.
std::optional<double> Slope(const std::map<int, Point>& points) {
    // Each x enters once with its mean, however many trials lie behind it. Means of 500, 550 and
    // 630 at x 5, 10 and 15 give sxy 650 and sxx 50, a slope of 13 ms per symbol.
    std::vector<std::pair<double, double>> xy;
    for (const auto& [x, point] : points)
        if (!point.times.empty()) xy.emplace_back(x, point.Mean());
    // One point has no slope. Map keys differ from each other, so with two or more points sxx is
    // above zero and the division below is defined.
    if (xy.size() < 2) return std::nullopt;
    double mx = 0, my = 0;
    for (auto [x, y] : xy) {
        mx += x / static_cast<double>(xy.size());
        my += y / static_cast<double>(xy.size());
    }
    double sxy = 0, sxx = 0;
    for (auto [x, y] : xy) {
        sxy += (x - mx) * (y - my);
        sxx += (x - mx) * (x - mx);
    }
    return sxy / sxx;
}

// Takes a copy because it sorts, so the caller's vector keeps its order. With 12 values m is 6 and
// the result is the average of elements 5 and 6. The list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t m = values.size() / 2;
    return values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
}

double Mean(const std::vector<double>& values) {
    double sum = 0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// The markup of one picture card on the class page.
std::string Card(const std::string& page, const std::string& id) {
    // The closing quote belongs to the search text, so an id that is only the beginning of a
    // longer one does not match. The card runs up to the first </figure> after it, and an unknown
    // id gives an empty string, which the search checks assert against.
    const std::size_t start = page.find("id=\"" + id + "\"");
    if (start == std::string::npos) return "";
    return page.substr(start, page.find("</figure>", start) - start);
}

// The cells of the rows of a table (class "points" or "students") in a card, as text.
std::vector<std::vector<std::string>> Rows(const std::string& card, const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    const std::size_t start = card.find("<table class=\"" + table + "\">");
    if (start == std::string::npos) return rows;
    const std::string body = card.substr(start, card.find("</table>", start) - start);
    // The lazy .*? stops at the nearest closing tag, so neighbouring rows are not merged into one.
    // A dot does not match a line break here, so a table row has to stand on one line of the
    // markup.
    static const std::regex row("<tr[^>]*>(.*?)</tr>");
    static const std::regex cell("<t[dh][^>]*>(.*?)</t[dh]>");
    for (auto r = std::sregex_iterator(body.begin(), body.end(), row); r != std::sregex_iterator(); ++r) {
        // The row's text needs a named string: the cell iterator below keeps pointing into it and
        // would dangle over a temporary.
        const std::string inside = (*r)[1];
        std::vector<std::string> cells;
        for (auto c = std::sregex_iterator(inside.begin(), inside.end(), cell); c != std::sregex_iterator(); ++c)
            cells.push_back((*c)[1]);
        // Heading rows are recognised by their first cell and dropped, so that index 0 is the
        // first row of data; rfind with position 0 is a test for a prefix.
        if (!cells.empty() && cells[0] != "Nickname" && cells[0].rfind("Symbols", 0) != 0 && cells[0] != "Word") rows.push_back(cells);
    }
    return rows;
}

// The page is compared as text, so a figure has to agree after rounding to the printed decimals:
// 23.46 with one decimal is "23.5".
std::string Fixed(double value, int decimals) {
    return fmt::format("{:.{}f}", value, decimals);
}

// The filled class as a teacher sees it, at a phone's width and a projector's: nothing wider than
// the screen, and the pictures saved to look at.
void LookAtTheClassInABrowser(const support::ServerProcess& server) {
    const auto chromium = support::HeadlessChromium::Find();
    if (!chromium) return;  // scripts/install-deps installs it; the figures were checked without it
    // Declared before the browser, so it is destroyed after it and the profile folder outlives the
    // process using it.
    support::TempDir profile;
    support::HeadlessChromium browser(*chromium, profile.Path(), 1280, 900);
    // A failed ASSERT leaves only this function, not the calling test; the test calls it as its
    // last step, so nothing runs on after a failure.
    ASSERT_TRUE(browser.Started());
    ASSERT_TRUE(browser.Navigate(server.Url("/dashboard/sign-in")));
    // The browser has its own session, apart from DashboardClient's, so it signs in again with the
    // account SetUp stored.
    ASSERT_TRUE(browser.RunAndWaitForLoad("document.querySelector('#name').value = 'ms.khan';"
                                          "document.querySelector('#password').value = 'correct horse battery';"
                                          "document.querySelector('form').requestSubmit();"));
    ASSERT_TRUE(browser.RunAndWaitForLoad("[...document.querySelectorAll('a')].find(a => a.textContent == 'Demo').click();"));
    const char* dir = std::getenv("MINDLAB_TEST_SHOTS");
    const fs::path shots = dir ? fs::path(dir) : fs::path(testing::TempDir());
    for (int width : {390, 1280}) {
        browser.Resize(width, 900);
        // Closed details would hide their contents from both the width check and the pictures. The
        // final 0 lets the script end in a number, as forEach returns undefined.
        browser.Evaluate("document.querySelectorAll('details').forEach(d => d.open = true); 0");
        // scrollWidth exceeds the window's width as soon as anything sticks out sideways, so one
        // table that is too wide fails the page.
        EXPECT_LE(browser.Evaluate("document.documentElement.scrollWidth").get<int>(), width);
        for (const char* card : {".downloads", ".left-out", ".comparison", "#search-hard-search-whole-class", "#search-simple-search-whole-class",
                                 "#stroop-stroop-name-the-ink-whole-class", "#iat-iat-science-and-arts-whole-class"}) {
            // The width in the name keeps the two passes from overwriting each other, and
            // substr(1) drops the selector's dot or hash: ".left-out" at 390 becomes
            // demo-390-left-out.png.
            EXPECT_TRUE(browser.ElementScreenshot(card, shots / fmt::format("demo-{}-{}.png", width, std::string(card).substr(1)))) << card;
        }
    }
}

// Runs the same test on each backend. SetUp leaves behind a store with one teacher, a config file
// and the arguments that lead to both, and starts no server itself; the test does that with
// ServerArguments.
class DemoClassTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        if (GetParam() == Backend::Postgres) {
            std::string whyNot;
            support::PostgresInstance* instance = support::PostgresInstance::Shared(whyNot);
            // Skipping in SetUp also keeps the test body from running, so a machine without
            // PostgreSQL reports a skip and not a failure.
            if (!instance) GTEST_SKIP() << "PostgreSQL skipped: " << whyNot;
            storeArguments = {"--database", instance->NewDatabaseUrl()};
        } else {
            storeArguments = {"--data-dir", (folder.Path() / "server").string()};
        }
        const fs::path config = folder.Path() / "server.toml";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a process reads it.
        std::ofstream(config) << "[server]\napi_key = \"" << API_KEY << "\"\nlanguage_filter_key = \"" << FILTER_KEY << "\"\n";
        storeArguments.push_back("--config");
        storeArguments.push_back(config.string());
        // Element 1 is the URL that follows --database; the arguments added since then stand
        // behind it. The folder is the one given as --data-dir, so this opens the store the server
        // will use.
        auto store = server::OpenClassStore(GetParam() == Backend::Postgres ? storeArguments[1] : "",
                                            folder.Path() / "server");
        ASSERT_TRUE(store.Ok()) << store.ErrorMessage();
        // The account has to exist before the test signs in. The store is local to SetUp and
        // closes when it returns, before the server starts.
        ASSERT_TRUE((*store)->SaveTeacher("ms.khan", *server::PasswordHasher::Hash("correct horse battery"), false).Ok());
    }

    // Puts the given words in front and the store's arguments behind, so that a subcommand such as
    // demo-class stays the first word.
    std::vector<std::string> ServerArguments(const std::vector<std::string>& first) const {
        std::vector<std::string> arguments = first;
        arguments.insert(arguments.end(), storeArguments.begin(), storeArguments.end());
        return arguments;
    }

    // Holds the SQLite data, server.toml and the server's output. GoogleTest builds a new fixture
    // for each parameter, so the backends do not share a folder.
    support::TempDir folder;
    // Filled by SetUp. The server and the demo-class command both receive it, which is what makes
    // them work on one store.
    std::vector<std::string> storeArguments;
};

TEST_P(DemoClassTest, TheDemoClassShowsTheTextbookEffectsAndEveryFigureMatchesTheCsv) {
    // Port 0 lets the system pick a free port, so parallel runs do not collide; server.Port()
    // tells which one it became.
    support::ServerProcess server(ServerArguments({"--listen", "127.0.0.1:0"}), (folder.Path() / "server.out").string());
    ASSERT_TRUE(server.Listening()) << server.Output();
    support::DashboardClient teacher(server.Port());
    ASSERT_EQ(teacher.SignIn("ms.khan", "correct horse battery")->status, 303);

    if (GetParam() == Backend::Sqlite) {
        // The dashboard's button: the app is beside the server in the build tree.
        auto classes = teacher.Get("/dashboard/classes");
        ASSERT_NE(classes->body.find("Fill the demo class"), std::string::npos) << classes->body;
        ASSERT_EQ(teacher.Post("/dashboard/demo-class", {})->status, 303);
        std::string page;
        // The post is answered while the filling still goes on, so the page is polled: 600 waits
        // of 500 ms, five minutes at most. After that the loop just ends, and the row counts below
        // decide.
        for (int wait = 0; wait < 600; ++wait) {
            page = teacher.Get("/dashboard/classes")->body;
            if (page.find("Filling the demo class") == std::string::npos) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        ASSERT_EQ(page.find("unfinished"), std::string::npos) << page;
    } else {
        // The command has exited when its exit code is read, so this branch needs no polling. It
        // is given the running server's port, and MINDLAB_APP names the app to run.
        const auto filled = support::RunProcess(
            support::ServerBinary(),
            ServerArguments({"demo-class", "12", "--listen", "127.0.0.1:" + std::to_string(server.Port())}),
            {"MINDLAB_APP=" + support::MindlabBinary()});
        ASSERT_EQ(filled.exitCode, 0) << filled.out << filled.err;
    }

    const std::string classesPage = teacher.Get("/dashboard/classes")->body;
    // The store assigns the class's number, so the address is read from the link whose whole text
    // is Demo; the first group captures the path that the CSV addresses are built on.
    static const std::regex demoLink("href=\"(/dashboard/classes/\\d+)\">Demo<");
    std::smatch link;
    ASSERT_TRUE(std::regex_search(classesPage, link, demoLink)) << classesPage;
    const std::string base = link[1];
    const std::string page = teacher.Get(base)->body;
    const auto searchRows = ReadCsv(teacher.Get(base + "/search-trials.csv")->body);
    const auto stroopRows = ReadCsv(teacher.Get(base + "/stroop-trials.csv")->body);
    // Twelve students with two searches of 40 trials make 960 rows. This stops the test early if
    // anything is absent, as the means and slopes below need filled points.
    ASSERT_EQ(searchRows.size(), 12u * 2 * 40);
    ASSERT_EQ(stroopRows.size(), 12u * 20);
    EXPECT_NE(page.find("12 students · 48 runs"), std::string::npos);

    // The search pictures, worked out here from the trials the pictures count.
    std::map<std::string, double> presentSlope;
    for (const std::string kind : {"Simple search", "Hard search"}) {
        for (const std::string group : {"Whole class", "Group A", "Group B"}) {
            // Keyed by target present, then by set size. std::map keeps sizes and nicknames in
            // ascending order, and the page's rows are expected in that same order.
            std::map<bool, std::map<int, Point>> lines;
            std::map<std::string, std::map<bool, std::map<int, Point>>> students;
            // For each student the right answers, then all counted trials, as in "38 of 40".
            std::map<std::string, std::pair<int, int>> right;
            for (const auto& row : searchRows) {
                // The CSV also carries trials that the pictures leave out, so the same column
                // decides here which ones enter the figures.
                if (row.at("run_kind") != kind || row.at("counted_in_pictures") != "1") continue;
                if (group != "Whole class" && row.at("group") != group) continue;
                const bool present = row.at("target_present") == "1";
                const int size = std::stoi(row.at("set_size"));
                const std::string& nickname = row.at("nickname");
                ++right[nickname].second;
                // A wrong answer adds to the share of errors but gives no time. The student's
                // total was raised before this check, so it includes both.
                if (row.at("correct") == "1") {
                    lines[present][size].times.push_back(std::stod(row.at("response_ms")));
                    students[nickname][present][size].times.push_back(std::stod(row.at("response_ms")));
                    ++right[nickname].first;
                } else {
                    ++lines[present][size].wrong;
                }
            }
            const std::string card = Card(page, "search-" + std::string(kind == "Simple search" ? "simple-search" : "hard-search") +
                                                    "-" + (group == "Whole class" ? "whole-class" : group == "Group A" ? "group-a" : "group-b"));
            ASSERT_FALSE(card.empty()) << kind << " " << group;
            // These slopes go through means pooled over all the group's trials. They may differ
            // from the average of the students' own slopes, which the students table is checked
            // for further down.
            const double present = *Slope(lines[true]), absent = *Slope(lines[false]);
            if (group == "Whole class") presentSlope[kind] = present;
            EXPECT_NE(card.find(fmt::format("Target present: {:.1f} ms per extra symbol; target absent: {:.1f} ms per extra symbol.",
                                            present, absent)),
                      std::string::npos)
                << kind << " " << group << ": " << present << " " << absent;
            // Every point: right answers, mean ± interval, share wrong.
            const auto points = Rows(card, "points");
            // Walks down the table across both lines, present before absent. The bound is asserted
            // before each access, and the comparison after the loops catches surplus rows.
            std::size_t at = 0;
            for (bool isPresent : {true, false}) {
                for (const auto& [size, point] : lines[isPresent]) {
                    ASSERT_LT(at, points.size());
                    const auto& cells = points[at++];
                    EXPECT_EQ(cells[0], fmt::format("{}, {}", size, isPresent ? "present" : "absent"));
                    EXPECT_EQ(cells[1], std::to_string(point.times.size()));
                    EXPECT_EQ(cells[2], Fixed(point.Mean(), 0) + " ± " + Fixed(point.Half(), 0))
                        << kind << " " << size << ": n " << point.times.size() << ", half " << fmt::format("{:.12f}", point.Half());
                    // The share is taken of all answers at the point: 2 wrong beside 38 right is
                    // 100 * 2 / 40, printed as "5%".
                    const double wrong = 100.0 * point.wrong / static_cast<double>(point.wrong + point.times.size());
                    EXPECT_EQ(cells[3], Fixed(wrong, 0) + "%");
                }
            }
            EXPECT_EQ(at, points.size());
            // Every student: slopes and right answers, then the class's mean and median.
            const auto table = Rows(card, "students");
            std::vector<double> presents, absents;
            std::size_t row = 0;
            for (const auto& [nickname, own] : students) {
                ASSERT_LT(row, table.size());
                const auto& cells = table[row++];
                EXPECT_EQ(cells[0], nickname);
                const double p = *Slope(own.at(true)), a = *Slope(own.at(false));
                presents.push_back(p);
                absents.push_back(a);
                EXPECT_EQ(cells[1], Fixed(p, 1)) << nickname;
                EXPECT_EQ(cells[2], Fixed(a, 1)) << nickname;
                EXPECT_EQ(cells[3], fmt::format("{} of {}", right[nickname].first, right[nickname].second));
            }
            // Exactly two rows follow the students, first the mean and then the median; asserting
            // it here keeps the accesses below within the table.
            ASSERT_EQ(table.size(), row + 2);
            // Averages the unrounded slopes, each student weighing the same. Slopes of 10.04,
            // 10.04 and 10.09 give 10.1, while averaging their printed forms would give 10.0.
            EXPECT_EQ(table[row][1], Fixed(Mean(presents), 1));
            EXPECT_EQ(table[row][2], Fixed(Mean(absents), 1));
            EXPECT_EQ(table[row + 1][1], Fixed(Median(presents), 1));
            EXPECT_EQ(table[row + 1][2], Fixed(Median(absents), 1));
        }
    }
    EXPECT_GT(presentSlope["Hard search"] - presentSlope["Simple search"], 10.0);

    // The ink-naming Stroop picture of the whole class.
    std::map<std::pair<bool, bool>, Point> cells;  // (upright, word names its ink)
    for (const auto& row : stroopRows) {
        if (row.at("task") != "Name the ink" || row.at("counted_in_pictures") != "1") continue;
        Point& point = cells[{row.at("upright") == "1", row.at("word_names_ink") == "1"}];
        if (row.at("correct") == "1") {
            point.times.push_back(std::stod(row.at("response_ms")));
        } else {
            ++point.wrong;
        }
    }
    // The effect is the mean time when the word names another ink minus the mean when it names its
    // own: 820 against 750 ms is an effect of 70, shown as "+70 ms" because the format prints the
    // sign.
    const double upright = cells[{true, false}].Mean() - cells[{true, true}].Mean();
    const double upsideDown = cells[{false, false}].Mean() - cells[{false, true}].Mean();
    const std::string stroop = Card(page, "stroop-stroop-name-the-ink-whole-class");
    EXPECT_NE(stroop.find(fmt::format("upright: {:+.0f} ms; upside down: {:+.0f} ms.", upright, upsideDown)), std::string::npos)
        << upright << " " << upsideDown << stroop;
    double scripted = 0;
    // Each student adds a twelfth of the scripted effect, so both twelves here have to match the
    // size of the class filled above.
    for (const server::DemoStudent& student : server::DemoScript::Students(12)) scripted += student.interferenceMs / 12;
    // Upright and upside-down effects are averaged before the comparison: 70 and 50 ms give 60,
    // which passes for a scripted effect from 40 to 80.
    EXPECT_NEAR((upright + upsideDown) / 2, scripted, 20.0);
    const auto points = Rows(stroop, "points");
    // Two orientations times two kinds of word. The loops below expect upright first and, within
    // each orientation, the word that names its own ink first.
    ASSERT_EQ(points.size(), 4u);
    std::size_t at = 0;
    for (bool isUpright : {true, false}) {
        for (bool own : {true, false}) {
            const Point& point = cells[{isUpright, own}];
            EXPECT_EQ(points[at][1], std::to_string(point.times.size()));
            EXPECT_EQ(points[at][2], Fixed(point.Mean(), 0) + " ± " + Fixed(point.Half(), 0));
            ++at;
        }
    }
    // The IAT: every run came with its trial record, so the standard D stands beside the app's score.
    const std::string iat = Card(page, "iat-iat-science-and-arts-whole-class");
    EXPECT_NE(iat.find("12 runs. Standard D: mean"), std::string::npos) << iat;
    // The page is searched as raw markup, so the apostrophe has to be looked for in its escaped
    // form.
    EXPECT_NE(iat.find("(12 runs). App&#39;s score: mean"), std::string::npos) << iat;

    // The browser talks to the server of this test, so this has to happen while that object is
    // still in scope.
    if (GetParam() == Backend::Sqlite) LookAtTheClassInABrowser(server);
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoClassTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         support::BackendName);

}  // namespace
