// Percent-encoding of query values: RFC 3986 unreserved characters (letters, digits, "-._~") stay,
// every other byte of the UTF-8 text becomes %XX, so "a b&c=d" travels as one value, "a%20b%26c%3Dd".
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

std::string EncodeQueryValue(std::string_view utf8);

// "name=value&name=value" in the order given, names and values encoded.
std::string BuildQuery(const std::vector<std::pair<std::string, std::string>>& parameters);

}  // namespace engine
