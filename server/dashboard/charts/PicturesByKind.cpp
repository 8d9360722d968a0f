/*
 * Looks up pictures by kind and group, and lists both in display order. An unknown kind gives an
 * empty group list or an empty picture, not an error.
 */
#include "server/dashboard/charts/PicturesByKind.h"

#include "server/dashboard/charts/ClassPicture.h"
#include "server/dashboard/pages/GroupNames.h"

#include <algorithm>

namespace server {

template <class T>
std::vector<std::string> PicturesByKind<T>::Kinds(int (*order)(std::string_view)) const {
    std::vector<std::string> kinds;
    for (const auto& [kind, groups] : byKind_) kinds.push_back(kind);
    // Kinds of equal rank keep the order in which the map lists them, thanks to the stable sort.
    std::stable_sort(kinds.begin(), kinds.end(), [order](const std::string& a, const std::string& b) {
        return order(a) < order(b);
    });
    return kinds;
}

template <class T>
std::vector<std::string> PicturesByKind<T>::Groups(const std::string& kind) const {
    std::vector<std::string> groups;
    const auto found = byKind_.find(kind);
    if (found == byKind_.end()) return groups;
    for (const auto& [group, picture] : found->second) {
        if (group != ClassPicture::WHOLE_CLASS) groups.push_back(group);
    }
    std::sort(groups.begin(), groups.end(), GroupNames::Before);
    // Put in after sorting, so the whole class leads whatever GroupNames::Before decides.
    groups.insert(groups.begin(), std::string(ClassPicture::WHOLE_CLASS));
    return groups;
}

template <class T>
const T& PicturesByKind<T>::Get(const std::string& kind, const std::string& group) const {
    // Static because a reference to it is returned and must outlive the call.
    static const T none;
    const auto found = byKind_.find(kind);
    if (found == byKind_.end()) return none;
    const auto inGroup = found->second.find(group);
    return inGroup == found->second.end() ? none : inGroup->second;
}

// The template bodies live in this source file, so another picture type needs its own line here to
// link.
template class PicturesByKind<SearchSlopes>;
template class PicturesByKind<StroopEffect>;
template class PicturesByKind<IatDistribution>;

}  // namespace server
