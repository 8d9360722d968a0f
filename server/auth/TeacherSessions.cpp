#include "server/auth/TeacherSessions.h"

#include "server/auth/PasswordHasher.h"
#include "server/auth/SecureToken.h"

#include <semaphore>

namespace server {
namespace {

using Outcome = SignInResult::Outcome;

std::atomic<std::uint64_t> passwordChecks{0};

SignInResult StoreFailed(const std::string& error) {
    return {Outcome::StoreFailed, {}, 0, error};
}

// Each check of a password takes 64 MiB for a moment; a burst of sign-ins waits its turn rather
// than taking the server's memory all at once.
bool CheckPassword(const std::string& stored, const std::string& password) {
    static std::counting_semaphore<2> turns(2);
    turns.acquire();
    ++passwordChecks;
    const bool matches = PasswordHasher::Verify(stored, password);
    turns.release();
    return matches;
}

// An unknown name is checked against a hash of the same cost as a teacher's, so the answer's delay
// does not tell which teacher names exist.
const std::string& FillerHash() {
    static const std::string filler = PasswordHasher::Hash("mindlab timing filler").value_or("");
    return filler;
}

}  // namespace

std::uint64_t TeacherSessions::PasswordChecks() { return passwordChecks.load(); }

SignInResult TeacherSessions::SignIn(const std::string& name, const std::string& password,
                                     const std::string& address, std::int64_t now) {
    // A try that must wait is turned away before it queues, so waiting tries hold no check turn.
    if (const std::int64_t wait = throttle_.SecondsToWait(name, address, now); wait > 0) {
        return {Outcome::Throttled, {}, wait, {}};
    }
    NameTurns::Turn turn(turns_, name);
    // Read again: the checks this one waited behind may have brought a wait.
    if (const std::int64_t wait = throttle_.SecondsToWait(name, address, now); wait > 0) {
        return {Outcome::Throttled, {}, wait, {}};
    }
    return Check(name, password, address, now);
}

SignInResult TeacherSessions::Check(const std::string& name, const std::string& password,
                                    const std::string& address, std::int64_t now) {
    auto found = store_.FindTeacher(name);
    if (!found) return StoreFailed(found.ErrorMessage());
    const bool matches = CheckPassword(*found ? (*found)->passwordHash : FillerHash(), password);
    if (!*found || !matches) {
        const std::int64_t wait = throttle_.Failed(name, address, now);
        if (wait > 0) return {Outcome::Throttled, {}, wait, {}};
        return {};
    }
    throttle_.Succeeded(name, address);
    return StartSession(**found, now);
}

SignInResult TeacherSessions::StartSession(const TeacherRecord& teacher, std::int64_t now) {
    store_.DeleteExpiredSessions(now);
    SessionRecord session;
    const std::string token = SecureToken::New();
    session.tokenHash = SecureToken::Digest(token);
    session.teacherId = teacher.id;
    session.csrfToken = SecureToken::New();
    session.createdAt = now;
    session.expiresAt = now + SESSION_SECONDS;
    if (Status created = store_.CreateSession(session); !created) return StoreFailed(created.ErrorMessage());
    return {Outcome::SignedIn, token, 0, {}};
}

std::optional<SignedInTeacher> TeacherSessions::Find(const std::string& token, std::int64_t now) {
    if (!SecureToken::WellFormed(token)) return std::nullopt;
    const std::string hash = SecureToken::Digest(token);
    auto session = store_.FindSession(hash);
    if (!session || !*session || (*session)->expiresAt <= now) return std::nullopt;
    auto teacher = store_.FindTeacherById((*session)->teacherId);
    if (!teacher || !*teacher) return std::nullopt;
    return SignedInTeacher{(*teacher)->id, (*teacher)->name, (*session)->csrfToken, hash, (*teacher)->isAdmin};
}

void TeacherSessions::SignOut(const SignedInTeacher& teacher) {
    store_.DeleteSession(teacher.tokenHash);
}

}  // namespace server
