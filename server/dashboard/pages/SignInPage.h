// The sign-in page: the teacher's name and password, with the form token of this browser's
// sign-in cookie, and a plain sentence when the last try did not work.
#pragma once

#include <string>

namespace server {

class SignInPage {
public:
    static std::string Html(const std::string& formToken, const std::string& name,
                            const std::string& message);
};

}  // namespace server
