// Teachers signing in with the right password: the throttle, the turn of each name and the
// session that follows, against the cost of the password check alone (argon2id, which bounds
// them). Four threads are four teachers signing in at once on different computers; the same
// name from four threads shows the checks of one name taking their turns. SQLite in a temp folder.
#include "server/auth/PasswordHasher.h"
#include "server/auth/TeacherSessions.h"
#include "server/store/ClassStore.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace {

using namespace server;

constexpr const char* PASSWORD = "correct horse battery";

struct Teachers {
    Teachers() {
        auto opened = OpenClassStore("", folder.Path());
        if (!opened) {
            error = opened.ErrorMessage();
            return;
        }
        store = std::move(*opened);
        hash = PasswordHasher::Hash(PASSWORD).value_or("");
        for (int t = 0; t < 8; ++t) {
            if (!store->SaveTeacher(fmt::format("teacher{}", t), hash, false)) error = "cannot store a teacher";
        }
        sessions = std::make_unique<TeacherSessions>(*store);
    }
    support::TempDir folder;
    std::unique_ptr<ClassStore> store;
    std::unique_ptr<TeacherSessions> sessions;
    std::string hash;
    std::string error;
};

Teachers& Shared() {
    static Teachers teachers;
    return teachers;
}

void BM_PasswordCheckAlone(benchmark::State& state) {
    Teachers& teachers = Shared();
    for (auto _ : state) {
        if (!PasswordHasher::Verify(teachers.hash, PASSWORD)) state.SkipWithError("the password did not match");
    }
}
BENCHMARK(BM_PasswordCheckAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->Threads(1)->Threads(2);

// range(0): 0 for a teacher of one's own per thread, 1 for one name shared by every thread.
void BM_SignInWithTheRightPassword(benchmark::State& state) {
    Teachers& teachers = Shared();
    if (!teachers.error.empty()) {
        state.SkipWithError(teachers.error.c_str());
        return;
    }
    const std::string name = state.range(0) == 1 ? "teacher0" : fmt::format("teacher{}", state.thread_index());
    const std::string address = fmt::format("10.0.0.{}", state.thread_index() + 1);
    for (auto _ : state) {
        const SignInResult result = teachers.sessions->SignIn(name, PASSWORD, address, 1'766'000'000);
        if (result.outcome != SignInResult::Outcome::SignedIn) state.SkipWithError("the sign-in failed");
    }
    state.SetLabel(state.range(0) == 1 ? "one name" : "a name each");
}
BENCHMARK(BM_SignInWithTheRightPassword)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Threads(1)
    ->Threads(4);

}  // namespace
