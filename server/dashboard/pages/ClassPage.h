// One class: its portal code, the downloads, the class pictures split by what was run (each kind
// of visual search run, each Stroop task, each kind of IAT; the whole class and each group), what
// the pictures leave out with the link that counts it in, and the students with their runs (a
// counted class's students each with a link to theirs, which its script loads in place).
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
    static std::string Students(const std::string& base, const std::vector<RosterStudent>& roster,
                                const std::unordered_map<RowId, IatScoreRow>& iat);
    // Where a counted student's runs are read (the page of them; with "&part=table" only their table).
    static std::string RunsAddress(const std::string& base, const RosterStudent& student);
    static std::string RunsLink(const std::string& base, const RosterStudent& student);
};

}  // namespace server
