// The pictures of one class, per split-test group and for the whole class, gathered from the
// store's summary rows: the search slopes, the Stroop effect and the spread of IAT scores.
#pragma once

#include "server/dashboard/charts/IatDistribution.h"
#include "server/dashboard/charts/SearchSlopes.h"
#include "server/dashboard/charts/StroopEffect.h"
#include "server/store/StoreRecords.h"

#include <map>
#include <string>
#include <vector>

namespace server {

class ClassPicture {
public:
    // The name the whole class goes by, beside the split-test groups.
    static constexpr std::string_view WHOLE_CLASS = "Whole class";

    void AddSearch(const std::vector<SearchMeanRow>& rows);
    void AddStroop(const std::vector<StroopMeanRow>& rows);
    void AddIat(const std::vector<IatScoreRow>& rows);

    // The whole class first, then the groups by name, "No group" last; only groups with data.
    std::vector<std::string> SearchGroups() const;
    std::vector<std::string> StroopGroups() const;
    std::vector<std::string> IatGroups() const;

    const SearchSlopes& Search(const std::string& group) const;
    const StroopEffect& Stroop(const std::string& group) const;
    const IatDistribution& Iat(const std::string& group) const;

private:
    template <class T>
    static std::vector<std::string> Ordered(const std::map<std::string, T>& byGroup);
    // The store's "" is the whole class; every other group goes by its label.
    static std::string GroupOf(const std::string& storeGroup);
    static std::string GroupLabel(const std::string& splitTest);

    std::map<std::string, SearchSlopes> search_;
    std::map<std::string, StroopEffect> stroop_;
    std::map<std::string, IatDistribution> iat_;
};

}  // namespace server
