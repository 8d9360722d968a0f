// `mindlab-server export-csv CLASS`: prints the run CSV of the class with that portal code to
// standard output, streamed as the dashboard's download is.
#pragma once

#include "server/store/ClassStore.h"

#include <cstdio>
#include <string>

namespace server {

class ExportCsvCommand {
public:
    static int Run(ClassStore& store, const std::string& code, std::FILE* out, std::FILE* err);
};

}  // namespace server
