#include "Core/Management/MacHelpers/FLUserDefaultsDomains.h"

#include <json/writer.h>

#include <memory>

#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/AtomicFileWriter.h"
#include "Platform/Files/EntryActions.h"
#include "Platform/Files/FileReader.h"
#include "Platform/Files/Folders.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Preferences/PreferencesDomain.h"
#include "Platform/System/Paths.h"

namespace flmachelpers {
namespace {

void LogError(const std::string& text) { FL_LOG(300, flstd::Utf8ToWide(text)); }

// The user domain of the name, or the domain file of the name in the folder; empty (with a log line) when
// the name cannot name a domain.
std::shared_ptr<flplatform::PreferencesDomain> DomainOf(const std::optional<std::string>& folder,
                                                        const std::string& name) {
    try {
        if (folder && !folder->empty()) return std::make_shared<flplatform::PreferencesDomain>(*folder, name);
        return flplatform::Preferences::GetDomain(name, flplatform::PreferencesUser::CurrentUser,
                                                  flplatform::PreferencesHost::AnyHost);
    } catch (const std::exception& error) {
        LogError("FLUserDefaultsDomains: no domain " + name + ": " + error.what());
        return nullptr;
    }
}

std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::string FLUserDefaultsDomains::applicationSupportPath() {
    const std::string base = flplatform::Paths::ApplicationSupportDirectory();
    if (base.empty()) return {};
    return Join(base, flplatform::Folders::NameIn(flbranding::FLBranding::applicationSupportPath()));
}

void FLUserDefaultsDomains::replaceDefaultsInDomain(const std::string& target,
                                                    const std::optional<std::string>& folder,
                                                    const std::string& sourceDomain) {
    const std::shared_ptr<flplatform::PreferencesDomain> domain = DomainOf(folder, sourceDomain);
    if (!domain) return;
    replaceDefaultsInDomain(target, domain->CopyDomain());
}

bool FLUserDefaultsDomains::replaceDefaultsInDomain(const std::string& target, const Json::Value& defaults) {
    if (defaults.isNull()) return false;
    const std::string folder = applicationSupportPath();
    const std::string name = flplatform::Folders::NameIn(target);
    if (folder.empty() || name.empty() || name == "." || name == "..") return false;
    const bool folderExisted = flplatform::Folders::ChangeTime(folder).has_value();
    if (!folderExisted) {
        if (!flplatform::Paths::CreatePrivateDirectories(folder)) {
            LogError("FLUserDefaultsDomains: cannot create " + folder);
            return false;
        }
        changeFileAttributes(folder);
    }
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "\t";
    const std::string file = Join(folder, name);
    const flplatform::FileResult written =
        flplatform::AtomicFileWriter::Write(file, Json::writeString(builder, defaults));
    if (!written.IsOk()) {
        LogError("FLUserDefaultsDomains: cannot write " + file + ": " + written.Describe());
        return false;
    }
    changeFileAttributes(file);
    return true;
}

void FLUserDefaultsDomains::changeFileAttributes(const std::string& path) {
    (void)flplatform::EntryActions::CopyOwnerFromParent(path);
}

bool FLUserDefaultsDomains::importDefaultsWithDomain(const std::string& fileName,
                                                     const std::optional<std::string>& folder, bool merge) {
    const std::string supportFolder = applicationSupportPath();
    const std::string name = flplatform::Folders::NameIn(fileName);
    if (supportFolder.empty() || name.empty() || name != fileName || name == "." || name == "..") {
        LogError("FLUserDefaultsDomains: no import file " + fileName);
        return false;
    }
    const std::string file = Join(supportFolder, name);
    flplatform::FileReadOptions options;
    options.maxSize = flplatform::PreferencesDomain::MaxFileSize;
    const flplatform::FileReadResult read = flplatform::FileReader::Read(file, options);
    Json::Value imported;
    std::string parseError;
    const bool loaded = read.status == flplatform::FileStatus::Ok &&
                        flplatform::PreferencesDomain::ParseFileContent(read.content, imported, parseError);
    bool done = false;
    if (loaded) {
        if (const std::shared_ptr<flplatform::PreferencesDomain> domain = DomainOf(folder, name)) {
            if (!merge) {
                for (const std::string& key : domain->CopyKeyList()) {
                    if (!imported.isMember(key)) domain->SetValue(key, std::nullopt);
                }
            }
            done = true;
            for (const std::string& key : imported.getMemberNames()) {
                // A whole group replaces the domain's group of that name.
                domain->SetValue(key, std::nullopt);
                done = domain->SetValue(key, imported[key]) && done;
            }
            done = domain->Synchronize() && done;
        }
    } else if (read.status != flplatform::FileStatus::Missing) {
        LogError("FLUserDefaultsDomains: cannot import " + file + ": " +
                 (read.status == flplatform::FileStatus::Ok ? parseError : read.Result().Describe()));
    }
    (void)flplatform::EntryActions::Remove(file);
    return done;
}

}  // namespace flmachelpers
