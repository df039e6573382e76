#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flguibackend::AccountPictureCache {

// One cached account picture as the cache hands it out.
struct AccountPicture {
    // The cached file (UTF-8 path); empty while the picture is only in memory.
    std::string filePath;
    // The side length it was fetched at; 0 when unknown.
    uint32_t size = 0;
    // The picture file's bytes; may be null or empty.
    std::shared_ptr<const std::vector<uint8_t>> bytes;
};

}  // namespace flguibackend::AccountPictureCache
