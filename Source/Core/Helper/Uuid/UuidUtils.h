#pragma once

#include <boost/uuid/uuid.hpp>
#include <string>

// UUID generation and text forms. The text forms:
//   form 0 (UuidFormBraces):     "{" + the 36-character text + "}"
//   form 1 (UuidFormDigitsOnly): the 32 hexadecimal digits alone
//   any other form, e.g. 2 (UuidFormPlain): the 36-character text, lower-case hexadecimal digits in groups of
//                                8-4-4-4-12 separated by "-"
constexpr int UuidFormBraces = 0;
constexpr int UuidFormDigitsOnly = 1;
constexpr int UuidFormPlain = 2;

// A version-4 random UUID from a random provider opened for this call only. Throws (boost's entropy error)
// when the system's generator fails.
boost::uuids::uuid GenerateRandomUuid();
// The same from the calling thread's provider, which is closed and opened again after every 1,000,000 draws
// of the thread.
boost::uuids::uuid GenerateRandomUuidThreadLocal();

std::wstring UuidToString(const boost::uuids::uuid& uuid, int form);
std::string UuidToUtf8String(const boost::uuids::uuid& uuid, int form);

// The text of a new random UUID (GenerateRandomUuid) in the form.
std::wstring GenerateRandomUuidWString(int form);
std::string GenerateRandomUuidString(int form);

// The UUID written in the text (36-character or 32-digit text, with or without braces); the nil UUID when the
// text is empty or no UUID. Never throws for bad text.
boost::uuids::uuid UuidFromWString(const std::wstring& text);
boost::uuids::uuid UuidFromString(const std::string& text);

// "{" + the upper-case 36-character text of a new random UUID + "}", the system's GUID form.
std::wstring CreateGuidString();
