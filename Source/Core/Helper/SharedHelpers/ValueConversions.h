#pragma once

#include <boost/uuid/uuid.hpp>
#include <concepts>
#include <cstdint>

#include "Core/Helper/Std/ByteArrayWrapper.h"

// Value conversions used while commands are built.
namespace flhelper {

// A new 16-byte array holding the value's bytes.
flstd::ByteArrayWrapper Uuid16ToByteArray(const boost::uuids::uuid& value);
// The first 16 bytes of the array when it holds at least 16; otherwise 16 zero bytes.
boost::uuids::uuid ByteArrayToUuid16(const flstd::ByteArrayWrapper& bytes);

// One byte holding bits 0 and 1 of the flag word; its other bits are 0.
uint8_t FlagPairToBytes(uint32_t flags);

// A one-byte array holding the byte.
flstd::ByteArrayWrapper MakeSingleByteArray(uint8_t value);

// The account login's flag byte before the login sets or clears its bits 0 to 2: 0x02.
uint8_t InitAccountLoginFlags();

// A remote session's counters of one kind: the index and three counters (16 bytes).
struct SessionCounterRecord {
    uint32_t index = 0;
    uint32_t counters[3] = {0, 0, 0};
};
static_assert(sizeof(SessionCounterRecord) == 16);

// Sets the record to the index with its three counters 0.
void InitSessionCounter(SessionCounterRecord& record, uint32_t index);

// Clears a connect-parameter record: every number 0, every text empty, every pointer null. The record
// type's value-initialised state must be that cleared state (members without initialisers to other
// values), which is what the assignment of a value-initialised record gives here.
template <typename ConnectInfo>
requires std::default_initializable<ConnectInfo> && std::assignable_from<ConnectInfo&, ConnectInfo>
void ClearConnectInfo(ConnectInfo& record) { record = ConnectInfo{}; }

}  // namespace flhelper
