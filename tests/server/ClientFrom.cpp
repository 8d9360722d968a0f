/*
 * Sends one raw HTTP request over IPv4 from a given local address and picks the reply apart. Send
 * opens its socket through Connect, collects bytes until the stream ends and closes the socket
 * itself; a direct caller of Connect has to close the socket it gets. Status, Header and Body are
 * static and work on the text that Send returns.
 */
#include "tests/server/ClientFrom.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace support {

int ClientFrom::Connect() const {
    const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
    if (sock < 0) return -1;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    inet_pton(AF_INET, address.c_str(), &local.sin_addr);
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
    timeval timeout{20, 0};
    ::setsockopt(sock, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // Binding before connecting fixes the source address; the local port, left at zero, is chosen
    // by the system.
    if (::bind(sock, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(sock, reinterpret_cast<sockaddr*>(&server), sizeof server) != 0) {
        ::close(sock);
        return -1;
    }
    return sock;
}

std::string ClientFrom::Send(const std::string& request) const {
    const int sock = Connect();
    if (sock < 0) return {};
    std::string answer;
    if (::send(sock, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buffer[4096];
        // Reading ends when the server closes, or when 20 seconds pass without data, and keeps
        // what came so far.
        ssize_t got = 0;
        while ((got = ::recv(sock, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(sock);
    return answer;
}

int ClientFrom::Status(const std::string& answer) {
    // The prefix has 9 characters and the code 3, so "HTTP/1.1 404 Not Found" gives 404.
    if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

std::string ClientFrom::Header(const std::string& answer, const std::string& name) {
    std::string lower = answer.substr(0, answer.find("\r\n\r\n"));
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The leading line break ties the name to a line start. Lower-casing keeps the length, so
    // offsets found in lower also fit answer.
    std::string key = "\r\n" + name + ":";
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto at = lower.find(key);
    if (at == std::string::npos) return {};
    const auto start = answer.find_first_not_of(' ', at + key.size());
    return answer.substr(start, answer.find("\r\n", start) - start);
}

std::string ClientFrom::Body(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? std::string{} : answer.substr(at + 4);
}

}  // namespace support
