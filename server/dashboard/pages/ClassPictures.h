// The three picture sections of a class page: for each kind of run a heading, one chart card per
// group (the whole class first) with its summary and tables, and the sentences that say what the
// picture shows: the feature and conjunction searches compared, the Stroop effect, the IAT's signs.
#pragma once

#include "server/dashboard/charts/ClassPicture.h"

#include <string>

namespace server {

class ClassPictures {
public:
    static std::string Search(const ClassPicture& picture);
    static std::string Stroop(const ClassPicture& picture);
    // `runsListed` off for a counted class: its IAT runs are counted, not listed.
    static std::string Iat(const ClassPicture& picture, bool runsListed = true);

    // The sentence that compares the Simple (one feature) and the Hard (two features) search.
    static std::string SearchComparison(const ClassPicture& picture);
    // A name as an HTML id part: letters and digits in lower case, anything else a hyphen.
    static std::string Slug(const std::string& name);
};

}  // namespace server
