#pragma once

#include <string>

// What the client base asks the system about the machine and the process owner.
namespace flclientbase {

// The platform kind the session information reports: 2 on this platform.
int GetPlatformInfoKind();

// "/" when the process runs as root; else the owner's home folder followed by "/"; empty when the owner has
// no home folder.
std::wstring GetUserHomeFolder();

// The number of physical processor cores; 0 when the system does not tell.
unsigned GetPhysicalProcessorCount();

// The highest processor clock in whole MHz; 0 when the system does not tell.
unsigned GetMaximumProcessorFrequency();

}  // namespace flclientbase
