/*
 * Writes a help page that explains the columns of the CSV downloads. It walks the shared list of
 * files, makes one card with a table for each, and passes the finished markup to the common page
 * frame.
 */
#include "server/dashboard/pages/ColumnsPage.h"

#include "server/dashboard/csv/CsvColumns.h"
#include "server/dashboard/pages/HtmlText.h"

namespace server {

std::string ColumnsPage::Html(const PageTeacher& teacher) {
    std::string markup =
        "<p><a href=\"/dashboard/classes\">Back to your classes</a></p><h1>What the downloads hold</h1>"
        "<p class=\"lead\">Every column of every spreadsheet file (CSV) of a class. Times are ISO 8601 with "
        "their offset from UTC, yes or no is 1 or 0, and an empty cell means the value is not known. The files "
        "keep every trial, also those the class pictures leave out. Everything the app sent, exactly as it "
        "sent it, is in the download \"Everything the app sent (JSON lines)\": one line per run with both of "
        "its uploads.</p>";
    for (const CsvFile* file : CsvColumns::All()) {
        // The file's what value becomes the section's id, so links can jump to one file. It is
        // inserted unescaped and must be fit for an attribute; the texts below are escaped.
        markup += "<section class=\"card\" id=\"" + std::string(file->what) + "\"><h2 style=\"margin-top:0\">";
        HtmlText::AppendEscaped(markup, file->title);
        markup += "</h2><p>";
        HtmlText::AppendEscaped(markup, file->about);
        // The "stack" class makes the style sheet hide the header row and put cells under one
        // another on narrow screens, so a row should make sense without its headings.
        markup += "</p><div class=\"scroll\"><table class=\"stack\"><thead><tr><th>Column</th><th>What it "
                  "means</th><th>Unit</th></tr></thead><tbody>";
        for (const CsvColumn& column : file->columns) {
            markup += "<tr><td><code>";
            HtmlText::AppendEscaped(markup, column.name);
            markup += "</code></td><td>";
            HtmlText::AppendEscaped(markup, column.meaning);
            markup += "</td><td>";
            HtmlText::AppendEscaped(markup, column.unit);
            markup += "</td></tr>";
        }
        markup += "</tbody></table></div></section>";
    }
    return HtmlPage::Document("What the downloads hold", teacher, markup);
}

}  // namespace server
