/*
 * Turns a name and password into a session, and a cookie's token back into a teacher, with
 * accounts, failure counts and sessions held in the store. SignIn goes from the name through the
 * lock and the password to a new session. Find follows the token's digest to the session and on to
 * its teacher, and returns that digest so SignOut can delete the same session. The caller passes
 * in the time, in seconds, so locks and expiry are measured by one clock.
 */
#include "server/auth/TeacherSessions.h"

#include "server/auth/PasswordHasher.h"
#include "server/auth/SecureToken.h"

#include <semaphore>

namespace server {
namespace {

using Outcome = SignInResult::Outcome;

SignInResult StoreFailed(const std::string& error) {
    return {Outcome::StoreFailed, {}, 0, error};
}

// Each check of a password takes 64 MiB for a moment; a burst of sign-ins waits its turn rather
// than taking the server's memory all at once.
bool CheckPassword(const std::string& stored, const std::string& password) {
    // One semaphore for the whole process: a third check waits in acquire until one of the two
    // running ones is done.
    static std::counting_semaphore<2> turns(2);
    turns.acquire();
    const bool matches = PasswordHasher::Verify(stored, password);
    turns.release();
    return matches;
}

// An unknown name costs as much time as a wrong password, so the answer's delay does not tell
// which teacher names exist.
void SpendVerifyTime(const std::string& password) {
    // Hashed once, at the first unknown name, then reused; the result of the check is dropped
    // because only its cost matters.
    static const std::string dummy = PasswordHasher::Hash("mindlab timing filler").value_or("");
    CheckPassword(dummy, password);
}

}  // namespace

SignInResult TeacherSessions::SignIn(const std::string& name, const std::string& password, std::int64_t now) {
    auto found = store_.FindTeacher(name);
    if (!found) return StoreFailed(found.ErrorMessage());
    // The outer value tells whether the store could answer, the inner one whether such a teacher
    // exists. The default result returned here is the same as for a wrong password.
    if (!*found) {
        SpendVerifyTime(password);
        return {};
    }
    const TeacherRecord& teacher = **found;
    // Tested before the password, so even the right one is refused during a lock. Locked until
    // 1060, a try at 1020 answers 40 seconds left.
    if (teacher.lockedUntil > now) return {Outcome::Locked, {}, teacher.lockedUntil - now, {}};
    if (!CheckPassword(teacher.passwordHash, password)) {
        // The wrong password that reaches the limit is answered as Locked at once, not at the next
        // try.
        auto counted = store_.RecordFailedSignIn(teacher.id, now, MAX_FAILURES, LOCK_SECONDS);
        if (!counted) return StoreFailed(counted.ErrorMessage());
        if (counted->lockedUntil > now) return {Outcome::Locked, {}, counted->lockedUntil - now, {}};
        return {};
    }
    // A right password ends the run of failures, so only wrong ones in a row add up to a lock;
    // with none counted, the write is spared.
    if (teacher.failedSignIns > 0) {
        if (Status cleared = store_.ClearFailedSignIns(teacher.id); !cleared)
            return StoreFailed(cleared.ErrorMessage());
    }
    store_.DeleteExpiredSessions(now);
    SessionRecord session;
    const std::string token = SecureToken::New();
    // The record gets the digest, while the token itself leaves only in the result.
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
    // A session is over in the very second it expires: one made at 1000 still opens at 44199 but
    // not at 44200.
    if (!session || !*session || (*session)->expiresAt <= now) return std::nullopt;
    auto teacher = store_.FindTeacherById((*session)->teacherId);
    if (!teacher || !*teacher) return std::nullopt;
    return SignedInTeacher{(*teacher)->id, (*teacher)->name, (*session)->csrfToken, hash};
}

void TeacherSessions::SignOut(const SignedInTeacher& teacher) {
    store_.DeleteSession(teacher.tokenHash);
}

}  // namespace server
