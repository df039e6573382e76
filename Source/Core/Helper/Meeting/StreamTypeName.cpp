#include "Core/Helper/Meeting/StreamTypeName.h"

#include <array>

namespace flhelper {
namespace {

// Indexed by the stream type.
constexpr std::array<const wchar_t*, 35> Names = {
    L"Unknown",
    L"Misc",
    L"Screen",
    L"Audio",
    L"Video",
    L"Chat",
    L"File",
    L"VPN",
    L"FileBox",
    L"DragDrop",
    L"ScreenVideo",
    L"RemoteAudio",
    L"RemoteAudioControl",
    L"Print",
    L"RemoteSupport",
    L"RS_Misc",
    L"RS_Monitoring",
    L"RS_Apps",
    L"RS_Processes",
    L"RS_Configuration",
    L"RS_Logs",
    L"RS_Screenshot",
    L"RS_Chat",
    L"RS_Legacy",
    L"Clipboard",
    L"VoIP_Control",
    L"VoIP_Data",
    L"Tessaro_Misc",
    L"Tessaro_WebControl",
    L"VideoControl",
    L"Tessaro_RemoteShell",
    L"Tessaro_PortForwarding_High_Prio",
    L"Tessaro_PortForwarding_Normal_Prio",
    L"Tessaro_PortForwarding_Min_Prio",
    L"Tessaro_PortForwarding_Lossy",
};

}  // namespace

std::wstring StreamTypeName(uint32_t streamType, bool withPrefix) {
    const wchar_t* name = streamType < Names.size() ? Names[streamType] : L"?";
    return withPrefix ? std::wstring(L"StreamType_") + name : std::wstring(name);
}

}  // namespace flhelper
