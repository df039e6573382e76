#pragma once

#include <string>

namespace flclientbase {

// A random session password from the secure random source. The alphabet leaves out characters that are
// easily confused (0 and O, 1, l and I):
//  kind 1: 6 characters, three digits 1-9 and three lower-case letters, in random order;
//  kind 4: 8 characters, four digits 1-9 and four lower-case letters, in random order;
//  kind 2: 10 characters from every digit but 0, the letters and 22 symbols;
//  any other kind: 4 digits, the first never 0.
std::wstring GenerateRandomPassword(int kind);

}  // namespace flclientbase
