// `mindlab-server add-teacher NAME`: asks for the teacher's password (twice, without showing it,
// at a terminal; one line when the input is a pipe), hashes it with argon2id and stores the
// teacher. An existing name gets the new password and loses any lock-out.
#pragma once

#include "server/store/ClassStore.h"

#include <cstdio>
#include <string>

namespace server {

class AddTeacherCommand {
public:
    static constexpr std::size_t MIN_PASSWORD = 8;

    // Returns the process's exit code; messages go to `out` and `err`.
    static int Run(ClassStore& store, const std::string& name, std::FILE* in, std::FILE* out, std::FILE* err);

private:
    static bool ReadPassword(std::FILE* in, std::FILE* out, const char* prompt, std::string& password);
};

}  // namespace server
