#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Platform/PropertyList/PropertyListValue.h"
#include "Platform/PropertyList/PropertyListWriter.h"

namespace flplatform {
namespace {

const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n";

TEST(PropertyListWriter, WritesEveryKindInKeyOrderWithTabIndentation) {
    PropertyListValue nested = PropertyListValue::MakeDictionary();
    nested.Set("Inner", true);
    PropertyListValue root = PropertyListValue::MakeDictionary();
    root.Set("Label", "org.example.job");
    root.Set("KeepAlive", true);
    root.Set("Disabled", false);
    root.Set("Count", int64_t{-42});
    root.Set("Arguments", PropertyListValue::MakeStringArray({"/bin/x", "-Module"}));
    root.Set("Empty", PropertyListValue::Array{});
    root.Set("Nested", nested);
    root.Set("NoKeys", PropertyListValue::MakeDictionary());

    const auto xml = PropertyListWriter::ToXml(root);
    ASSERT_TRUE(xml.has_value());
    EXPECT_EQ(*xml, kHeader +
                        "<dict>\n"
                        "\t<key>Label</key>\n"
                        "\t<string>org.example.job</string>\n"
                        "\t<key>KeepAlive</key>\n"
                        "\t<true/>\n"
                        "\t<key>Disabled</key>\n"
                        "\t<false/>\n"
                        "\t<key>Count</key>\n"
                        "\t<integer>-42</integer>\n"
                        "\t<key>Arguments</key>\n"
                        "\t<array>\n"
                        "\t\t<string>/bin/x</string>\n"
                        "\t\t<string>-Module</string>\n"
                        "\t</array>\n"
                        "\t<key>Empty</key>\n"
                        "\t<array/>\n"
                        "\t<key>Nested</key>\n"
                        "\t<dict>\n"
                        "\t\t<key>Inner</key>\n"
                        "\t\t<true/>\n"
                        "\t</dict>\n"
                        "\t<key>NoKeys</key>\n"
                        "\t<dict/>\n"
                        "</dict>\n"
                        "</plist>\n");
}

TEST(PropertyListWriter, EscapesMarkupInKeysAndStrings) {
    PropertyListValue root = PropertyListValue::MakeDictionary();
    root.Set("a<b>&", "x</string><true/>&amp; \"q\" 'a' \xC3\xA9\t");
    const auto xml = PropertyListWriter::ToXml(root);
    ASSERT_TRUE(xml.has_value());
    EXPECT_NE(xml->find("<key>a&lt;b&gt;&amp;</key>"), std::string::npos);
    EXPECT_NE(xml->find("<string>x&lt;/string&gt;&lt;true/&gt;&amp;amp; \"q\" 'a' \xC3\xA9\t</string>"),
              std::string::npos);
}

TEST(PropertyListWriter, RefusesTextXmlCannotCarry) {
    struct Case {
        const char* name;
        std::string text;
        bool asKey;
    };
    const Case cases[] = {
        {"control character in a string", std::string("a\x01z"), false},
        {"NUL in a string", std::string("a\0z", 3), false},
        {"DEL in a key", std::string("k\x7F"), true},
        {"stray continuation byte", std::string("\x80"), false},
        {"truncated sequence", std::string("\xE2\x82"), false},
        {"overlong slash", std::string("\xC0\xAF"), true},
        {"surrogate", std::string("\xED\xA0\x80"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropertyListValue root = PropertyListValue::MakeDictionary();
        if (c.asKey) {
            root.Set(c.text, "v");
        } else {
            root.Set("k", PropertyListValue::MakeStringArray({c.text}));
        }
        std::string error;
        EXPECT_FALSE(PropertyListWriter::ToXml(root, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(PropertyListValue, SetReplacesInPlaceAndFindAnswersOnlyDictionaries) {
    PropertyListValue root = PropertyListValue::MakeDictionary();
    root.Set("A", 1);
    root.Set("B", 2);
    root.Set("A", "again");
    const auto* entries = root.AsDictionary();
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].first, "A");
    EXPECT_EQ(*(*entries)[0].second.AsString(), "again");
    EXPECT_EQ(root.Find("missing"), nullptr);

    PropertyListValue text("t");
    EXPECT_EQ(text.Find("A"), nullptr);
    EXPECT_THROW(text.Set("A", 1), std::logic_error);

    bool ok = true;
    PropertyListValue mixed(PropertyListValue::Array{PropertyListValue("a"), PropertyListValue(true)});
    EXPECT_TRUE(mixed.StringItems(&ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(PropertyListValue::MakeStringArray({"x", "y"}).StringItems(&ok),
              (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace flplatform
