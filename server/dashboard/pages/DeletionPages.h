// The questions a teacher answers before data goes for good: what exactly is deleted (the class
// with its students and runs, or one student with their runs), with the button that deletes it
// and a way back that keeps everything.
#pragma once

#include "server/dashboard/pages/HtmlPage.h"
#include "server/store/StoreRecords.h"

#include <cstdint>
#include <string>

namespace server {

class DeletionPages {
public:
    static std::string Class(const PageTeacher& teacher, const ClassRecord& record, std::int64_t students,
                             std::int64_t runs);
    static std::string Student(const PageTeacher& teacher, const ClassRecord& record, const StudentRecord& student,
                               std::int64_t runs);

private:
    static std::string Question(const PageTeacher& teacher, const std::string& title, const std::string& sentence,
                                const std::string& action, const std::string& button, const std::string& back);
};

}  // namespace server
