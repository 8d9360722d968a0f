// The pictures of one class, split by what was run (each kind of visual search run, each Stroop
// task, each kind of IAT) and, inside each, for the whole class and per split-test group. Built
// from the store's per-student sums, counting either the typical trials (the default: not the
// first of a run, not over 10 s) or every trial.
#pragma once

#include "server/dashboard/charts/IatDistribution.h"
#include "server/dashboard/charts/PicturesByKind.h"
#include "server/dashboard/charts/SearchSlopes.h"
#include "server/dashboard/charts/StroopEffect.h"
#include "server/store/PictureRows.h"

#include <map>
#include <string>
#include <vector>

namespace server {

enum class TrialSelection { Typical, Every };

class ClassPicture {
public:
    // The name the whole class goes by, beside the split-test groups.
    static constexpr std::string_view WHOLE_CLASS = "Whole class";

    explicit ClassPicture(TrialSelection selection = TrialSelection::Typical) : selection_(selection) {}

    void AddSearch(const std::vector<SearchCellRow>& rows);
    void AddStroop(const std::vector<StroopCellRow>& rows);
    void AddIat(const std::vector<IatScoreRow>& rows);

    TrialSelection Selection() const { return selection_; }
    const PicturesByKind<SearchSlopes>& Search() const { return search_; }
    const PicturesByKind<StroopEffect>& Stroop() const { return stroop_; }
    const PicturesByKind<IatDistribution>& Iat() const { return iat_; }
    // Trials left out of the pictures (0 when every trial counts).
    long long SearchLeftOut() const { return searchLeftOut_; }
    long long StroopLeftOut() const { return stroopLeftOut_; }
    // Trials that would be left out by default, counted or not.
    long long SearchAtypical() const { return searchAtypical_; }
    long long StroopAtypical() const { return stroopAtypical_; }

    static int SearchOrder(std::string_view kind);
    static int StroopOrder(std::string_view kind);
    static int IatOrder(std::string_view kind);

private:
    bool Counts(bool typical) const { return typical || selection_ == TrialSelection::Every; }

    TrialSelection selection_;
    PicturesByKind<SearchSlopes> search_;
    PicturesByKind<StroopEffect> stroop_;
    PicturesByKind<IatDistribution> iat_;
    long long searchLeftOut_ = 0, stroopLeftOut_ = 0;
    long long searchAtypical_ = 0, stroopAtypical_ = 0;
};

}  // namespace server
