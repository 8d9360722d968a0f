#include "server/dashboard/charts/ClassPicture.h"

#include "server/dashboard/pages/GroupNames.h"

#include <algorithm>

namespace server {

std::string ClassPicture::GroupOf(const std::string& storeGroup) {
    if (storeGroup.empty()) return std::string(WHOLE_CLASS);
    return GroupLabel(storeGroup);
}

std::string ClassPicture::GroupLabel(const std::string& splitTest) {
    std::string label = GroupNames::Label(splitTest);
    // A group that a student named "Whole class" must not join the whole class's picture.
    if (label == WHOLE_CLASS) label = "Group \"" + label + "\"";
    return label;
}

void ClassPicture::AddSearch(const std::vector<SearchMeanRow>& rows) {
    for (const SearchMeanRow& row : rows) {
        search_[GroupOf(row.group)].AddMean(row.setSize, row.hasTarget, row.meanResponseTime, row.trials);
    }
}

void ClassPicture::AddStroop(const std::vector<StroopMeanRow>& rows) {
    for (const StroopMeanRow& row : rows) {
        stroop_[GroupOf(row.group)].AddMean(row.upright, row.match, row.meanResponseTime, row.trials);
    }
}

void ClassPicture::AddIat(const std::vector<IatScoreRow>& rows) {
    // The store gives one row per run with the run's group; the whole class is every run.
    for (const IatScoreRow& row : rows) {
        iat_[std::string(WHOLE_CLASS)].Add(row.dScore);
        iat_[GroupLabel(row.group)].Add(row.dScore);
    }
}

template <class T>
std::vector<std::string> ClassPicture::Ordered(const std::map<std::string, T>& byGroup) {
    std::vector<std::string> groups;
    for (const auto& [group, picture] : byGroup) {
        if (group != WHOLE_CLASS) groups.push_back(group);
    }
    std::sort(groups.begin(), groups.end(), GroupNames::Before);
    if (byGroup.contains(std::string(WHOLE_CLASS))) groups.insert(groups.begin(), std::string(WHOLE_CLASS));
    return groups;
}

std::vector<std::string> ClassPicture::SearchGroups() const {
    return Ordered(search_);
}
std::vector<std::string> ClassPicture::StroopGroups() const {
    return Ordered(stroop_);
}
std::vector<std::string> ClassPicture::IatGroups() const {
    return Ordered(iat_);
}

const SearchSlopes& ClassPicture::Search(const std::string& group) const {
    static const SearchSlopes none;
    const auto found = search_.find(group);
    return found == search_.end() ? none : found->second;
}

const StroopEffect& ClassPicture::Stroop(const std::string& group) const {
    static const StroopEffect none;
    const auto found = stroop_.find(group);
    return found == stroop_.end() ? none : found->second;
}

const IatDistribution& ClassPicture::Iat(const std::string& group) const {
    static const IatDistribution none;
    const auto found = iat_.find(group);
    return found == iat_.end() ? none : found->second;
}

}  // namespace server
