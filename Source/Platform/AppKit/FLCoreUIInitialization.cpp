#include "Platform/AppKit/FLCoreUIInitialization.h"

#include <atomic>

namespace flplatform {

namespace {

std::atomic<bool> g_initialized{false};

}  // namespace

void FLCoreUIInitialization::initializeCoreUI() { g_initialized = true; }

bool FLCoreUIInitialization::isInitialized() { return g_initialized.load(); }

void FLCoreUIInitialization::ResetForTests() { g_initialized = false; }

}  // namespace flplatform
