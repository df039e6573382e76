#include "Core/Helper/Branding/BrandingData.h"

#include "Core/Helper/Std/StringConversion.h"

namespace flbranding {
namespace {

// The values are created once and never destroyed: objects torn down at exit (loggers among them) may
// still ask for them.

const std::wstring& ProductName() {
    static const std::wstring* const name = new std::wstring(L"Ferrolink");
    return *name;
}

struct DisplayNames {
    std::wstring guiName;
    std::wstring secondDisplayName;
};

// Filled from the product name by the first caller; concurrent first callers wait for it.
const DisplayNames& EnsureDisplayNames() {
    static const DisplayNames* const names = new DisplayNames{ProductName(), ProductName()};
    return *names;
}

}  // namespace

const std::string& GetHttpUserAgent() {
    static const std::string* const agent = new std::string(kHttpUserAgent);
    return *agent;
}

const std::wstring& GetBrandProductName() {
    EnsureDisplayNames();
    return ProductName();
}

const std::string& GetBrandProductNameUtf8() {
    static const std::string* const name = new std::string(flstd::WideToUtf8(ProductName()));
    return *name;
}

const std::wstring& GetBrandGuiName() { return EnsureDisplayNames().guiName; }

const std::wstring& GetBrandSecondDisplayName() { return EnsureDisplayNames().secondDisplayName; }

const std::wstring& GetBrandMajorVersion() {
    static const std::wstring* const version = new std::wstring(L"15");
    return *version;
}

bool GetBrandFlag() { return false; }

}  // namespace flbranding
