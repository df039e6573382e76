#include "Core/Helper/Crypto/CommandCrypto/HandshakeSupportedHashes.h"

#include <algorithm>

#include "Core/Helper/Crypto/CommandCrypto/HashFactoryTemplate.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"

namespace flsecurenetwork {

namespace {

const std::vector<uint32_t>& SupportedTable() {
    static const std::vector<uint32_t> table = {HandshakeSupportedHashes::HashSHA2_512,
                                                HandshakeSupportedHashes::HashSHA2_256};
    return table;
}

}  // namespace

bool HandshakeSupportedHashes::IsSupported(uint32_t hashId) const {
    const std::vector<uint32_t>& table = SupportedTable();
    return std::find(table.begin(), table.end(), hashId) != table.end();
}

const std::vector<uint32_t>& HandshakeSupportedHashes::GetSupported() const { return SupportedTable(); }

std::shared_ptr<flencrypt::HashFactory> HandshakeSupportedHashes::CreateHashFactory(uint32_t hashId) const {
    switch (hashId) {
        case HashSHA2_256:
            return std::make_shared<flencrypt::HashFactoryTemplate<flencrypt::CryptoHashSHA2_256>>();
        case HashSHA2_512:
            return std::make_shared<flencrypt::HashFactoryTemplate<flencrypt::CryptoHashSHA2_512>>();
        default:
            return nullptr;
    }
}

uint32_t HandshakeSupportedHashes::ChooseCommon(const std::vector<uint32_t>& offeredIds) const {
    for (const uint32_t own : SupportedTable()) {
        if (std::find(offeredIds.begin(), offeredIds.end(), own) != offeredIds.end()) return own;
    }
    return NoHash;
}

}  // namespace flsecurenetwork
