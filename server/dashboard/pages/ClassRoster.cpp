#include "server/dashboard/pages/ClassRoster.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace server {
namespace {

std::string Folded(const std::string& text) {
    std::string folded = text;
    std::transform(folded.begin(), folded.end(), folded.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return folded;
}

}  // namespace

Result<std::vector<RosterStudent>> ClassRoster::Load(ClassStore& store, RowId classId) {
    auto students = store.Students(classId);
    if (!students) return Error{students.ErrorMessage()};
    std::vector<RosterStudent> roster;
    std::unordered_map<RowId, std::size_t> byStudent;
    std::unordered_map<std::string, std::size_t> byNickname;
    for (const StudentRecord& student : *students) {
        byStudent[student.id] = roster.size();
        if (!student.nickname.empty()) byNickname.emplace(student.nickname, roster.size());
        roster.push_back({student.id, student.nickname, student.splitTest, {}, {}});
    }
    Status walked = store.ForEachListedRun(classId, [&](RunRecord&& run) {
        std::size_t index = roster.size();
        const auto known = run.studentId ? byStudent.find(*run.studentId) : byStudent.end();
        if (known != byStudent.end()) {
            index = known->second;
        } else if (auto found = byNickname.find(run.playerID); found != byNickname.end()) {
            index = found->second;
        } else {
            byNickname.emplace(run.playerID, index);
            roster.push_back({std::nullopt, run.playerID, run.splitTest, {}, {}});
        }
        RosterStudent& student = roster[index];
        if (student.nickname.empty()) student.nickname = run.playerID;
        ++student.runsByKind[static_cast<std::size_t>(run.kind) % student.runsByKind.size()];
        student.runs.push_back(std::move(run));
        return true;
    });
    if (!walked) return Error{walked.ErrorMessage()};
    for (RosterStudent& student : roster) std::reverse(student.runs.begin(), student.runs.end());
    std::stable_sort(roster.begin(), roster.end(), [](const RosterStudent& a, const RosterStudent& b) {
        return Folded(a.nickname) < Folded(b.nickname);
    });
    return roster;
}

std::string_view ClassRoster::ExperimentName(ExperimentKind kind) {
    switch (kind) {
        case ExperimentKind::VisualSearch:
            return "Visual search";
        case ExperimentKind::Stroop:
            return "Stroop";
        case ExperimentKind::Iat:
            return "Implicit association test";
        case ExperimentKind::Unknown:
            break;
    }
    return "Other";
}

}  // namespace server
