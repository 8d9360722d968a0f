/*
 * Checks that escaping turns the five HTML markup characters into references, both quote marks
 * included, and leaves accented text unchanged.
 */
#include "server/dashboard/pages/HtmlText.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(HtmlTextTest, MarkupCharactersBecomeReferences) {
    EXPECT_EQ(HtmlText::Escape("<script>alert('x')</script> & \"y\""),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;y&quot;");
    EXPECT_EQ(HtmlText::Escape("plain café"), "plain café");
}

}  // namespace
}  // namespace server
