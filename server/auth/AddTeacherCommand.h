// `mindlab-server add-teacher NAME [--admin]`: asks for the teacher's password twice (without
// showing it at a terminal; two lines when the input is a pipe), hashes it with argon2id and
// stores the teacher. For a name that exists it first asks whether to replace its password.
// --admin makes the teacher an administrator, who sees every class and can hand one over.
#pragma once

#include "server/store/ClassStore.h"

#include <cstdio>
#include <string>

namespace server {

class AddTeacherCommand {
public:
    static constexpr std::size_t MIN_PASSWORD = 8;

    // Returns the process's exit code; messages go to `out` and `err`.
    static int Run(ClassStore& store, const std::string& name, bool admin, std::FILE* in, std::FILE* out,
                   std::FILE* err);

private:
    static bool ReadLine(std::FILE* in, std::FILE* out, const char* prompt, bool hidden, std::string& line);
    // Asks before an existing teacher's password is replaced; true to go on.
    static bool MayReplace(const std::string& name, std::FILE* in, std::FILE* out);
};

}  // namespace server
