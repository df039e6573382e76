// Preference files as a domain reads them: the text becomes a domain or is refused whole; every leaf of an
// accepted domain is reached by the walk the domain makes, its bytes and stored value decode without
// failing, and the domain writes back to a text that reads as the same domain.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "FuzzInput.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/PreferencesDomain.h"

namespace {

namespace Values = flplatform::PreferenceValues;

void Walk(const Json::Value& group, std::vector<std::string>& prefix, size_t& leaves) {
    for (const std::string& name : group.getMemberNames()) {
        const Json::Value& child = group[name];
        prefix.push_back(name);
        if (Values::IsGroup(child)) {
            Walk(child, prefix, leaves);
        } else {
            ++leaves;
            // A key made of segments the domain accepts names exactly that path.
            const std::string key = Values::JoinKey(prefix);
            if (const auto segments = Values::SplitKey(key)) {
                bool plain = true;
                for (const auto& segment : prefix) plain = plain && segment.find('\\') == std::string::npos;
                if (plain) FL_FUZZ_CHECK(*segments == prefix);
            }
            (void)Values::GetData(child);
            (void)Values::IsStorable(child);
            (void)flsettings::StorageValueCoding::Decode(child, 0);
            (void)flsettings::StorageValueCoding::DescribeJsonType(child);
        }
        prefix.pop_back();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::string text = input.TakeRestAsString();
    Json::Value root;
    std::string error;
    if (!flplatform::PreferencesDomain::ParseFileContent(text, root, error)) {
        // A refused file reads as an empty domain.
        FL_FUZZ_CHECK(root.isObject() && root.empty());
        return 0;
    }
    FL_FUZZ_CHECK(Values::IsGroup(root));
    std::vector<std::string> prefix;
    size_t leaves = 0;
    Walk(root, prefix, leaves);

    const std::string written = JsonHelper::WriteToString(root);
    Json::Value again;
    FL_FUZZ_CHECK(flplatform::PreferencesDomain::ParseFileContent(written, again, error));
    FL_FUZZ_CHECK(again == root);
    return 0;
}
