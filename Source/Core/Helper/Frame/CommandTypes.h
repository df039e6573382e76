#pragma once

#include <cstdint>

namespace flhelper {

// Frame types (the 16-bit type of a CCommand; a V1 header carries only the low byte). CCommand::GetTypeName
// knows the names of all but CMD_CARRIER_SWITCH and CMD_DATA3_ACKPACKET, which log lines show as numbers.
inline constexpr uint16_t CMD_IDENTIFY = 10;
inline constexpr uint16_t CMD_REQUESTCONNECT = 11;
inline constexpr uint16_t CMD_DISCONNECT = 13;
inline constexpr uint16_t CMD_NET_QUALITY_PING = 14;
inline constexpr uint16_t CMD_FLCONNECTIONFAILED = 15;
inline constexpr uint16_t CMD_PING = 16;
inline constexpr uint16_t CMD_PINGOK = 17;
inline constexpr uint16_t CMD_MASTERCOMMAND = 18;
inline constexpr uint16_t CMD_MASTERRESPONSE = 19;
inline constexpr uint16_t CMD_NOPARTNERCONNECT = 21;
inline constexpr uint16_t CMD_CONNECTTOWAITINGTHREAD = 22;
inline constexpr uint16_t CMD_SESSIONMODE = 23;
inline constexpr uint16_t CMD_REQUESTROUTINGSESSION = 24;
inline constexpr uint16_t CMD_TIMEOUT = 25;
inline constexpr uint16_t CMD_KEEPALIVEBEEP = 27;
inline constexpr uint16_t CMD_MASTERCOMMAND_ENCRYPTED = 29;
inline constexpr uint16_t CMD_MASTERRESPONSE_ENCRYPTED = 30;
inline constexpr uint16_t CMD_REQUESTRECONNECT = 31;
inline constexpr uint16_t CMD_STARTLOGGING = 33;
inline constexpr uint16_t CMD_KEEPALIVEREQUEST = 35;
inline constexpr uint16_t CMD_OK = 36;
inline constexpr uint16_t CMD_FAILED = 37;
inline constexpr uint16_t CMD_REQUESTKEEPALIVE2 = 40;
inline constexpr uint16_t CMD_DISCONNECT_SWITCHEDTOUDP = 41;
inline constexpr uint16_t CMD_SENDMODE_UDP = 42;
inline constexpr uint16_t CMD_KEEPALIVEREQUEST_ANSWER = 43;
inline constexpr uint16_t CMD_ROUTE_CMD_TO_CLIENT = 44;
inline constexpr uint16_t CMD_NEW_MASTERLOGIN = 45;
inline constexpr uint16_t CMD_BUDDY = 46;
inline constexpr uint16_t CMD_BUDDY_ENCRYPTED = 49;
inline constexpr uint16_t CMD_REQUESTROUTE_BUDDY = 50;
inline constexpr uint16_t CMD_REQUESTROUTE_ENCRYPTED = 52;
inline constexpr uint16_t CMD_ENDSESSION = 53;
inline constexpr uint16_t CMD_SESSIONID = 54;
inline constexpr uint16_t CMD_RECONNECT_TO_SESSION = 55;
inline constexpr uint16_t CMD_RECONNECT_TO_SESSION_ANSWER = 56;
inline constexpr uint16_t CMD_MEETING_CONTROL = 57;
inline constexpr uint16_t CMD_CARRIER_SWITCH = 58;
inline constexpr uint16_t CMD_MEETING_AUTHENTICATION = 59;
inline constexpr uint16_t CMD_ROUTERCMD = 60;
inline constexpr uint16_t CMD_PARTNERRECONNECT = 61;
inline constexpr uint16_t CMD_CONGESTION_CONTROL = 62;
inline constexpr uint16_t CMD_ACK = 63;
inline constexpr uint16_t CMD_BANDWIDTH_TEST = 64;
inline constexpr uint16_t CMD_BUDDY_DIZ = 65;
inline constexpr uint16_t CMD_UDPPING = 71;
inline constexpr uint16_t CMD_REQUEST_UDP_TO_ROUTER = 72;
inline constexpr uint16_t CMD_UDP_INIT_DIRECTLAN = 75;
inline constexpr uint16_t CMD_DATA = 90;
inline constexpr uint16_t CMD_REQUESTENCRYPTION = 93;
inline constexpr uint16_t CMD_CONFIRMENCRYPTION = 94;
inline constexpr uint16_t CMD_ENCRYPTIONREQUESTFAILED = 95;
inline constexpr uint16_t CMD_REQUESTNOENCRYPTION = 96;
inline constexpr uint16_t CMD_UDPFLOWCONTROL = 97;
inline constexpr uint16_t CMD_DATA3_ACKPACKET = 101;
inline constexpr uint16_t CMD_DATA4 = 106;
inline constexpr uint16_t CMD_DATA_STREAM = 107;
inline constexpr uint16_t CMD_UDP_HEARTBEAT = 108;
inline constexpr uint16_t CMD_DATA_DIRECTED = 109;
inline constexpr uint16_t CMD_UDP_RESENDPACKETS = 110;
inline constexpr uint16_t CMD_UDP_ACKPACKETS = 111;
inline constexpr uint16_t CMD_UDP_PROTECTEDCCOMMAND = 112;
inline constexpr uint16_t CMD_UDP_FLUSHSENDBUFFER = 113;
inline constexpr uint16_t CMD_REQUESTENCRYPTION2 = 114;
inline constexpr uint16_t CMD_UDP_ACK2 = 115;
inline constexpr uint16_t CMD_DATA_BUCKET_STREAM = 116;
inline constexpr uint16_t CMD_DATA_BUCKET_STREAM_ACK = 117;
inline constexpr uint16_t CMD_DATA_STREAM_DOUBLE_LAYERED = 118;
inline constexpr uint16_t CMD_DATA_BUCKET_STREAM_DOUBLE_LAYERED = 119;

}  // namespace flhelper
