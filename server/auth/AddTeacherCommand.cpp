/*
 * Creates a teacher account, or replaces its password, from the command line. The name is checked
 * and looked up first, and a name already in use needs a yes before the password is asked for.
 * Each failing step writes its reason to err and ends the run, and SaveTeacher is reached only
 * once both entries match and a hash exists. Piped input is read in the same order, so for an
 * existing name the answer's line comes before the two password lines.
 */
#include "server/auth/AddTeacherCommand.h"

#include "server/api/TextCheck.h"
#include "server/auth/PasswordHasher.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <optional>

namespace server {
namespace {

// Turns the terminal's echo off for as long as it lives, so the password is not shown.
class HiddenInput {
public:
    explicit HiddenInput(int fd) : fd_(fd) {
        if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also drops typed input that was not read yet, so keys pressed before the
        // prompt do not end up in the password. When the change fails, active_ stays false and the
        // destructor leaves the terminal alone.
        active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~HiddenInput() {
        if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

// Zeroes the bytes before clear(), which alone may leave the text in the buffer. A plain memset
// could be optimised away here; sodium_memzero is not.
void Wipe(std::string& secret) {
    if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

// Returns false only when the input ends and the line is empty. An empty line ended by Enter gives
// true, as does a last line without a newline.
bool AddTeacherCommand::ReadLine(std::FILE* in, std::FILE* out, const char* prompt, bool hidden,
                                 std::string& line) {
    const bool terminal = isatty(fileno(in));
    if (terminal) {
        std::fputs(prompt, out);
        std::fflush(out);
    }
    std::optional<HiddenInput> quiet;
    if (hidden) quiet.emplace(fileno(in));
    line.clear();
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n') line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // With echo off the Enter key shows nothing either, so the line break is written here.
    if (terminal && hidden) std::fputc('\n', out);
    return c != EOF || !line.empty();
}

bool AddTeacherCommand::MayReplace(const std::string& name, std::FILE* in, std::FILE* out) {
    const std::string prompt = "Teacher " + name + " already has a password. Replace it? [y/N] ";
    // ReadLine prompts only at a terminal, so for a pipe the question is written here. If the
    // input ends, the answer stays empty and counts as no.
    if (!isatty(fileno(in))) std::fputs(prompt.c_str(), out);
    std::string answer;
    ReadLine(in, out, prompt.c_str(), false, answer);
    if (!isatty(fileno(in))) std::fputc('\n', out);
    return answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes";
}

int AddTeacherCommand::Run(ClassStore& store, const std::string& name, bool admin, std::FILE* in, std::FILE* out,
                           std::FILE* err) {
    if (name.empty() || name.size() > 100 || !TextCheck::IsStorable(name)) {
        std::fputs(
            "add-teacher: give the teacher's name (1 to 100 characters, no line breaks), e.g. mindlab-server add-teacher "
            "ms.khan\n",
            err);
        return 2;
    }
    auto existing = store.FindTeacher(name);
    if (!existing) {
        std::fprintf(err, "add-teacher: the teachers could not be read: %s\n", existing.ErrorMessage().c_str());
        return 1;
    }
    // Two levels: existing itself tells whether the lookup worked, *existing whether it found a
    // teacher.
    if (*existing && !MayReplace(name, in, out)) {
        std::fprintf(err, "add-teacher: %s keeps the old password; nothing was changed.\n", name.c_str());
        return 1;
    }
    std::string password, again;
    if (!ReadLine(in, out, "Password: ", true, password)) {
        std::fputs("add-teacher: no password was typed; nothing was stored.\n", err);
        return 1;
    }
    if (password.size() < MIN_PASSWORD) {
        Wipe(password);
        std::fprintf(
            err, "add-teacher: the password is too short; use at least %zu characters. Nothing was stored.\n",
            MIN_PASSWORD);
        return 1;
    }
    // The result can be ignored: at the end of the input again stays empty, which cannot equal a
    // password of at least MIN_PASSWORD characters.
    ReadLine(in, out, "Password again: ", true, again);
    const bool same = again == password;
    Wipe(again);
    if (!same) {
        Wipe(password);
        std::fputs("add-teacher: the two passwords differ; nothing was stored. Run it again.\n", err);
        return 1;
    }
    const auto hash = PasswordHasher::Hash(password);
    // Wiped before the hash is looked at, so the success and failure paths both go on without the
    // plain text.
    Wipe(password);
    if (!hash) {
        std::fputs("add-teacher: the password could not be hashed (out of memory?); nothing was stored.\n",
                   err);
        return 1;
    }
    auto saved = store.SaveTeacher(name, *hash, admin);
    if (!saved) {
        std::fprintf(err, "add-teacher: the teacher could not be stored: %s\n", saved.ErrorMessage().c_str());
        return 1;
    }
    std::fprintf(out, saved->isAdmin ? "Teacher %s can now sign in to the dashboard, as an administrator.\n"
                                     : "Teacher %s can now sign in to the dashboard.\n",
                 name.c_str());
    return 0;
}

}  // namespace server
