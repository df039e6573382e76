#include "Platform/Process/SystemRoot.h"

#include <mutex>

namespace flplatform {
namespace {

std::mutex g_mutex;
std::string g_root = "/";

}  // namespace

std::string SystemRoot::Root() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_root;
}

std::string SystemRoot::Resolve(const std::string& absolutePath) {
    if (absolutePath.empty() || absolutePath.front() != '/') return absolutePath;
    const std::string root = Root();
    if (root == "/") return absolutePath;
    return root + absolutePath;
}

void SystemRoot::SetRootForTests(const std::string& root) {
    std::string trimmed = root;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed.empty()) trimmed = "/";
    std::lock_guard<std::mutex> lock(g_mutex);
    g_root = trimmed;
}

void SystemRoot::ResetForTests() { SetRootForTests("/"); }

}  // namespace flplatform
