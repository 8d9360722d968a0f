// Teachers signing in and out of the dashboard. A sign-in checks the password against its argon2id
// hash, counts wrong ones in the store (the fifth in a row locks the name for a minute) and, when
// right, starts a session: a random token for the cookie, of which the store keeps only a digest,
// and a random form token that every form of the session must carry back.
#pragma once

#include "server/store/ClassStore.h"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct SignedInTeacher {
    RowId teacherId = 0;
    std::string name;
    std::string formToken;
    std::string tokenHash;
};

struct SignInResult {
    enum class Outcome { SignedIn, WrongNameOrPassword, Locked, StoreFailed };
    Outcome outcome = Outcome::WrongNameOrPassword;
    std::string token;             // the cookie's token, when signed in
    std::int64_t secondsLeft = 0;  // of a lock
    std::string error;             // what failed in the store
};

class TeacherSessions {
public:
    static constexpr std::int32_t MAX_FAILURES = 5;
    static constexpr std::int64_t LOCK_SECONDS = 60;
    // A school day with room to spare; after it the teacher signs in again.
    static constexpr std::int64_t SESSION_SECONDS = 12 * 60 * 60;

    explicit TeacherSessions(ClassStore& store) : store_(store) {}

    SignInResult SignIn(const std::string& name, const std::string& password, std::int64_t now);
    // The teacher whose session the cookie's token opens; nothing for an unknown, ended or
    // expired session, or a token of the wrong shape.
    std::optional<SignedInTeacher> Find(const std::string& token, std::int64_t now);
    void SignOut(const SignedInTeacher& teacher);

private:
    ClassStore& store_;
};

}  // namespace server
