// Times as the downloads and pages write them. The app stamps a run with the student's local time
// without a zone ("MM/dd/yyyy HH:mm:ss.fff"); it is read as the server's own time zone (the
// classroom's) and written as ISO 8601 with that zone's offset on that day, which a spreadsheet
// reads as a date. The server's own times are UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct TimeText {
    // "2027-01-02T19:26:41.904+00:00"; "" for a text of another form.
    static std::string EntryIso(const std::string& entryTime);
    // "2 Jan 2027, 19:26"; the text itself for a text of another form.
    static std::string EntryShort(const std::string& entryTime);
    // UTC seconds as "2027-01-02T19:26:41+00:00".
    static std::string UtcIso(std::int64_t seconds);
};

}  // namespace server
