#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/Launchd/LaunchdFunctions.h"
#include "Core/Helper/Launchd/RootFileAccess.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/MainBundle.h"
#include "Platform/Process/PackageInstaller.h"
#include "Platform/Process/SystemRoot.h"
#include "Support/CoreRuntime.h"
#include "Support/TemporaryDirectory.h"

namespace fltest {

// A system root and an installation folder in temporary folders: the product's launchd folders exist
// below the root, the product's executables beside the "running binary", files the process writes "as
// root" are given to the test's own user, and no external program is really started (the runner records
// what it was asked to start).
class LaunchdFixture : public CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_args = flhelper::HelperStringArguments::stringArguments();
        flplatform::SystemRoot::SetRootForTests(m_root.Path());
        flplatform::MainBundle::SetBundlePathForTests(m_bundle.Path());
        flhelper::RootFileAccess::SetRootOwnerForTests(getuid(), getgid());
        flplatform::CommandRunner::SetHookForTests(
            [this](const flplatform::CommandRunner::Invocation& invocation) {
                m_started.push_back(invocation);
                return flplatform::CommandRunner::Outcome{true, 0};
            });
        std::filesystem::create_directories(m_root.Path() + "/Library/LaunchAgents");
        std::filesystem::create_directories(m_root.Path() + "/Library/LaunchDaemons");
        for (const std::string& name : {m_args.executablePathDesktop(), m_args.executableNameGUI(),
                                        m_args.executableNameGUIHost(), m_args.executableNameService()}) {
            AddExecutable(name);
        }
    }

    void TearDown() override {
        flplatform::CommandRunner::ResetForTests();
        flplatform::PackageInstaller::ResetForTests();
        flplatform::MainBundle::ResetForTests();
        flplatform::SystemRoot::ResetForTests();
        flhelper::ResetLaunchdForTests();
        CoreRuntime::TearDown();
    }

    void AddExecutable(const std::string& name) {
        const std::string path = m_bundle.Path() + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "#!/bin/sh\n";
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    void RemoveExecutable(const std::string& name) { std::filesystem::remove(m_bundle.Path() + "/" + name); }

    // The path below the temporary root.
    std::string Rooted(const std::string& absolutePath) const { return m_root.Path() + absolutePath; }
    std::string Executable(const std::string& name) const { return m_bundle.Path() + "/" + name; }

    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static struct stat LinkStat(const std::string& path) {
        struct stat info {};
        lstat(path.c_str(), &info);
        return info;
    }

    TemporaryDirectory m_root;
    TemporaryDirectory m_bundle;
    TemporaryDirectory m_outside;
    flhelper::HelperStringArguments m_args = flhelper::HelperStringArguments::Empty();
    std::vector<flplatform::CommandRunner::Invocation> m_started;
};

}  // namespace fltest
