// Address texts from peers, settings and the infrastructure's answers: host and port parts, IP addresses
// and the private-network test. A port that was read is written back and read again unchanged.

#include <boost/asio/ip/address.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/NetworkAddress/IpAddress.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool raw = input.TakeBool();
    const std::string narrow(reinterpret_cast<const char*>(data), size);
    const std::wstring text = raw ? input.TakeRestAsWideRaw() : input.TakeRestAsWideLatin1();

    const std::wstring host = flhelper::GetHostPart(text);
    const std::optional<uint16_t> port = flhelper::GetPortPart(text);
    if (port) {
        const std::wstring joined = flhelper::JoinHostPort(host, *port);
        FL_FUZZ_CHECK(flhelper::GetPortPart(joined) == port);
    }

    const boost::asio::ip::address address = flhelper::ParseIpAddress(narrow);
    (void)flhelper::ParseIpAddress(text);
    (void)flhelper::IsPrivateAddress(address);
    (void)flhelper::IsPrivateAddressText(narrow);
    (void)flhelper::IsPrivateAddressText(text);
    (void)flhelper::AddressToNumber(address);
    (void)flhelper::IsAddressInNetwork(address, flhelper::ParseIpAddress(std::string("10.0.0.0")),
                                       static_cast<unsigned>(size));
    const uint32_t v4 = flhelper::ParseIpv4ToUInt(narrow);
    (void)flhelper::ParseIpv4ToUInt(text);
    if (v4 != 0) FL_FUZZ_CHECK(flhelper::ParseIpv4ToUInt(flhelper::Ipv4ToWString(v4)) == v4);
    (void)flhelper::BracketIfIPv6(narrow);
    return 0;
}
