#include "server/dashboard/HtmlText.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(HtmlTextTest, MarkupCharactersBecomeReferences) {
    EXPECT_EQ(HtmlText::Escape("<script>alert('x')</script> & \"y\""),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;y&quot;");
    EXPECT_EQ(HtmlText::Escape("plain café"), "plain café");
}

TEST(HtmlTextTest, UrlComponentsKeepOnlyUnreservedCharacters) {
    EXPECT_EQ(HtmlText::UrlComponent("a b/c?d=é"), "a%20b%2Fc%3Fd%3D%C3%A9");
    EXPECT_EQ(HtmlText::UrlComponent("A-z_0.9~"), "A-z_0.9~");
}

}  // namespace
}  // namespace server
