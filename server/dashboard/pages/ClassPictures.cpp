/*
 * Turns a class's collected results into three HTML sections: visual search, Stroop and the
 * implicit association test. The public methods write a lead text and hand their pictures to one
 * shared template, which walks kinds and groups and calls back for a card. The callback joins a
 * chart, a summary sentence and tables made elsewhere. No state is kept between calls; the output
 * depends on the picture passed in.
 */
#include "server/dashboard/pages/ClassPictures.h"

#include "server/dashboard/charts/ClassCharts.h"
#include "server/dashboard/pages/HtmlText.h"
#include "server/dashboard/pages/PictureTables.h"
#include "server/dashboard/pages/RunNames.h"

#include <fmt/format.h>

#include <cctype>

namespace server {
namespace {

// Escapes the group and the summary, which are plain text. The id, the chart and the tables go in
// as they are, so callers must pass an id fit for an attribute and finished markup.
std::string Card(const std::string& id, const std::string& group, const std::string& svg,
                 const std::string& summary, const std::string& tables) {
    std::string card = "<figure class=\"chart-card\" id=\"" + id + "\">" + svg + "<figcaption><strong>";
    HtmlText::AppendEscaped(card, group);
    card += ":</strong> <span class=\"summary\">";
    HtmlText::AppendEscaped(card, summary);
    return card + "</span></figcaption>" + tables + "</figure>";
}

// Works for any result type T, as it never looks inside one: draw gets the card id, the group name
// and the result, and returns the card's markup. The id, title, lead and none texts are inserted
// unescaped, so they must be ready HTML; kind names are escaped here.
template <class T, class Draw>
std::string Section(const char* id, const char* title, const std::string& lead, const char* none,
                    const PicturesByKind<T>& pictures, int (*order)(std::string_view), Draw draw) {
    std::string section = fmt::format("<section id=\"{}\"><h2>{}</h2>{}", id, title, lead);
    // The heading and lead stay even without runs, so links to the section's id still have a
    // target.
    if (pictures.Empty()) return section + fmt::format("<p class=\"empty\">{}</p></section>", none);
    for (const std::string& kind : pictures.Kinds(order)) {
        section += "<h3>";
        HtmlText::AppendEscaped(section, kind);
        section += "</h3><div class=\"charts\">";
        for (const std::string& group : pictures.Groups(kind)) {
            // The section id comes first so that the same group in two sections gets different
            // ids: in "search", kind "Hard search" and group "Group A" give
            // "search-hard-search-group-a".
            const std::string cardId =
                fmt::format("{}-{}-{}", id, ClassPictures::Slug(kind), ClassPictures::Slug(group));
            section += draw(cardId, group, pictures.Get(kind, group));
        }
        section += "</div>";
    }
    return section + "</section>";
}

}  // namespace

// A run of other characters becomes one hyphen, with none at either end: "Hard (T among Ls)" gives
// "hard-t-among-ls". A name without letters or digits gives an empty slug.
std::string ClassPictures::Slug(const std::string& name) {
    std::string slug;
    // The unsigned type matters: std::isalnum is undefined for negative values, which the bytes of
    // non-ASCII text can be where char is signed.
    for (unsigned char c : name) {
        if (std::isalnum(c)) {
            slug += static_cast<char>(std::tolower(c));
        } else if (!slug.empty() && slug.back() != '-') {
            slug += '-';
        }
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

std::string ClassPictures::SearchComparison(const ClassPicture& picture) {
    const std::string whole(ClassPicture::WHOLE_CLASS);
    // Both slopes are of the whole class and may be absent. The names go through RunNames::Search
    // so that they match the keys the picture is filed under.
    const auto simple = picture.Search().Get(RunNames::Search("Simple"), whole).Slope(true);
    const auto hard = picture.Search().Get(RunNames::Search("Hard"), whole).Slope(true);
    // One missing slope is enough to drop the comparison, and the return keeps the dereferences
    // below valid.
    if (!simple || !hard) {
        return "When the class has run both the Simple and the Hard search, this page compares them here.";
    }
    std::string text = fmt::format(
        "With the target present, each extra symbol added {:.1f} ms in the Hard search (a T among Ls, "
        "made of the same strokes: a conjunction search) and {:.1f} ms in the Simple search (an M among "
        "Os, which differ by a feature seen at a glance). ",
        *hard, *simple);
    // The difference must be above 5 ms per symbol, compared before rounding. With 25 ms for Hard
    // and 3 ms for Simple it is 22, so the textbook sentence follows; with 8 and 3 it is exactly
    // 5, so the cautious one does.
    if (*hard - *simple > 5) {
        text += "As in the textbooks: a target that differs by one feature pops out however many symbols "
                "there are, while one made of the same parts as the others is looked for symbol by symbol.";
    } else {
        text += "The textbooks expect the Hard search to climb much more steeply; this class's answers do not "
                "show that yet (more runs may change it).";
    }
    return text;
}

// The comparison is plain text and Section inserts the lead unescaped, so it is escaped while the
// lead is put together.
std::string ClassPictures::Search(const ClassPicture& picture) {
    const std::string lead =
        "<p class=\"lead\">Mean time of the right answers, by how many symbols were shown, for each kind of "
        "search. A steeper line means each extra symbol adds more searching. The bars on each point show "
        "its 95% interval, worked out from the spread of its trials: how closely the class's answers pin the "
        "mean down, not how much students differ (the table of students shows that).</p><p class=\"comparison\">" +
        HtmlText::Escape(SearchComparison(picture)) + "</p>";
    return Section("search", "Visual search", lead, "No visual search runs yet.", picture.Search(),
                   &ClassPicture::SearchOrder,
                   [](const std::string& id, const std::string& group, const SearchSlopes& search) {
                       // Chart, summary and both tables are drawn from the same SearchSlopes, so
                       // they describe the same runs.
                       return Card(id, group, ClassCharts::SearchSvg(group, search), ClassCharts::SearchSummary(search),
                                   PictureTables::SearchPoints(search) + PictureTables::SearchStudents(search));
                   });
}

std::string ClassPictures::Stroop(const ClassPicture& picture) {
    const std::string lead =
        "<p class=\"lead\">Mean time of the right answers when the word names its own ink colour and when it "
        "names another colour, upright and upside down, for each task. Naming the ink of a word that names "
        "another colour is usually slower: reading is hard to switch off. The bars on each bar show its 95% "
        "interval.</p>";
    // StroopOrder decides the order of the task headings; the callback only has to fill one card.
    return Section("stroop", "Stroop", lead, "No Stroop runs yet.", picture.Stroop(), &ClassPicture::StroopOrder,
                   [](const std::string& id, const std::string& group, const StroopEffect& stroop) {
                       return Card(id, group, ClassCharts::StroopSvg(group, stroop), ClassCharts::StroopSummary(stroop),
                                   PictureTables::StroopPoints(stroop) + PictureTables::StroopStudents(stroop));
                   });
}

std::string ClassPictures::Iat(const ClassPicture& picture, bool runsListed) {
    const std::string lead =
        "<p class=\"lead\">How the class's scores spread out: the standard D (worked out from every answer, "
        "as researchers do) beside the score the app showed. Below 0: male with science (or career) was the "
        "easier pairing; above 0: female with science (or career); near 0, both pairings went equally fast. "
        "A run answered too fast (more than one answer in ten under 0.3 s) may not be reliable.</p>";
    // The callback captures runsListed because Section knows nothing of it. The flag reaches the
    // table alone: the chart and the summary are made from the distribution whether the runs are
    // listed or not.
    return Section("iat", "Implicit association test", lead, "No implicit association test runs yet.",
                   picture.Iat(), &ClassPicture::IatOrder,
                   [runsListed](const std::string& id, const std::string& group, const IatDistribution& iat) {
                       return Card(id, group, ClassCharts::IatSvg(group, iat), ClassCharts::IatSummary(iat),
                                   PictureTables::IatRuns(iat, runsListed));
                   });
}

}  // namespace server
