/*
 * Access follows one rule, tested in the order administrator, ownerless class, own class; the list
 * filter asks it for each record, so both give the same answer.
 */
#include "server/auth/ClassOwnership.h"

namespace server {

bool ClassOwnership::MaySee(const SignedInTeacher& teacher, const ClassRecord& record) {
    return teacher.isAdmin || !record.ownerId || *record.ownerId == teacher.teacherId;
}

std::vector<ClassRecord> ClassOwnership::Visible(const SignedInTeacher& teacher, const std::vector<ClassRecord>& all) {
    std::vector<ClassRecord> visible;
    for (const ClassRecord& record : all) {
        if (MaySee(teacher, record)) visible.push_back(record);
    }
    return visible;
}

}  // namespace server
