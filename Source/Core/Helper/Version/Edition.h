#pragma once

// The edition the running process belongs to: one process-wide id, set once early at start-up and read
// afterwards from any thread without a lock, the predicates that test it and the edition rules that switch
// features on or off per edition.

#include <array>
#include <cstdint>
#include <string>

namespace flversion {

// Sets the process-wide edition id. An id of 0 does not replace an id that is already set; any other id
// replaces the current one.
void SetEditionId(uint32_t id);

// The current edition id, 0 while none is set.
uint32_t GetEditionId();
uint32_t GetCurrentEditionId();

// Whether an id was set at all (also true after SetEditionId(0) on a process without an id).
bool IsEditionIdSet();

// Test-only: back to "no id set".
void ResetEditionIdForTests();

// The short code text of the current edition: "Unknown" for id 0 (and while no id is set), "BK" for ids 10
// and 20, "BKC" for id 11, an empty text for ids without a code.
std::wstring GetEditionCode();

// The code text of a given edition id (same table as GetEditionCode).
std::wstring GetEditionCodeOf(uint32_t id);

// Predicates of the current edition. Each answers false while no id is set.
bool IsEditionSet1_5_6_24();               // 1, 5, 6, 24
bool IsHostEdition();                      // 4, 12, 27, 36
bool IsIoTHostEdition();                   // 36
bool IsSpontaneousSupportEdition();        // 2, 3
bool IsMeetingJoinEdition();               // 10, 11, 20 (this program)
bool IsGathraEdition();                    // 28 (the meeting-brand edition)
bool IsTessaroEdition();                   // 29
bool IsCustomizedEdition();                // 3, 11, 12, 24
bool IsNoInstallEdition();                 // 2, 3, 5, 6, 10, 11
bool IsEditionSet1_4_12_24_26_28_29_36();  // 1, 4, 12, 24, 26, 28, 29, 36
bool IsEditionSet20_21_23_25_27();         // 20, 21, 23, 25, 27
bool IsEditionId21Or27();                  // 21, 27
bool IsEditionId5();
bool IsEditionId9();
bool IsEditionId13();
bool IsEditionId16();
bool IsEditionId21();
bool IsEditionId23();
bool IsEditionId25();
bool IsEditionId26();
bool IsEditionId27();
bool IsEditionId30();
bool IsEditionId32();
bool IsEditionId33();
bool IsEditionId34();
bool IsEditionId35();

// Tests of a given id rather than the current one.
bool IsSpontaneousSupportEditionId(uint32_t id);  // 2, 3
bool IsMeetingJoinEditionId(uint32_t id);         // 10, 11, 20
bool IsEditionIdValue34(uint32_t id);             // 34

// The edition rules: parameterless switches, each a fixed function of the current edition.
bool EditionRule01();
bool EditionRule02();
bool EditionRule03();
bool EditionRule04();
bool EditionRule05();
bool EditionRule06();
bool EditionRule07();
bool EditionRule08();
bool EditionRule09();
bool EditionRule10();
bool EditionRule11();
bool EditionRule12();
bool EditionRule13();
bool EditionRule14();
bool EditionRule15();
bool EditionRule16();
bool EditionRule17();
bool EditionRule18();
bool EditionRule19();
bool EditionRule20();
bool EditionRule21();
bool EditionRule22();
bool EditionRule23();
bool EditionRule24();
bool EditionRule25();
bool EditionRule26();
bool EditionRule27();
bool EditionRule28();
bool EditionRule29();
bool EditionRule30();
bool EditionRule31();
bool EditionRule32();
bool EditionRule33();
bool EditionRule34();
bool EditionRule35();
bool EditionRule36();
bool EditionRule37();
bool EditionRule38();
bool EditionRule39();
bool EditionRule40();
bool EditionRule41();
bool EditionRule42();
bool EditionRule43();
bool EditionRule44();
bool EditionRule45();
bool EditionRule46();
bool EditionRule47();
bool EditionRule48();
bool EditionRule49();
bool EditionRule50();
bool EditionRule51();
bool EditionRule52();
bool EditionRule53();
bool EditionRule54();
bool EditionRule55();
bool EditionRule56();
bool EditionRule57();
bool EditionRule58();
bool EditionRule59();
bool EditionRule60();
bool EditionRule61();
bool EditionRule62();
bool EditionRule63();
bool EditionRule64();
bool EditionRule65();
bool EditionRule66();
bool EditionRule67();
bool EditionRule68();
bool EditionRule69();
bool EditionRule70();
bool EditionRule71();
bool EditionRule72();
bool EditionRule73();
bool EditionRule74();
bool EditionRule75();
bool EditionRule76();
bool EditionRule77();
bool EditionRule78();
bool EditionRule79();
bool EditionRule80();
bool EditionRule81();
bool EditionRule82();
bool EditionRule83();
bool EditionRule84();
bool EditionRule85();
bool EditionRule86();
bool EditionRule87();
bool EditionRule88();
bool EditionRule89();
bool EditionRule90();
bool EditionRule91();
bool EditionRule92();
bool EditionRule93();
bool EditionRule94();
bool EditionRule95();
bool EditionRule96();
bool EditionRule97();
bool EditionRule98();
bool EditionRule99();
bool EditionRule100();
bool EditionRule101();
bool EditionRule102();

// The rules by number, for code and tests that walk all of them.
constexpr int EditionRuleCount = 102;
using EditionRuleFunction = bool (*)();

// Element n - 1 is EditionRule<n>.
const std::array<EditionRuleFunction, EditionRuleCount>& GetEditionRules();

// The value of rule `number` (1 to EditionRuleCount); throws std::out_of_range for any other number.
bool EditionRule(int number);

}  // namespace flversion
