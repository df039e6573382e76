#pragma once

#include <string>

namespace flplatform {

// The user-interface texts of the application by text id ("IDS_..."), in the user's language. It stands for
// the localized string resources of the application bundle: one built-in table (English), read by
// flshared::TranslateString. Texts and ids are platform strings (UTF-8).
//
// Built-in entries:
//   "IDS_CONSOLE_URL_PREFIX"  "https://console%1%.example.test/"  (a format text; %1% takes the console
//                             environment label, empty for the production console)
//
// Any thread may call; the table has its own mutex.
class StringTable {
public:
    StringTable() = delete;

    // The text of the id; the id itself when the table has no text for it, as a resource lookup answers a
    // missing key.
    static std::string Lookup(const std::string& textId);

    // Tests only: adds or replaces the text of an id, removes an id (the lookup then answers the id), and
    // goes back to the built-in table.
    static void SetEntryForTests(const std::string& textId, const std::string& text);
    static void RemoveEntryForTests(const std::string& textId);
    static void ResetForTests();
};

}  // namespace flplatform
