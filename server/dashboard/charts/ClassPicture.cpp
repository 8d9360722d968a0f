#include "server/dashboard/charts/ClassPicture.h"

#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/RunNames.h"

#include <algorithm>

namespace server {

template <class T>
std::vector<std::string> PicturesByKind<T>::Kinds(int (*order)(std::string_view)) const {
    std::vector<std::string> kinds;
    for (const auto& [kind, groups] : byKind_) kinds.push_back(kind);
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
    groups.insert(groups.begin(), std::string(ClassPicture::WHOLE_CLASS));
    return groups;
}

template <class T>
const T& PicturesByKind<T>::Get(const std::string& kind, const std::string& group) const {
    static const T none;
    const auto found = byKind_.find(kind);
    if (found == byKind_.end()) return none;
    const auto inGroup = found->second.find(group);
    return inGroup == found->second.end() ? none : inGroup->second;
}

template class PicturesByKind<SearchSlopes>;
template class PicturesByKind<StroopEffect>;
template class PicturesByKind<IatDistribution>;

int ClassPicture::SearchOrder(std::string_view kind) {
    return RunNames::SearchOrder(kind);
}

int ClassPicture::StroopOrder(std::string_view kind) {
    return kind == RunNames::StroopTask(false) ? 0 : 1;
}

int ClassPicture::IatOrder(std::string_view kind) {
    if (kind == RunNames::Iat("science")) return 0;
    if (kind == RunNames::Iat("career")) return 1;
    return 2;
}

// Every row goes into the whole class's picture and into its group's: "Group A" can never be
// taken for the whole class, since a group's label always starts with "Group" or is "No group".
void ClassPicture::AddSearch(const std::vector<SearchCellRow>& rows) {
    for (const SearchCellRow& row : rows) {
        if (!row.typical) searchAtypical_ += row.times.n;
        if (!Counts(row.typical)) {
            searchLeftOut_ += row.times.n;
            continue;
        }
        const std::string kind = RunNames::Search(row.runKind);
        search_.At(kind, std::string(WHOLE_CLASS)).Add(row);
        search_.At(kind, GroupNames::Label(row.group)).Add(row);
    }
}

void ClassPicture::AddStroop(const std::vector<StroopCellRow>& rows) {
    for (const StroopCellRow& row : rows) {
        if (!row.typical) stroopAtypical_ += row.times.n;
        if (!Counts(row.typical)) {
            stroopLeftOut_ += row.times.n;
            continue;
        }
        const std::string kind(RunNames::StroopTask(row.readTheWord));
        stroop_.At(kind, std::string(WHOLE_CLASS)).Add(row);
        stroop_.At(kind, GroupNames::Label(row.group)).Add(row);
    }
}

void ClassPicture::AddIat(const std::vector<IatScoreRow>& rows) {
    for (const IatScoreRow& row : rows) {
        const std::string kind(RunNames::Iat(row.variant));
        iat_.At(kind, std::string(WHOLE_CLASS)).Add(row);
        iat_.At(kind, GroupNames::Label(row.group)).Add(row);
    }
}

}  // namespace server
