#pragma once

#include <string>

#include "Core/Helper/StreamData/IStreamData.h"

namespace flhelper {

// Pushes the whole file, in chunks of 10000 bytes without flush, into the object. Throws
// flstd::CException "ReadDataFromFile(): failed to open '<path>' with error <errno>" when the file cannot
// be opened, "ReadDataFromFile(): failed to read '<path>' with error <errno>" when reading fails, and
// "ReadDataFromFile(): empty file" when the object holds no bytes afterwards.
void ReadDataFromFile(IStreamData& data, const std::wstring& path);

}  // namespace flhelper
