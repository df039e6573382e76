// fl-prefs: reads and writes one preference domain of the client from the command line.
//
//   fl-prefs [--root DIR | --machine] get DOMAIN NAME
//   fl-prefs [--root DIR | --machine] set [--type TYPE] DOMAIN NAME VALUE
//   fl-prefs [--root DIR | --machine] remove DOMAIN NAME
//   fl-prefs [--root DIR | --machine] list DOMAIN
//
// DOMAIN is an application id; its file is DIR/DOMAIN.json. Without --root the user's preference folder is
// used, with --machine the machine's. NAME is a setting name whose backslashes separate groups
// ("MultiMedia\VideoSrc\Mac"). TYPE is string (the default), int, int64, bool, double, data (VALUE in
// base64) or json (VALUE is JSON text: a number, text, boolean or list). "get" prints a text as it is and
// any other value as compact JSON; encrypted values are shown in their stored form, never decrypted.

#include <json/value.h>

#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Utilities/JsonHelper.h"
#include "Core/Settings/Storage/StoragePlistOSX.h"
#include "Core/Settings/Storage/StorageValueCoding.h"
#include "Platform/Preferences/PreferenceValues.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;
constexpr int kExitNotFound = 3;

void PrintUsage() {
    std::cerr << "usage: fl-prefs [--root DIR | --machine] get DOMAIN NAME\n"
                 "       fl-prefs [--root DIR | --machine] set [--type TYPE] DOMAIN NAME VALUE\n"
                 "       fl-prefs [--root DIR | --machine] remove DOMAIN NAME\n"
                 "       fl-prefs [--root DIR | --machine] list DOMAIN\n"
                 "TYPE: string (default), int, int64, bool, double, data (base64), json\n";
}

bool ParseInteger(const std::string& text, long long minimum, long long maximum, long long& out) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(text, &used, 10);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && out >= minimum && out <= maximum;
}

std::optional<flsettings::SettingValue> ParseValue(const std::string& type, const std::string& text,
                                                   std::string& error) {
    using flsettings::SettingValue;
    if (type == "string") return SettingValue(flstd::Utf8ToWide(text));
    if (type == "int" || type == "int64") {
        const bool wide = type == "int64";
        long long number = 0;
        if (!ParseInteger(text, wide ? INT64_MIN : INT32_MIN, wide ? INT64_MAX : INT32_MAX, number)) {
            error = "not a " + std::string(wide ? "64-bit" : "32-bit") + " integer: " + text;
            return std::nullopt;
        }
        return wide ? SettingValue(static_cast<int64_t>(number)) : SettingValue(static_cast<int32_t>(number));
    }
    if (type == "bool") {
        if (text == "true" || text == "1" || text == "YES" || text == "yes") return SettingValue(true);
        if (text == "false" || text == "0" || text == "NO" || text == "no") return SettingValue(false);
        error = "not a boolean (true or false): " + text;
        return std::nullopt;
    }
    if (type == "double" || type == "json") {
        // A one-element list lets the strict reader take a bare number, text or boolean.
        Json::Value list;
        std::string parseError;
        if (!JsonHelper::ReadFromString("[" + text + "]", list, &parseError) || list.size() != 1) {
            error = "not valid JSON: " + text;
            return std::nullopt;
        }
        const flsettings::PropertyFlags kind = type == "double" ? flsettings::PropertyFlag::KindDouble : 0;
        auto value = flsettings::StorageValueCoding::Decode(list[0], kind);
        if (!value)
            error = "not a " + std::string(type == "double" ? "number" : "setting value") + ": " + text;
        return value;
    }
    if (type == "data") {
        const std::vector<uint8_t> bytes = flstd::Base64Decode(text);
        std::shared_ptr<uint8_t[]> buffer;
        if (!bytes.empty()) {
            buffer.reset(new uint8_t[bytes.size()]);
            std::copy(bytes.begin(), bytes.end(), buffer.get());
        }
        return SettingValue(flstd::ByteArrayTuple{bytes.size(), buffer});
    }
    error = "unknown type: " + type;
    return std::nullopt;
}

