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

// The texts of transfers that failed, the same from every transport.
inline constexpr std::string_view REQUEST_ABORTED_TEXT = "Request aborted";
inline constexpr std::string_view INVALID_HEADER_TEXT = "Invalid request header";
inline constexpr std::string_view CANNOT_RESOLVE_TEXT = "Cannot resolve destination host";
inline constexpr std::string_view CANNOT_CONNECT_TEXT = "Cannot connect to destination host";
inline constexpr std::string_view REQUEST_TIMEOUT_TEXT = "Request timeout";
inline constexpr std::string_view SSL_FAILED_TEXT = "Unable to complete SSL connection";
inline constexpr std::string_view MALFORMED_URL_TEXT = "Malformed URL";
inline constexpr std::string_view TOO_MANY_REDIRECTS_TEXT = "Redirect limit exceeded";
inline constexpr std::string_view RECEIVE_FAILED_TEXT = "Failed to receive data";
inline constexpr std::string_view SEND_FAILED_TEXT = "Failed to send data";
inline constexpr std::string_view UNKNOWN_NETWORK_ERROR_TEXT = "Unknown network error";

}  // namespace engine
