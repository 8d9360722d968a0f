// The pictures of one experiment: one per kind of run, each with the whole class and its groups,
// handed out in page order.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace server {

template <class T>
class PicturesByKind {
public:
    T& At(const std::string& kind, const std::string& group) { return byKind_[kind][group]; }
    std::vector<std::string> Kinds(int (*order)(std::string_view)) const;
    // The whole class first, then the groups by name, "No group" last.
    std::vector<std::string> Groups(const std::string& kind) const;
    const T& Get(const std::string& kind, const std::string& group) const;
    bool Empty() const { return byKind_.empty(); }

private:
    std::map<std::string, std::map<std::string, T>> byKind_;
};

}  // namespace server
