/*
 * Sorts the rows from the store into pictures by kind of run and group, and fixes the order in
 * which kinds are listed. Search and Stroop rows first pass the trial selection, while IAT rows
 * are all added. Pictures and counters accumulate, so the Add methods may be called repeatedly and
 * in any order, but adding the same rows twice counts them twice.
 */
#include "server/dashboard/charts/ClassPicture.h"

#include "server/dashboard/pages/GroupNames.h"
#include "server/dashboard/pages/RunNames.h"

#include <algorithm>

namespace server {

int ClassPicture::SearchOrder(std::string_view kind) {
    return RunNames::SearchOrder(kind);
}

int ClassPicture::StroopOrder(std::string_view kind) {
    return kind == RunNames::StroopTask(false) ? 0 : 1;
}

int ClassPicture::IatOrder(std::string_view kind) {
    // Lower ranks are listed first; a kind not named here shares rank 2.
    if (kind == RunNames::Iat("science")) return 0;
    if (kind == RunNames::Iat("career")) return 1;
    return 2;
}

// Every row goes into the whole class's picture and into its group's: "Group A" can never be
// taken for the whole class, since a group's label always starts with "Group" or is "No group".
void ClassPicture::AddSearch(const std::vector<SearchCellRow>& rows) {
    for (const SearchCellRow& row : rows) {
        // Counted before the selection is applied, so the atypical total is the same in both
        // modes. The left-out total grows only under Typical. A row stands for times.n trials,
        // hence the addition of n rather than 1.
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
