// Hand-built binary object streams for the reader's tests.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace nrbftest {

// Each call appends to data and returns the same object, so a chain of calls reads in stream
// order. Nothing checks ids or order, which leaves a test free to build broken streams.
class Bytes {
public:
    Bytes& Byte(std::uint8_t value) {
        data.push_back(value);
        return *this;
    }
    Bytes& Int32(std::int32_t value) {
        // Lowest byte first. The value goes through an unsigned type, so -1 gives four FF bytes.
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
        return *this;
    }
    // The byte length comes first, seven bits at a time from the low end, with the high bit set
    // while more follow: 300 becomes AC 02. Empty text still gets one zero byte.
    Bytes& String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            std::uint8_t part = length & 0x7F;
            length >>= 7;
            if (length) part |= 0x80;
            data.push_back(part);
        } while (length);
        data.insert(data.end(), text.begin(), text.end());
        return *this;
    }
    Bytes& Header(std::int32_t rootId = 1) { return Byte(0).Int32(rootId).Int32(-1).Int32(1).Int32(0); }
    Bytes& Library(std::int32_t id, std::string_view name = "Lib") { return Byte(12).Int32(id).String(name); }
    // A class in library 2 with one Int32 member, "value".
    Bytes& IntClass(std::int32_t id, std::int32_t value) {
        return Byte(5).Int32(id).String("Box").Int32(1).String("value").Byte(0).Byte(8).Int32(2).Int32(value);
    }
    Bytes& End() { return Byte(11); }

    std::vector<std::uint8_t> data;
};

}  // namespace nrbftest
