// Who may see and change a class: the teacher it belongs to, and every administrator. A class made
// before classes had owners has none; it stays open to every teacher until the first
// administrator is made, who then receives it (the store hands it over).
#pragma once

#include "server/auth/TeacherSessions.h"
#include "server/store/StoreRecords.h"

#include <vector>

namespace server {

class ClassOwnership {
public:
    static bool MaySee(const SignedInTeacher& teacher, const ClassRecord& record);
    // The classes of `all` that the teacher may see, in the same order.
    static std::vector<ClassRecord> Visible(const SignedInTeacher& teacher, const std::vector<ClassRecord>& all);
};

}  // namespace server
