#include "Core/Helper/CommandParser/BCommandParserFactory.h"

#include "Core/Helper/CommandParser/BCommandParser.h"
#include "Core/Helper/CommandParser/DoubleLayeredDataBCommandParser.h"

namespace flhelper {

BCommandParserFactory::~BCommandParserFactory() = default;

std::shared_ptr<IBCommandParser> BCommandParserFactory::CreateParser(bool doubleLayered,
                                                                     int compressionKind) {
    if (doubleLayered) return std::make_shared<DoubleLayeredDataBCommandParser>(compressionKind);
    return std::make_shared<BCommandParser>(compressionKind);
}

}  // namespace flhelper
