// One class: its portal code, the downloads, the class pictures split by what was run (each kind
// of visual search run, each Stroop task, each kind of IAT; the whole class and each group), what
// the pictures leave out with the link that counts it in, and the students with their runs.
#pragma once

#include "server/dashboard/charts/ClassPicture.h"
#include "server/dashboard/pages/ClassRoster.h"
#include "server/dashboard/pages/HtmlPage.h"
#include "server/play/PlayAddress.h"

#include <map>
#include <unordered_map>
#include <string>
#include <vector>

namespace server {

class ClassPage {
public:
    // `iatRuns` names the kind of each IAT run (known from its trial record) in the run lists.
    static std::string Html(const PageTeacher& teacher, const ClassRecord& record,
                            const std::vector<RosterStudent>& roster, const ClassPicture& picture,
                            const std::vector<IatScoreRow>& iatRuns, const std::string& message = "",
                            const PlayAddress& play = {});

private:
    static std::string Downloads(const std::string& base);
    // The address students open in a browser, with its QR code.
    static std::string Join(const ClassRecord& record, const PlayAddress& play);
    static std::string LeftOut(const std::string& base, const ClassPicture& picture);
    // A page lists this many runs before its students are written in parts at once, at most
    // MAX_PARTS of them.
    static constexpr std::size_t RUNS_PER_PART = 5000;
    static constexpr std::size_t MAX_PARTS = 8;
    static std::string Students(const std::string& base, const std::vector<RosterStudent>& roster,
                                const std::unordered_map<RowId, IatScoreRow>& iat);
    static std::string StudentRange(const std::string& base, const std::vector<RosterStudent>& roster,
                                    std::size_t first, std::size_t last,
                                    const std::unordered_map<RowId, IatScoreRow>& iat);
    static std::string RunTable(const std::vector<RunRecord>& runs, const std::unordered_map<RowId, IatScoreRow>& iat);
};

}  // namespace server
