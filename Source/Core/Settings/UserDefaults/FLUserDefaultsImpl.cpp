#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"

#include <algorithm>
#include <boost/algorithm/string/predicate.hpp>
#include <boost/format.hpp>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsEnforcedHandler.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsPasswordLockImpl.h"

namespace flsettings {

namespace {

constexpr int RefusedWriteLogLevel = 300;

// The whole text as a decimal integer (optional sign), else nothing.
std::optional<int64_t> ParseInteger(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    try {
        size_t used = 0;
        const long long value = std::stoll(text, &used, 10);
        if (used != text.size()) return std::nullopt;
        return static_cast<int64_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A whole number held by the value (int32, int64, bool), else nothing.
std::optional<int64_t> WholeNumberOf(const SettingValue& value) {
    if (const auto* v = std::get_if<int32_t>(&value)) return *v;
    if (const auto* v = std::get_if<int64_t>(&value)) return *v;
    if (const auto* v = std::get_if<bool>(&value)) return *v ? 1 : 0;
    if (const auto* v = std::get_if<double>(&value)) {
        // Only a double without fraction inside the int64 range is a whole number.
        if (std::isfinite(*v) && std::trunc(*v) == *v && *v >= -9223372036854775808.0 &&
            *v < 9223372036854775808.0) {
            return static_cast<int64_t>(*v);
        }
    }
    return std::nullopt;
}

// The value in the alternative the property is registered with, or nothing when it does not fit.
std::optional<SettingValue> ConvertToIndex(const SettingValue& value, size_t target) {
    if (target == SettingValue::IndexUndefined || value.index() == target) return value;
    const bool isDouble = std::holds_alternative<double>(value);
    const std::optional<int64_t> whole = WholeNumberOf(value);
    switch (target) {
        case SettingValue::IndexInt32:
            if (whole && *whole >= std::numeric_limits<int32_t>::min() &&
                *whole <= std::numeric_limits<int32_t>::max()) {
                return SettingValue(static_cast<int32_t>(*whole));
            }
            return std::nullopt;
        case SettingValue::IndexInt64:
            if (whole) return SettingValue(*whole);
            return std::nullopt;
        case SettingValue::IndexBool:
            if (whole && !isDouble) return SettingValue(*whole != 0);
            return std::nullopt;
        case SettingValue::IndexDouble:
            if (whole && !isDouble) return SettingValue(static_cast<double>(*whole));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// The alternative the property is registered with: its kind bits, else its registered default's kind.
size_t RegisteredIndex(const ISettings& settings, const std::wstring& key) {
    const size_t index = ValueIndexOfKind(settings.GetPropertyAttribute(key));
    if (index != SettingValue::IndexUndefined) return index;
    return settings.LookupPropertyEntry(key).index();
}

template <typename Element>
std::vector<SettingValue> ToValues(const std::vector<Element>& elements) {
    std::vector<SettingValue> values;
    values.reserve(elements.size());
    for (const auto& element : elements) values.emplace_back(static_cast<Element>(element));
    return values;
}

std::mutex& GlobalMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<FLUserDefaultsImpl>& GlobalInstance() {
    static std::shared_ptr<FLUserDefaultsImpl> instance;
    return instance;
}

}  // namespace

FLUserDefaultsImpl::FLUserDefaultsImpl() : m_enforced(std::make_shared<FLUserDefaultsEnforcedHandler>()) {}

std::shared_ptr<FLUserDefaultsImpl> FLUserDefaultsImpl::Create() {
    std::shared_ptr<FLUserDefaultsImpl> defaults(new FLUserDefaultsImpl());
    defaults->m_passwordLock = std::make_shared<FLUserDefaultsPasswordLockImpl>(defaults);
    return defaults;
}

FLUserDefaultsImpl::~FLUserDefaultsImpl() { dropResolversAndObservers(); }

// --- Resolvers and observation -----------------------------------------------------------------------

void FLUserDefaultsImpl::addSettingsResolver(const std::shared_ptr<FLUserDefaultsResolver>& resolver) {
    if (!resolver) return;
    {
        std::lock_guard lock(m_mutex);
        m_resolvers.push_back(resolver);
        if (m_observing) {
            for (auto& [key, observation] : m_observations) attachLocked(key, *observation, resolver);
        }
    }
    m_enforced->addResolver(resolver);
}

void FLUserDefaultsImpl::registerSettingsObservers() {
    {
        std::lock_guard lock(m_mutex);
        m_observing = true;
        for (auto& [key, observation] : m_observations) {
            for (const auto& resolver : m_resolvers) attachLocked(key, *observation, resolver);
        }
    }
    m_enforced->startObserving();
}

boost::signals2::connection FLUserDefaultsImpl::observe(const std::wstring& key, Observer observer,
                                                        bool initial) {
    if (key.empty() || !observer) return {};
    boost::signals2::connection connection;
    {
        std::lock_guard lock(m_mutex);
        auto& observation = m_observations[key];
        if (!observation) observation = std::make_shared<Observation>();
        if (m_observing) {
            for (const auto& resolver : m_resolvers) attachLocked(key, *observation, resolver);
        }
        connection = observation->signal.connect(observer);
    }
    if (initial) observer(key, objectForKey(key));
    return connection;
}

void FLUserDefaultsImpl::dropResolversAndObservers() {
    std::map<std::wstring, std::shared_ptr<Observation>> observations;
    FLUserDefaultsResolver::ResolverList resolvers;
    {
        std::lock_guard lock(m_mutex);
        observations.swap(m_observations);
        resolvers.swap(m_resolvers);
        m_observing = false;
    }
    // Disconnected outside the lock: a slot running on another thread may be waiting for it.
    for (auto& [key, observation] : observations) {
        observation->settingsConnections.clear();
        observation->signal.disconnect_all_slots();
    }
    if (m_enforced) m_enforced->clear();
}

void FLUserDefaultsImpl::attachLocked(const std::wstring& key, Observation& observation,
                                      const std::shared_ptr<FLUserDefaultsResolver>& resolver) {
    if (!resolver || !resolver->settings()) return;
    const FLUserDefaultsResolver* source = resolver.get();
    if (std::find(observation.attached.begin(), observation.attached.end(), source) !=
        observation.attached.end()) {
        return;
    }
    observation.attached.push_back(source);
    std::weak_ptr<FLUserDefaultsImpl> weakSelf = weak_from_this();
    // Every resolver is watched, as a key may be registered later in any of them; onValueChanged passes
    // on only what the answering one reports.
    observation.settingsConnections.emplace_back(resolver->settings()->ConnectValueChanged(
        key,
        [weakSelf, source](const std::wstring& name, const SettingValue&) {
            if (const auto self = weakSelf.lock()) self->onValueChanged(name, source);
        },
        false));
}

void FLUserDefaultsImpl::onValueChanged(const std::wstring& key, const FLUserDefaultsResolver* source) {
    std::shared_ptr<Observation> observation;
    std::shared_ptr<FLUserDefaultsResolver> answering;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_observations.find(key);
        if (found == m_observations.end()) return;
        observation = found->second;
        answering = FLUserDefaultsResolver::resolverForKey(m_resolvers, key);
    }
    if (answering.get() != source) return;
    observation->signal(key, objectForKey(key));
}

std::shared_ptr<FLUserDefaultsResolver> FLUserDefaultsImpl::resolverForKey(const std::wstring& key) const {
    std::lock_guard lock(m_mutex);
    return FLUserDefaultsResolver::resolverForKey(m_resolvers, key);
}

// --- Reads ---------------------------------------------------------------------------------------------

std::optional<SettingValue> FLUserDefaultsImpl::objectForKey(const std::wstring& key) const {
    const auto resolver = resolverForKey(key);
    if (!resolver) return std::nullopt;
    SettingValue value = resolver->settings()->GetValue(key);
    if (value.IsUndefined()) return std::nullopt;
    return value;
}

bool FLUserDefaultsImpl::boolForKey(const std::wstring& key) const {
    const auto value = objectForKey(key);
    if (!value) return false;
    if (const auto* text = std::get_if<std::wstring>(&*value)) {
        if (boost::algorithm::iequals(*text, L"YES") || boost::algorithm::iequals(*text, L"true"))
            return true;
        const auto number = ParseInteger(*text);
        return number && *number != 0;
    }
    if (const auto* number = std::get_if<double>(&*value)) return *number != 0.0;
    const auto whole = WholeNumberOf(*value);
    return whole && *whole != 0;
}

int64_t FLUserDefaultsImpl::integerForKey(const std::wstring& key) const {
    const auto value = objectForKey(key);
    if (!value) return 0;
    if (const auto* text = std::get_if<std::wstring>(&*value)) return ParseInteger(*text).value_or(0);
    if (const auto* number = std::get_if<double>(&*value)) {
        if (std::isnan(*number)) return 0;
        if (*number >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
        if (*number <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
        return static_cast<int64_t>(*number);
    }
    return WholeNumberOf(*value).value_or(0);
}

uint64_t FLUserDefaultsImpl::unsignedIntegerForKey(const std::wstring& key) const {
    return static_cast<uint64_t>(integerForKey(key));
}

std::optional<std::wstring> FLUserDefaultsImpl::stringForKey(const std::wstring& key) const {
    const auto value = objectForKey(key);
    if (!value) return std::nullopt;
    if (const auto* text = std::get_if<std::wstring>(&*value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&*value)) return std::to_wstring(*number);
    if (const auto* number = std::get_if<int64_t>(&*value)) return std::to_wstring(*number);
    return std::nullopt;
}

std::optional<flstd::ByteArrayTuple> FLUserDefaultsImpl::dataForKey(const std::wstring& key) const {
    const auto value = objectForKey(key);
    if (!value) return std::nullopt;
    if (const auto* bytes = std::get_if<flstd::ByteArrayTuple>(&*value)) return *bytes;
    return std::nullopt;
}

std::optional<std::vector<SettingValue>> FLUserDefaultsImpl::arrayForKey(const std::wstring& key) const {
    const auto value = objectForKey(key);
    if (!value) return std::nullopt;
    return std::visit(
        [](const auto& held) -> std::optional<std::vector<SettingValue>> {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::vector<int32_t>> ||
                          std::is_same_v<Held, std::vector<std::wstring>> ||
                          std::is_same_v<Held, std::vector<bool>> ||
                          std::is_same_v<Held, std::vector<int64_t>> ||
                          std::is_same_v<Held, std::vector<flstd::ByteArrayTuple>>) {
                return ToValues(held);
            } else {
                return std::nullopt;
            }
        },
        static_cast<const SettingValueVariant&>(*value));
}

// --- Writes --------------------------------------------------------------------------------------------

bool FLUserDefaultsImpl::write(const std::wstring& key, const SettingValue& value) {
    const auto resolver = resolverForKey(key);
    if (!resolver) {
        FL_LOG_FORMAT(
            RefusedWriteLogLevel,
            boost::wformat(L"FLUserDefaultsImpl: refused to write '%1%': no settings resolver knows "
                           L"the key") %
                key);
        return false;
    }
    ISettings& settings = *resolver->settings();
    SettingValue stored = value;
    if (!value.IsUndefined()) {
        auto converted = ConvertToIndex(value, RegisteredIndex(settings, key));
        if (!converted) {
            // The value itself is never logged: the key may hold a secret.
            FL_LOG_FORMAT(
                RefusedWriteLogLevel,
                boost::wformat(L"FLUserDefaultsImpl: refused to write '%1%': the value does not fit "
                               L"the setting's kind") %
                    key);
            return false;
        }
        stored = std::move(*converted);
    }
    // An enforced key is refused by the store, which logs it.
    const bool enforced = settings.IsEnforced(key);
    settings.SetValueByLogic(key, stored);
    return !enforced;
}

bool FLUserDefaultsImpl::setObject(const std::optional<SettingValue>& value, const std::wstring& key) {
    return write(key, value.value_or(SettingValue()));
}

bool FLUserDefaultsImpl::setBool(bool value, const std::wstring& key) {
    return write(key, SettingValue(value));
}

bool FLUserDefaultsImpl::setInteger(int64_t value, const std::wstring& key) {
    return write(key, SettingValue(value));
}

bool FLUserDefaultsImpl::setUnsignedInteger(uint64_t value, const std::wstring& key) {
    const auto resolver = resolverForKey(key);
    if (resolver && value <= std::numeric_limits<uint32_t>::max() &&
        RegisteredIndex(*resolver->settings(), key) == SettingValue::IndexInt32) {
        return write(key, SettingValue(static_cast<int32_t>(static_cast<uint32_t>(value))));
    }
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        FL_LOG_FORMAT(RefusedWriteLogLevel,
                      boost::wformat(L"FLUserDefaultsImpl: refused to write '%1%': the value does not fit "
                                     L"the setting's kind") %
                          key);
        return false;
    }
    return write(key, SettingValue(static_cast<int64_t>(value)));
}

// --- Companions ----------------------------------------------------------------------------------------

std::shared_ptr<FLUserDefaultsEnforcedHandler> FLUserDefaultsImpl::enforced() const { return m_enforced; }

std::shared_ptr<FLUserDefaultsPasswordLockImpl> FLUserDefaultsImpl::passwordLock() const {
    return m_passwordLock;
}

// --- The process-wide bridge ---------------------------------------------------------------------------

std::shared_ptr<FLUserDefaultsImpl> flUserDefaults() {
    std::lock_guard lock(GlobalMutex());
    auto& instance = GlobalInstance();
    if (!instance) instance = FLUserDefaultsImpl::Create();
    return instance;
}

void resetFLUserDefaults() {
    std::shared_ptr<FLUserDefaultsImpl> dropped;
    {
        std::lock_guard lock(GlobalMutex());
        dropped.swap(GlobalInstance());
    }
    // Holders that still keep the object see it without resolvers and observers.
    if (dropped) dropped->dropResolversAndObservers();
}

}  // namespace flsettings