std::string Render(const Json::Value& leaf) {
    if (leaf.isString()) return leaf.asString();
    return JsonHelper::WriteToString(leaf);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::optional<std::string> root;
    bool machine = false;
    std::string type = "string";
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--root" && i + 1 < args.size()) {
            root = args[++i];
        } else if (arg == "--type" && i + 1 < args.size()) {
            type = args[++i];
        } else if (arg == "--machine") {
            machine = true;
        } else if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        } else if (arg.size() > 1 && arg.front() == '-' && positional.empty()) {
            std::cerr << "fl-prefs: unknown option " << arg << "\n";
            PrintUsage();
            return kExitUsage;
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.empty()) {
        PrintUsage();
        return kExitUsage;
    }
    const std::string command = positional.front();
    const size_t expected = command == "set" ? 4 : command == "list" ? 2 : 3;
    if ((command != "get" && command != "set" && command != "remove" && command != "list") ||
        positional.size() != expected || (root && machine)) {
        PrintUsage();
        return kExitUsage;
    }
    const std::string& domainId = positional[1];
    if (!flplatform::PreferencesDomain::IsValidApplicationId(domainId)) {
        std::cerr << "fl-prefs: invalid domain '" << domainId
                  << "' (letters, digits, '.', '_' and '-', not starting with '.')\n";
        return kExitUsage;
    }
    const std::string directory =
        root ? *root
             : flplatform::Preferences::GetDomainDirectory(
                   machine ? flplatform::PreferencesUser::AnyUser : flplatform::PreferencesUser::CurrentUser,
                   flplatform::PreferencesHost::AnyHost);
    if (directory.empty()) {
        std::cerr << "fl-prefs: no preference folder (use --root)\n";
        return kExitFailed;
    }

    try {
        const auto domain = std::make_shared<flplatform::PreferencesDomain>(directory, domainId);
        if (command == "list") {
            for (const std::string& key : domain->CopyLeafKeyList()) {
                std::cout << key << "\t" << Render(*domain->CopyValue(key)) << "\n";
            }
            return 0;
        }
        const std::string& name = positional[2];
        if (!flplatform::PreferenceValues::SplitKey(name)) {
            std::cerr << "fl-prefs: invalid name '" << name
                      << "' (no empty part, no part starting with '$', at most 32 parts)\n";
            return kExitUsage;
        }
        if (command == "get") {
            const auto leaf = domain->CopyValue(name);
            if (!leaf) {
                std::cerr << "fl-prefs: '" << name << "' is not set in " << domain->GetFilePath() << "\n";
                return kExitNotFound;
            }
            std::cout << Render(*leaf) << "\n";
            return 0;
        }
        // Writes go through the settings storage, so the file holds exactly what the client writes. It
        // has no encrypter: the tool never writes a secret's clear text into an encrypted form it cannot
        // make.
        flsettings::StoragePlistOSX storage(nullptr, domain, 0);
        const std::wstring wideName = flstd::Utf8ToWide(name);
        if (command == "remove") {
            if (!storage.RemoveValue(wideName)) {
                std::cerr << "fl-prefs: cannot remove '" << name << "' from " << domain->GetFilePath()
                          << "\n";
                return kExitFailed;
            }
            return 0;
        }
        std::string error;
        const auto value = ParseValue(type, positional[3], error);
        if (!value) {
            std::cerr << "fl-prefs: " << error << "\n";
            return kExitUsage;
        }
        if (!storage.WriteValue(wideName, *value, 0)) {
            std::cerr << "fl-prefs: cannot set '" << name << "' in " << domain->GetFilePath()
                      << " (a value and a group of the same name, or the file cannot be written)\n";
            return kExitFailed;
        }
        return 0;
    } catch (const std::exception& exception) {
        std::cerr << "fl-prefs: " << exception.what() << "\n";
        return kExitFailed;
    }
}
