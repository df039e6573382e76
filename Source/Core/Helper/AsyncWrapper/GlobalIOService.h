#pragma once

// The process-wide I/O service: one io_context run by a pool of worker threads, on which nearly all
// asynchronous work of the core runs, and the process-wide control of recurring timers.
//
// Shutdown, in this order: StopAllRecurringTimers, StopGlobalIOService (workers joined),
// DestroyGlobalIOService.

#include <boost/asio/io_context.hpp>
#include <cstddef>
#include <memory>

#include "Core/Helper/AsyncWrapper/IIOService.h"

namespace flasyncwrapper {

// The process-wide io_context. The first call creates the service (CreateGlobalIOService, once, also when
// called from many threads at once). Throws std::logic_error after DestroyGlobalIOService: the service is
// created only once, so there is none to return.
boost::asio::io_context& GetGlobalIOService();

// Builds a service with GetWorkerThreadCount workers and stores it as the process-wide one; a service
// stored before is stopped and deleted.
void CreateGlobalIOService();

// FL_WORKERTHREADS when it holds a number from 1 to 1024; otherwise the number of processors, at least 1
// (at least 2 in editions 26 and 29).
unsigned long GetWorkerThreadCount();

// Stops the process-wide service when there is one: waits for its queue to drain and joins its workers
// (see BasicIOService::Stop). Must not be called on one of its workers.
void StopGlobalIOService();

// Once: destroys the process-wide io_context (queued handlers are destroyed without running) and the
// service. Call StopGlobalIOService first.
void DestroyGlobalIOService();

// A new posting handle on the process-wide io_context.
std::shared_ptr<IIOService> CreateIOServiceRef();

// Closes the registry of recurring timers and stops every running timer (calling their stop handlers).
// From then on Start on any recurring timer stops it at once.
void StopAllRecurringTimers();

// Tests only: stops and destroys the process-wide service if there is one, empties and reopens the
// recurring-timer registry, re-arms the once-only creation and destruction and restores the join time
// limit, so that the next GetGlobalIOService builds a fresh service.
void ResetGlobalIOServiceForTests();

// Tests only: the number of timers in the recurring-timer registry.
std::size_t GetRecurringTimerCountForTests();

}  // namespace flasyncwrapper
