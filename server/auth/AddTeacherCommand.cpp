/*
 * Asks for a password, hashes it and saves the teacher under the given name. Run calls
 * ReadPassword, which hides the typing through HiddenInput, then passes the text to
 * PasswordHasher. Saving is the last step that can fail, so an earlier exit leaves the store
 * untouched. The exit status is 2 for a bad name, 1 for a later failure and 0 on success.
 */
#include "server/auth/AddTeacherCommand.h"

#include "server/auth/PasswordHasher.h"

#include <sodium.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>

namespace server {
namespace {

// Turns the terminal's echo off for as long as it lives, so the password is not shown.
class HiddenInput {
public:
    explicit HiddenInput(int fd) : fd_(fd) {
        // For a pipe or file active_ stays false, and the destructor then changes nothing.
        if (!isatty(fd_) || tcgetattr(fd_, &saved_) != 0) return;
        termios quiet = saved_;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        // TCSAFLUSH also discards input not yet read, so keys pressed before the echo went off do
        // not end up in the password.
        active_ = tcsetattr(fd_, TCSAFLUSH, &quiet) == 0;
    }
    ~HiddenInput() {
        if (active_) tcsetattr(fd_, TCSAFLUSH, &saved_);
    }
    // A copy would restore the echo when it died, while the original was still hiding input.
    HiddenInput(const HiddenInput&) = delete;
    HiddenInput& operator=(const HiddenInput&) = delete;

private:
    int fd_;
    termios saved_{};
    bool active_ = false;
};

void Wipe(std::string& secret) {
    // The compiler may drop an ordinary fill just before clear; sodium_memzero is made not to be
    // dropped.
    if (!secret.empty()) sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

}  // namespace

bool AddTeacherCommand::ReadPassword(std::FILE* in, std::FILE* out, const char* prompt,
                                     std::string& password) {
    const bool terminal = isatty(fileno(in));
    if (terminal) {
        std::fputs(prompt, out);
        std::fflush(out);
    }
    HiddenInput hidden(fileno(in));
    password.clear();
    int c = 0;
    while ((c = std::fgetc(in)) != EOF && c != '\n') password += static_cast<char>(c);
    // A line piped with a Windows ending, "secret12\r\n", gives "secret12".
    if (!password.empty() && password.back() == '\r') password.pop_back();
    // With the echo off, the user's own Enter does not move the cursor to a new line.
    if (terminal) std::fputc('\n', out);
    // False just for end of input with nothing read. An empty line returns true, and Run then
    // refuses it as too short.
    return c != EOF || !password.empty();
}

int AddTeacherCommand::Run(ClassStore& store, const std::string& name, std::FILE* in, std::FILE* out,
                           std::FILE* err) {
    if (name.empty() || name.size() > 100) {
        std::fputs(
            "add-teacher: give the teacher's name (1 to 100 characters), e.g. mindlab-server add-teacher "
            "ms.khan\n",
            err);
        return 2;
    }
    std::string password, again;
    if (!ReadPassword(in, out, "Password: ", password)) {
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
    if (isatty(fileno(in))) {
        ReadPassword(in, out, "Password again: ", again);
        const bool same = again == password;
        Wipe(again);
        if (!same) {
            Wipe(password);
            std::fputs("add-teacher: the two passwords differ; nothing was stored. Run it again.\n", err);
            return 1;
        }
    }
    const auto hash = PasswordHasher::Hash(password);
    // Wiped before the hash is checked, so both outcomes are covered.
    Wipe(password);
    if (!hash) {
        std::fputs("add-teacher: the password could not be hashed (out of memory?); nothing was stored.\n",
                   err);
        return 1;
    }
    auto saved = store.SaveTeacher(name, *hash);
    if (!saved) {
        std::fprintf(err, "add-teacher: the teacher could not be stored: %s\n", saved.ErrorMessage().c_str());
        return 1;
    }
    std::fprintf(out, "Teacher %s can now sign in to the dashboard.\n", name.c_str());
    return 0;
}

}  // namespace server
