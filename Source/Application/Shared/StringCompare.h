#pragma once

#include <locale>
#include <string>

namespace flshared {

// Compares wide strings by the collation of a locale; list models and participant lists sort with it.
// Mode 1 answers "a sorts before b", mode 2 "a sorts after b", mode 4 "a sorts before b or equal"; any
// other mode answers false. Copies share the locale; a comparer is not changed while it is used.
class StringCompare {
public:
    static constexpr int ModeLess = 1;
    static constexpr int ModeGreater = 2;
    static constexpr int ModeLessOrEqual = 4;

    // For the user's native locale. The first such comparer of the process logs the locale's name at 100.
    explicit StringCompare(int mode);
    StringCompare(const std::locale& locale, int mode);

    bool operator()(const std::wstring& a, const std::wstring& b) const;

    // Sets the comparer to mode 1.
    static void SetDefaultMode(StringCompare& comparer);

    int GetMode() const { return m_mode; }
    const std::locale& GetLocale() const { return m_locale; }

    // Tests only: the next native-locale comparer logs the locale's name again.
    static void ResetLocaleLogForTests();

private:
    std::locale m_locale;
    int m_mode;
    const std::collate<wchar_t>* m_collate;
};

}  // namespace flshared
