#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/ClientBase/Bridging/KeyValuePropertyBinder.h"
#include "Platform/Foundation/StringBridge.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientbase::BoxedValue;
using flclientbase::KeyValuePropertyBinder;
using flclientbase::ValueTransformerRegistry;

class Label : public flclientbase::KeyValueTarget {
public:
    Label() {
        RegisterKey("title", [this](const BoxedValue& value) {
            title = value;
            ++sets;
        });
    }
    std::optional<BoxedValue> title;
    int sets = 0;
};

class KeyValuePropertyBinderTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        ValueTransformerRegistry::ResetForTests();
        CoreRuntime::TearDown();
    }
};

TEST_F(KeyValuePropertyBinderTest, SetsTheKeyWhileTheTargetLives) {
    fltest::LogCapture log;
    auto label = std::make_shared<Label>();
    auto binder = std::make_shared<KeyValuePropertyBinder>(label, std::nullopt);
    binder->SetValueForKey(KeyValuePropertyBinder::BoxInt(3), "title");
    ASSERT_TRUE(label->title.has_value());
    EXPECT_EQ(std::get<int32_t>(*label->title), 3);

    binder->SetValueForKey(KeyValuePropertyBinder::BoxInt(4), "nope");
    EXPECT_TRUE(log.Contains(LogLevelError, L"KeyValueTarget::setValueForKey: unknown key nope"));
    EXPECT_EQ(label->sets, 1);

    binder->SetValueForKey(KeyValuePropertyBinder::BoxInt(5), std::string("ti\xfftle"));
    EXPECT_EQ(label->sets, 1) << "a key that is not UTF-8 sets nothing";

    std::weak_ptr<Label> watch = label;
    label.reset();
    ASSERT_TRUE(watch.expired()) << "the binder holds its target weakly";
    binder->SetValueForKey(KeyValuePropertyBinder::BoxInt(6), "title");
}

TEST_F(KeyValuePropertyBinderTest, TransformsThroughTheNamedTransformer) {
    ValueTransformerRegistry::SetValueTransformerForName(
        "Negate", [](const BoxedValue& value) { return BoxedValue(!std::get<bool>(value)); });
    auto label = std::make_shared<Label>();
    auto unknown = std::make_shared<KeyValuePropertyBinder>(label, "NoSuchTransformer");
    EXPECT_EQ(unknown->TransformValue(BoxedValue(true)), BoxedValue(true));
    auto none = std::make_shared<KeyValuePropertyBinder>(label, std::nullopt);
    EXPECT_EQ(none->TransformValue(BoxedValue(true)), BoxedValue(true));
    auto negate = std::make_shared<KeyValuePropertyBinder>(label, "Negate");
    EXPECT_EQ(negate->TransformValue(BoxedValue(true)), BoxedValue(false));
}

TEST(KeyValuePropertyBinderBoxTest, BoxesRoundTrip) {
    EXPECT_EQ(std::get<bool>(KeyValuePropertyBinder::BoxBool(true)), true);
    EXPECT_EQ(std::get<int32_t>(KeyValuePropertyBinder::BoxInt(-7)), -7);
    EXPECT_EQ(std::get<uint32_t>(KeyValuePropertyBinder::BoxUnsignedInt(0xFFFFFFFFu)), 0xFFFFFFFFu);
    EXPECT_EQ(std::get<int64_t>(KeyValuePropertyBinder::BoxLongLong(-(int64_t{1} << 40))),
              -(int64_t{1} << 40));
    EXPECT_EQ(std::get<double>(KeyValuePropertyBinder::BoxDouble(2.5)), 2.5);
    EXPECT_EQ(std::get<std::string>(KeyValuePropertyBinder::BoxUTF8String("h\xc3\xa9")), "h\xc3\xa9");
    const std::wstring wide = L"Gr\u00fc\u00dfe \U0001F600";
    EXPECT_EQ(flplatform::wstringWithString(std::get<std::string>(KeyValuePropertyBinder::BoxWString(wide))),
              wide);
}

}  // namespace
