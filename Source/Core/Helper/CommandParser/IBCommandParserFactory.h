#pragma once

#include <memory>

#include "Core/Helper/CommandParser/IBCommandParser.h"

namespace flhelper {

// Makes command stream parsers; an interface so that owners can be given a factory of test parsers.
class IBCommandParserFactory {
public:
    virtual ~IBCommandParserFactory() = default;
    // A double-layered parser when the flag is set, else a single-layered one, decoding the compression kind
    // (1 to 8, 10, 11, 12). Throws flstd::CException for any other kind.
    virtual std::shared_ptr<IBCommandParser> CreateParser(bool doubleLayered, int compressionKind) = 0;
};

}  // namespace flhelper
