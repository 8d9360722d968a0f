// Teachers signing in and out of the dashboard. A sign-in checks the password against its argon2id
// hash, with wrong ones throttled per name and client address (SignInThrottle) and the checks of
// one name taken in turn (NameTurns), and when right starts a session: a random token for the
// cookie, of which the store keeps only a digest, and a random form token that every form of the
// session must carry back.
#pragma once

#include "server/auth/NameTurns.h"
#include "server/auth/SignInThrottle.h"
#include "server/store/ClassStore.h"

#include <atomic>

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct SignedInTeacher {
    RowId teacherId = 0;
    std::string name;
    std::string formToken;
    std::string tokenHash;
    bool isAdmin = false;
};

struct SignInResult {
    enum class Outcome { SignedIn, WrongNameOrPassword, Throttled, StoreFailed };
    Outcome outcome = Outcome::WrongNameOrPassword;
    std::string token;             // the cookie's token, when signed in
    std::int64_t secondsLeft = 0;  // before this address may try the name again
    std::string error;             // what failed in the store
};

class TeacherSessions {
public:
    // A school day with room to spare; after it the teacher signs in again.
    static constexpr std::int64_t SESSION_SECONDS = 12 * 60 * 60;

    explicit TeacherSessions(ClassStore& store) : store_(store) {}

    // `address` is the client's, as the connection gives it.
    SignInResult SignIn(const std::string& name, const std::string& password, const std::string& address,
                        std::int64_t now);
    // The teacher whose session the cookie's token opens; nothing for an unknown, ended or
    // expired session, or a token of the wrong shape.
    std::optional<SignedInTeacher> Find(const std::string& token, std::int64_t now);
    void SignOut(const SignedInTeacher& teacher);

    // Passwords checked against a hash since the process started, unknown names included.
    static std::uint64_t PasswordChecks();

private:
    SignInResult Check(const std::string& name, const std::string& password, const std::string& address,
                       std::int64_t now);
    SignInResult StartSession(const TeacherRecord& teacher, std::int64_t now);

    ClassStore& store_;
    SignInThrottle throttle_;
    NameTurns turns_;
};

}  // namespace server
