#include <gtest/gtest.h>

#include <fstream>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/StreamData/ReadDataFromFile.h"
#include "Core/Helper/StreamData/StreamDataBase.h"
#include "Core/Helper/StreamData/StreamDataZLib.h"
#include "StreamDataTestSupport.h"

namespace fltest {
namespace {

using namespace flhelper;

class ReadDataFromFileTest : public CoreRuntime {
protected:
    std::wstring WriteFile(const std::string& name, const Bytes& bytes) {
        const std::string path = Home() + "/" + name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return flstd::Utf8ToWide(path);
    }

    static std::string MessageOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const flstd::CException& e) {
            return e.what();
        }
        return "no exception";
    }
};

TEST_F(ReadDataFromFileTest, ReadsTheWholeFileInChunks) {
    const Bytes content = RandomBytes(25001);
    const std::wstring path = WriteFile("data \xC3\xA4.bin", content);
    StreamDataBase data;
    ReadDataFromFile(data, path);
    EXPECT_EQ(PopAll(data), content);

    // Through a decompressor the object holds the decoded bytes.
    StreamDataZLib compressor(StreamDataZLib::kCompress, 2);
    compressor.Push(content.data(), content.size(), true);
    const std::wstring compressed = WriteFile("data.z", PopAll(compressor));
    StreamDataZLib decompressor(StreamDataZLib::kDecompress, 2);
    ReadDataFromFile(decompressor, compressed);
    EXPECT_EQ(PopAll(decompressor), content);
}

TEST_F(ReadDataFromFileTest, MissingEmptyAndUnreadableFilesThrow) {
    StreamDataBase data;
    const std::wstring missing = flstd::Utf8ToWide(Home() + "/missing.bin");
    EXPECT_EQ(MessageOf([&] { ReadDataFromFile(data, missing); }),
              "ReadDataFromFile(): failed to open '" + Home() + "/missing.bin' with error 2");

    const std::wstring empty = WriteFile("empty.bin", {});
    EXPECT_EQ(MessageOf([&] { ReadDataFromFile(data, empty); }), "ReadDataFromFile(): empty file");

    // A directory opens but cannot be read.
    EXPECT_EQ(MessageOf([&] { ReadDataFromFile(data, flstd::Utf8ToWide(Home())); }),
              "ReadDataFromFile(): failed to read '" + Home() + "' with error 21");
}

}  // namespace
}  // namespace fltest
