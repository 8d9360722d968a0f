// The error texts that callers of web requests read and log: "HTTP/1.1 404 Not Found" for an
// error status, and fixed texts for transport failures. None of them carries the request address,
// since an address may hold an API key.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The standard reason phrase of an HTTP status code, or "" for a code without one.
std::string_view HttpReasonPhrase(long statusCode);

// "HTTP/1.1 " then the code and its reason phrase ("Unknown Error" for a code without one).
std::string HttpStatusErrorText(long statusCode);

// The text for a libcurl result code (CURLcode) of a transfer that failed.
std::string_view TransportErrorText(int curlCode);

inline constexpr std::string_view REQUEST_ABORTED_TEXT = "Request aborted";
inline constexpr std::string_view INVALID_HEADER_TEXT = "Invalid request header";

}  // namespace engine
