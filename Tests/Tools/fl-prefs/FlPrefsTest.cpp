#include <gtest/gtest.h>
#include <json/value.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Helper/Utilities/JsonHelper.h"
#include "Support/TemporaryDirectory.h"

namespace {

struct Result {
    int exitCode = -1;
    std::string output;  // standard output and standard error
};

std::string Quote(const std::string& argument) {
    std::string quoted = "'";
    for (const char c : argument) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

Result RunCommand(const std::vector<std::string>& arguments) {
    std::string command;
    for (const auto& argument : arguments) command += Quote(argument) + " ";
    command += "2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) result.output.append(buffer, got);
    const int status = ::pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

Result Prefs(const std::string& root, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {FL_PREFS_TOOL, "--root", root});
    return RunCommand(arguments);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

constexpr char kName[] = "MultiMedia\\VideoSrc\\Mac";

TEST(FlPrefsTest, SetWritesANestedPrivateFileThatOtherProgramsRead) {
    fltest::TemporaryDirectory dir;
    const std::string root = dir.Path() + "/prefs";
    const std::string file = root + "/com.example.app.json";
    const Result set = Prefs(root, {"set", "com.example.app", kName, "FaceTime HD Camera"});
    ASSERT_EQ(set.exitCode, 0) << set.output;

    Json::Value parsed;
    ASSERT_TRUE(JsonHelper::ReadFromString(ReadText(file), parsed));
    EXPECT_EQ(parsed["MultiMedia"]["VideoSrc"]["Mac"], Json::Value("FaceTime HD Camera"));
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(root), 0700u);

    if (RunCommand({"sh", "-c", "command -v python3"}).exitCode == 0) {
        const Result python =
            RunCommand({"python3", "-c",
                        "import json,sys; print(json.load(open(sys.argv[1]))[\"MultiMedia\"][\"VideoSrc\"]"
                        "[\"Mac\"])",
                        file});
        EXPECT_EQ(python.exitCode, 0) << python.output;
        EXPECT_EQ(python.output, "FaceTime HD Camera\n");
    }

    const Result get = Prefs(root, {"get", "com.example.app", kName});
    EXPECT_EQ(get.exitCode, 0);
    EXPECT_EQ(get.output, "FaceTime HD Camera\n");
}

TEST(FlPrefsTest, TypedValuesListingAndRemoval) {
    fltest::TemporaryDirectory dir;
    const std::string root = dir.Path();
    const struct {
        const char* type;
        const char* name;
        const char* value;
        const char* shown;
    } cases[] = {
        {"int", "Log_Level", "-5", "-5"},
        {"int64", "Big", "1099511627776", "1099511627776"},
        {"bool", "Logging", "true", "true"},
        {"double", "Ratio", "0.5", "0.5"},
        {"data", "Token", "AAEC", "{\"$data\":\"AAEC\"}"},
        {"json", "ConnectionHistory", "[1,2,3]", "[1,2,3]"},
        {"string", "Gatewayname", "gw", "gw"},
    };
    std::string expectedList;
    for (const auto& c : cases) {
        const Result set = Prefs(root, {"set", "--type", c.type, "d", c.name, c.value});
        ASSERT_EQ(set.exitCode, 0) << c.name << ": " << set.output;
        const Result get = Prefs(root, {"get", "d", c.name});
        EXPECT_EQ(get.output, std::string(c.shown) + "\n") << c.name;
    }
    const Result list = Prefs(root, {"list", "d"});
    EXPECT_EQ(list.exitCode, 0);
    EXPECT_EQ(
        list.output,
        "Big\t1099511627776\nConnectionHistory\t[1,2,3]\nGatewayname\tgw\nLog_Level\t-5\nLogging\ttrue\n"
        "Ratio\t0.5\nToken\t{\"$data\":\"AAEC\"}\n");

    EXPECT_EQ(Prefs(root, {"remove", "d", "Big"}).exitCode, 0);
    EXPECT_EQ(Prefs(root, {"get", "d", "Big"}).exitCode, 3);
}

TEST(FlPrefsTest, BadInputIsRefusedWithAMessageAndChangesNothing) {
    fltest::TemporaryDirectory dir;
    const std::string root = dir.Path() + "/prefs";
    ASSERT_EQ(Prefs(root, {"set", "d", "Group\\Leaf", "1"}).exitCode, 0);
    const std::string before = ReadText(root + "/d.json");
    const std::vector<std::vector<std::string>> refused{
        {"set", "../x", "K", "v"},
        {"set", ".hidden", "K", "v"},
        {"set", "d", "a\\\\b", "v"},
        {"set", "d", "$data", "v"},
        {"set", "--type", "int", "d", "K", "12abc"},
        {"set", "--type", "int", "d", "K", "3000000000"},
        {"set", "--type", "bool", "d", "K", "maybe"},
        {"set", "--type", "json", "d", "K", "{"},
        {"set", "--type", "double", "d", "K", "\"text\""},
        {"set", "--type", "colour", "d", "K", "red"},
        {"set", "d", "K"},
        {"frobnicate", "d"},
    };
    for (const auto& arguments : refused) {
        const Result result = Prefs(root, arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[1] << " " << result.output;
        EXPECT_FALSE(result.output.empty());
    }
    // A value where a group is: the storage refuses it.
    const Result conflict = Prefs(root, {"set", "d", "Group", "v"});
    EXPECT_EQ(conflict.exitCode, 1);
    EXPECT_NE(conflict.output.find("cannot set 'Group'"), std::string::npos) << conflict.output;
    EXPECT_EQ(ReadText(root + "/d.json"), before);
    EXPECT_EQ(RunCommand({FL_PREFS_TOOL}).exitCode, 2);
}

}  // namespace
