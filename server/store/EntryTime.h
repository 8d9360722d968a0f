// The app's time stamp of a run, "MM/dd/yyyy HH:mm:ss.fff" in the student's local time, read into
// its parts: the run pairing compares two of them, the downloads write them as ISO 8601.
#pragma once

#include <optional>
#include <string>

namespace server {

struct EntryTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milli = 0;

    // Empty for a text of another form or with a field out of its range.
    static std::optional<EntryTime> Parse(const std::string& text);
};

}  // namespace server
