#include "Core/Helper/Version/Edition.h"

#include <atomic>
#include <initializer_list>
#include <stdexcept>

namespace flversion {

namespace {

// The id and whether one was set, in one word so a reader never sees one without the other. Bit 32 is the
// "set" flag, the low 32 bits hold the id. The id is written during start-up and read from any thread.
constexpr uint64_t kEditionSetFlag = uint64_t{1} << 32;
std::atomic<uint64_t> g_edition{0};

uint64_t LoadEdition() { return g_edition.load(std::memory_order_acquire); }

// The current id, 0 while none is set. No predicate's set contains 0, so every predicate and rule can be
// computed from this one value, read once per call.
uint32_t CurrentId() { return static_cast<uint32_t>(LoadEdition()); }

template <typename T>
constexpr bool In(T value, std::initializer_list<T> set) {
    for (const T& element : set) {
        if (element == value) {
            return true;
        }
    }
    return false;
}

constexpr bool IsSet1_5_6_24(uint32_t id) { return In(id, {1u, 5u, 6u, 24u}); }
constexpr bool IsHost(uint32_t id) { return In(id, {4u, 12u, 27u, 36u}); }
constexpr bool IsSpontaneousSupport(uint32_t id) { return In(id, {2u, 3u}); }
constexpr bool IsMeetingJoin(uint32_t id) { return In(id, {10u, 11u, 20u}); }
constexpr bool IsGathra(uint32_t id) { return id == 28; }
constexpr bool IsTessaro(uint32_t id) { return id == 29; }

// The value of rule `number` under edition `id` (0 while no id is set).
constexpr bool RuleValue(int number, uint32_t id) {
    const bool set1_5_6_24 = IsSet1_5_6_24(id);
    const bool host = IsHost(id);
    const bool spontaneous = IsSpontaneousSupport(id);
    const bool meetingJoin = IsMeetingJoin(id);
    const bool gathra = IsGathra(id);
    const bool tessaro = IsTessaro(id);

    if (In(number, {1,  2,  10, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 53, 54, 58,
                    59, 61, 62, 64, 66, 68, 69, 72, 73, 85, 87, 88, 89, 90, 91, 93, 101})) {
        return true;
    }
    if (In(number,
           {24, 25, 28, 29, 30, 33, 34, 35, 36, 37, 39, 52, 57, 60, 63, 65, 67, 80, 84, 92, 96, 99, 102})) {
        return false;
    }
    if (In(number, {3, 70, 71, 100})) {
        return gathra;
    }
    if (In(number, {4, 5, 55, 56, 86})) {
        return !gathra;
    }
    if (In(number, {6, 12, 22, 23, 26, 27, 83})) {
        return !meetingJoin && !spontaneous && !gathra;
    }
    if (In(number, {9, 95})) {
        return !meetingJoin;
    }
    if (In(number, {18, 19, 77, 78, 79})) {
        return set1_5_6_24 || host || spontaneous;
    }
    if (In(number, {20, 38})) {
        return set1_5_6_24 || id == 23;
    }
    switch (number) {
        case 7:
            return set1_5_6_24 || id == 23 || gathra;
        case 8:
            return set1_5_6_24 || host || spontaneous || gathra;
        case 11:
            return set1_5_6_24 || host || meetingJoin;
        case 13:
            return meetingJoin || id == 25 || id == 33;
        case 14:
            return !meetingJoin && !spontaneous;
        case 15:
            return set1_5_6_24;
        case 16:
            return spontaneous;
        case 17:
            return set1_5_6_24 || gathra;
        case 21:
            return host || spontaneous;
        case 31:
            return !meetingJoin && !spontaneous && !gathra && id != 33;
        case 32:
            return set1_5_6_24 || id == 23 || id == 16 || tessaro;
        case 74:
            return set1_5_6_24 || meetingJoin || spontaneous || host || gathra;
        case 75:
            return id == 23 || set1_5_6_24 || spontaneous;
        case 76:
            return set1_5_6_24 || meetingJoin || spontaneous || host;
        case 81:
            return set1_5_6_24 || meetingJoin || gathra;
        case 82:
            return RuleValue(32, id) || RuleValue(22, id);
        case 94:
            return spontaneous || set1_5_6_24 || gathra;
        case 97:
            return host || set1_5_6_24 || tessaro;
        case 98:
            return host || set1_5_6_24 || id == 27;
        default:
            return false;
    }
}

}  // namespace

void SetEditionId(uint32_t id) {
    const uint64_t value = kEditionSetFlag | id;
    if (id != 0) {
        g_edition.store(value, std::memory_order_release);
        return;
    }
    // 0 only fills an empty slot; it never replaces an id that is already set.
    uint64_t expected = 0;
    g_edition.compare_exchange_strong(expected, value, std::memory_order_acq_rel);
}

uint32_t GetEditionId() { return CurrentId(); }

uint32_t GetCurrentEditionId() { return CurrentId(); }

bool IsEditionIdSet() { return (LoadEdition() & kEditionSetFlag) != 0; }

void ResetEditionIdForTests() { g_edition.store(0, std::memory_order_release); }

std::wstring GetEditionCodeOf(uint32_t id) {
    switch (id) {
        case 0:
            return L"Unknown";
        case 10:
        case 20:
            return L"BK";
        case 11:
            return L"BKC";
        default:
            return std::wstring();
    }
}

std::wstring GetEditionCode() { return GetEditionCodeOf(CurrentId()); }

bool IsEditionSet1_5_6_24() { return IsSet1_5_6_24(CurrentId()); }
bool IsHostEdition() { return IsHost(CurrentId()); }
bool IsIoTHostEdition() { return CurrentId() == 36; }
bool IsSpontaneousSupportEdition() { return IsSpontaneousSupport(CurrentId()); }
bool IsMeetingJoinEdition() { return IsMeetingJoin(CurrentId()); }
bool IsGathraEdition() { return IsGathra(CurrentId()); }
bool IsTessaroEdition() { return IsTessaro(CurrentId()); }

bool IsCustomizedEdition() { return In(CurrentId(), {3u, 11u, 12u, 24u}); }
bool IsNoInstallEdition() { return In(CurrentId(), {2u, 3u, 5u, 6u, 10u, 11u}); }
bool IsEditionSet1_4_12_24_26_28_29_36() { return In(CurrentId(), {1u, 4u, 12u, 24u, 26u, 28u, 29u, 36u}); }
bool IsEditionSet20_21_23_25_27() { return In(CurrentId(), {20u, 21u, 23u, 25u, 27u}); }
bool IsEditionId21Or27() { return In(CurrentId(), {21u, 27u}); }

bool IsEditionId5() { return CurrentId() == 5; }
bool IsEditionId9() { return CurrentId() == 9; }
bool IsEditionId13() { return CurrentId() == 13; }
bool IsEditionId16() { return CurrentId() == 16; }
bool IsEditionId21() { return CurrentId() == 21; }
bool IsEditionId23() { return CurrentId() == 23; }
bool IsEditionId25() { return CurrentId() == 25; }
bool IsEditionId26() { return CurrentId() == 26; }
bool IsEditionId27() { return CurrentId() == 27; }
bool IsEditionId30() { return CurrentId() == 30; }
bool IsEditionId32() { return CurrentId() == 32; }
bool IsEditionId33() { return CurrentId() == 33; }
bool IsEditionId34() { return CurrentId() == 34; }
bool IsEditionId35() { return CurrentId() == 35; }

bool IsSpontaneousSupportEditionId(uint32_t id) { return IsSpontaneousSupport(id); }
bool IsMeetingJoinEditionId(uint32_t id) { return IsMeetingJoin(id); }
bool IsEditionIdValue34(uint32_t id) { return id == 34; }

bool EditionRule01() { return RuleValue(1, CurrentId()); }
bool EditionRule02() { return RuleValue(2, CurrentId()); }
bool EditionRule03() { return RuleValue(3, CurrentId()); }
bool EditionRule04() { return RuleValue(4, CurrentId()); }
bool EditionRule05() { return RuleValue(5, CurrentId()); }
bool EditionRule06() { return RuleValue(6, CurrentId()); }
bool EditionRule07() { return RuleValue(7, CurrentId()); }
bool EditionRule08() { return RuleValue(8, CurrentId()); }
bool EditionRule09() { return RuleValue(9, CurrentId()); }
bool EditionRule10() { return RuleValue(10, CurrentId()); }
bool EditionRule11() { return RuleValue(11, CurrentId()); }
bool EditionRule12() { return RuleValue(12, CurrentId()); }
bool EditionRule13() { return RuleValue(13, CurrentId()); }
bool EditionRule14() { return RuleValue(14, CurrentId()); }
bool EditionRule15() { return RuleValue(15, CurrentId()); }
bool EditionRule16() { return RuleValue(16, CurrentId()); }
bool EditionRule17() { return RuleValue(17, CurrentId()); }
bool EditionRule18() { return RuleValue(18, CurrentId()); }
bool EditionRule19() { return RuleValue(19, CurrentId()); }
bool EditionRule20() { return RuleValue(20, CurrentId()); }
bool EditionRule21() { return RuleValue(21, CurrentId()); }
bool EditionRule22() { return RuleValue(22, CurrentId()); }
bool EditionRule23() { return RuleValue(23, CurrentId()); }
bool EditionRule24() { return RuleValue(24, CurrentId()); }
bool EditionRule25() { return RuleValue(25, CurrentId()); }
bool EditionRule26() { return RuleValue(26, CurrentId()); }
bool EditionRule27() { return RuleValue(27, CurrentId()); }
bool EditionRule28() { return RuleValue(28, CurrentId()); }
bool EditionRule29() { return RuleValue(29, CurrentId()); }
bool EditionRule30() { return RuleValue(30, CurrentId()); }
bool EditionRule31() { return RuleValue(31, CurrentId()); }
bool EditionRule32() { return RuleValue(32, CurrentId()); }
bool EditionRule33() { return RuleValue(33, CurrentId()); }
bool EditionRule34() { return RuleValue(34, CurrentId()); }
bool EditionRule35() { return RuleValue(35, CurrentId()); }
bool EditionRule36() { return RuleValue(36, CurrentId()); }
bool EditionRule37() { return RuleValue(37, CurrentId()); }
bool EditionRule38() { return RuleValue(38, CurrentId()); }
bool EditionRule39() { return RuleValue(39, CurrentId()); }
bool EditionRule40() { return RuleValue(40, CurrentId()); }
bool EditionRule41() { return RuleValue(41, CurrentId()); }
bool EditionRule42() { return RuleValue(42, CurrentId()); }
bool EditionRule43() { return RuleValue(43, CurrentId()); }
bool EditionRule44() { return RuleValue(44, CurrentId()); }
bool EditionRule45() { return RuleValue(45, CurrentId()); }
bool EditionRule46() { return RuleValue(46, CurrentId()); }
bool EditionRule47() { return RuleValue(47, CurrentId()); }
bool EditionRule48() { return RuleValue(48, CurrentId()); }
bool EditionRule49() { return RuleValue(49, CurrentId()); }
bool EditionRule50() { return RuleValue(50, CurrentId()); }
bool EditionRule51() { return RuleValue(51, CurrentId()); }
bool EditionRule52() { return RuleValue(52, CurrentId()); }
bool EditionRule53() { return RuleValue(53, CurrentId()); }
bool EditionRule54() { return RuleValue(54, CurrentId()); }
bool EditionRule55() { return RuleValue(55, CurrentId()); }
bool EditionRule56() { return RuleValue(56, CurrentId()); }
bool EditionRule57() { return RuleValue(57, CurrentId()); }
bool EditionRule58() { return RuleValue(58, CurrentId()); }
bool EditionRule59() { return RuleValue(59, CurrentId()); }
bool EditionRule60() { return RuleValue(60, CurrentId()); }
bool EditionRule61() { return RuleValue(61, CurrentId()); }
bool EditionRule62() { return RuleValue(62, CurrentId()); }
bool EditionRule63() { return RuleValue(63, CurrentId()); }
bool EditionRule64() { return RuleValue(64, CurrentId()); }
bool EditionRule65() { return RuleValue(65, CurrentId()); }
bool EditionRule66() { return RuleValue(66, CurrentId()); }
bool EditionRule67() { return RuleValue(67, CurrentId()); }
bool EditionRule68() { return RuleValue(68, CurrentId()); }
bool EditionRule69() { return RuleValue(69, CurrentId()); }
bool EditionRule70() { return RuleValue(70, CurrentId()); }
bool EditionRule71() { return RuleValue(71, CurrentId()); }
bool EditionRule72() { return RuleValue(72, CurrentId()); }
bool EditionRule73() { return RuleValue(73, CurrentId()); }
bool EditionRule74() { return RuleValue(74, CurrentId()); }
bool EditionRule75() { return RuleValue(75, CurrentId()); }
bool EditionRule76() { return RuleValue(76, CurrentId()); }
bool EditionRule77() { return RuleValue(77, CurrentId()); }
bool EditionRule78() { return RuleValue(78, CurrentId()); }
bool EditionRule79() { return RuleValue(79, CurrentId()); }
bool EditionRule80() { return RuleValue(80, CurrentId()); }
bool EditionRule81() { return RuleValue(81, CurrentId()); }
bool EditionRule82() { return RuleValue(82, CurrentId()); }
bool EditionRule83() { return RuleValue(83, CurrentId()); }
bool EditionRule84() { return RuleValue(84, CurrentId()); }
bool EditionRule85() { return RuleValue(85, CurrentId()); }
bool EditionRule86() { return RuleValue(86, CurrentId()); }
bool EditionRule87() { return RuleValue(87, CurrentId()); }
bool EditionRule88() { return RuleValue(88, CurrentId()); }
bool EditionRule89() { return RuleValue(89, CurrentId()); }
bool EditionRule90() { return RuleValue(90, CurrentId()); }
bool EditionRule91() { return RuleValue(91, CurrentId()); }
bool EditionRule92() { return RuleValue(92, CurrentId()); }
bool EditionRule93() { return RuleValue(93, CurrentId()); }
bool EditionRule94() { return RuleValue(94, CurrentId()); }
bool EditionRule95() { return RuleValue(95, CurrentId()); }
bool EditionRule96() { return RuleValue(96, CurrentId()); }
bool EditionRule97() { return RuleValue(97, CurrentId()); }
bool EditionRule98() { return RuleValue(98, CurrentId()); }
bool EditionRule99() { return RuleValue(99, CurrentId()); }
bool EditionRule100() { return RuleValue(100, CurrentId()); }
bool EditionRule101() { return RuleValue(101, CurrentId()); }
bool EditionRule102() { return RuleValue(102, CurrentId()); }

const std::array<EditionRuleFunction, EditionRuleCount>& GetEditionRules() {
    static constexpr std::array<EditionRuleFunction, EditionRuleCount> rules{
        &EditionRule01, &EditionRule02, &EditionRule03, &EditionRule04,  &EditionRule05,  &EditionRule06,
        &EditionRule07, &EditionRule08, &EditionRule09, &EditionRule10,  &EditionRule11,  &EditionRule12,
        &EditionRule13, &EditionRule14, &EditionRule15, &EditionRule16,  &EditionRule17,  &EditionRule18,
        &EditionRule19, &EditionRule20, &EditionRule21, &EditionRule22,  &EditionRule23,  &EditionRule24,
        &EditionRule25, &EditionRule26, &EditionRule27, &EditionRule28,  &EditionRule29,  &EditionRule30,
        &EditionRule31, &EditionRule32, &EditionRule33, &EditionRule34,  &EditionRule35,  &EditionRule36,
        &EditionRule37, &EditionRule38, &EditionRule39, &EditionRule40,  &EditionRule41,  &EditionRule42,
        &EditionRule43, &EditionRule44, &EditionRule45, &EditionRule46,  &EditionRule47,  &EditionRule48,
        &EditionRule49, &EditionRule50, &EditionRule51, &EditionRule52,  &EditionRule53,  &EditionRule54,
        &EditionRule55, &EditionRule56, &EditionRule57, &EditionRule58,  &EditionRule59,  &EditionRule60,
        &EditionRule61, &EditionRule62, &EditionRule63, &EditionRule64,  &EditionRule65,  &EditionRule66,
        &EditionRule67, &EditionRule68, &EditionRule69, &EditionRule70,  &EditionRule71,  &EditionRule72,
        &EditionRule73, &EditionRule74, &EditionRule75, &EditionRule76,  &EditionRule77,  &EditionRule78,
        &EditionRule79, &EditionRule80, &EditionRule81, &EditionRule82,  &EditionRule83,  &EditionRule84,
        &EditionRule85, &EditionRule86, &EditionRule87, &EditionRule88,  &EditionRule89,  &EditionRule90,
        &EditionRule91, &EditionRule92, &EditionRule93, &EditionRule94,  &EditionRule95,  &EditionRule96,
        &EditionRule97, &EditionRule98, &EditionRule99, &EditionRule100, &EditionRule101, &EditionRule102,
    };
    return rules;
}

bool EditionRule(int number) {
    if (number < 1 || number > EditionRuleCount) {
        throw std::out_of_range("edition rule number out of range: " + std::to_string(number));
    }
    return GetEditionRules()[static_cast<size_t>(number - 1)]();
}

}  // namespace flversion
