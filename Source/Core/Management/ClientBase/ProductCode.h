#pragma once

#include <cstdint>
#include <string>

// The short product code by which the client tells servers which edition it is, and the way back from a
// code to its edition.
namespace flclientbase {

// The code of the edition id: 2 "SSP", 3 "SSPC", 10 and 20 "BK", 11 "BKC"; every other id the generic
// code "FL".
std::wstring ProductClientTypeCodeOf(uint32_t editionId);

// The code of the running edition (flversion::GetEditionId).
std::wstring ProductClientTypeCode();

// The edition id of a code (compared exactly); where several ids share a code, the lowest. 0 for the
// generic code and any unknown text.
uint32_t EditionIdFromText(const std::wstring& code);

// The code's edition is a spontaneous-support edition (flversion::IsSpontaneousSupportEditionId) or a
// meeting-join edition (flversion::IsMeetingJoinEditionId); false for an unknown code.
bool IsSpontaneousSupportProductCode(const std::wstring& code);
bool IsMeetingJoinProductCode(const std::wstring& code);

}  // namespace flclientbase
