#pragma once

namespace flshared {

// Base of the typed values an event carries under its integer ids. The kind tag tells which of the value
// classes (flshared::CEventValue) an object is.
class IEventValue {
public:
    static constexpr int KindBool = 1;
    static constexpr int KindInt = 2;
    static constexpr int KindInt64 = 3;
    static constexpr int KindString = 5;
    static constexpr int KindUInt = 8;

    virtual ~IEventValue() = default;
    IEventValue(const IEventValue&) = delete;
    IEventValue& operator=(const IEventValue&) = delete;

    int GetKind() const noexcept { return m_kind; }

protected:
    explicit IEventValue(int kind) noexcept : m_kind(kind) {}

private:
    int m_kind;
};

}  // namespace flshared
