#pragma once

#include <cryptopp/rsa.h>

#include <map>
#include <string>

namespace fltest {

// The two 1024-bit master key pairs of the tests (variant 0 and 1), generated once per test program.
const CryptoPP::InvertibleRSAFunction& TestMasterKey(unsigned variant);

// The key material entries that offer the public halves of the first `variants` test master keys, for
// flencrypt::KeyMaterial::SetEntriesForTests.
std::map<std::string, std::string> TestMasterKeyEntries(unsigned variants = 2);

}  // namespace fltest
