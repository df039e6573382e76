#pragma once

#include <memory>

#include "Core/Helper/CommandParser/IBCommandParser.h"
#include "Core/Helper/CommandParser/IBCommandParserFactory.h"

namespace flhelper {

class BCommandParserFactory : public IBCommandParserFactory {
public:
    ~BCommandParserFactory() override;

    // A new DoubleLayeredDataBCommandParser when doubleLayered is set, else a new BCommandParser.
    std::shared_ptr<IBCommandParser> CreateParser(bool doubleLayered, int compressionKind) override;
};

}  // namespace flhelper
