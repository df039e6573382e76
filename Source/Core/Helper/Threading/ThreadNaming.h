#pragma once

#include <functional>
#include <string>

// Announces the calling thread: logs "Thread: <name>" at 70 and then hands the name to the thread-naming
// hook when one is installed. Dedicated threads and pool threads call it first thing.
void LogCurrentThread(const std::wstring& name);

// Installs the process-wide thread-naming hook (an empty function removes it). LogCurrentThread calls it on
// the announcing thread, outside any lock of ours.
using ThreadNamingHook = std::function<void(const std::wstring& name)>;
void SetThreadNamingHook(ThreadNamingHook hook);
