// Makes a folder read-only for the life of the object: by its permission bits for a normal user,
// and for root (whom permission bits do not stop) by a read-only bind mount over it. Available()
// is false when neither is possible here; the test then says so and skips.
#pragma once

#include <filesystem>
#include <string>

namespace support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool Available() const { return available; }
    // Gives the folder its write rights back before the object goes.
    void MakeWritable();
    const std::string& Reason() const { return reason; }

private:
    std::filesystem::path folder;
    bool available = false;
    bool mounted = false;
    std::string reason;
};

}  // namespace support
