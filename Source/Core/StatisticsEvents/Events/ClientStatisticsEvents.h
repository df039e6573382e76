#pragma once

#include "Core/StatisticsEvents/Events/ClientEvent.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvent.h"

namespace flclientstatistics {

// The client's table of predefined events and burned identifiers. The table is made during static
// initialisation, before any component sends: the events in the order of ClientEvent, then the burned
// identifiers FL-CHAT-CPR-NCR, FL-CHAT-CPR-GCR and FL-GUI-AD-ACT. In a process where nothing registered
// before, the events therefore hold the numbers 1 to 60 and the registry 64 entries (with the empty key).
// The library's users link it so that the table is made even when no code names an event.
class ClientStatisticsEvents {
public:
    // The predefined event; the same object for the whole process, safe to share between threads.
    static const ClientStatisticsEvent& Get(ClientEvent event);

    // Tests only: empties the event registry and registers the table again in its start-up order, so that
    // the registry and the numbers are as after static initialisation.
    static void ResetForTests();
};

}  // namespace flclientstatistics
