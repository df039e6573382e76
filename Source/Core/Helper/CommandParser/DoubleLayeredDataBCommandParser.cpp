#include "Core/Helper/CommandParser/DoubleLayeredDataBCommandParser.h"

#include <utility>

#include "Core/Helper/Command/BCommandClass.h"
#include "Core/Helper/StreamData/StreamDataCompression.h"

namespace flhelper {

DoubleLayeredDataBCommandParser::DoubleLayeredDataBCommandParser(int compressionKind)
    : m_mainParser(std::make_unique<BCommandParser>(compressionKind)),
      m_sideParser(std::make_unique<BCommandParser>(StreamDataCompression::None)) {}

DoubleLayeredDataBCommandParser::~DoubleLayeredDataBCommandParser() = default;

void DoubleLayeredDataBCommandParser::Write(const uint8_t* mainData, size_t mainLength,
                                            const uint8_t* sideData, size_t sideLength) {
    if (sideLength != 0) m_sideParser->Write(sideData, sideLength);
    if (mainLength != 0) m_mainParser->Write(mainData, mainLength);
}

std::shared_ptr<BCommand> DoubleLayeredDataBCommandParser::GetNextCommand() {
    std::shared_ptr<BCommand> mainCommand = m_mainParser->GetNextCommand();
    std::shared_ptr<BCommand> sideCommand = m_sideParser->GetNextCommand();
    // The side-only flag holds for this one read.
    const uint8_t flags = m_flags.fetch_and(static_cast<uint8_t>(~FlagSideCommandAlone));

    if (mainCommand) {
        if (sideCommand) mainCommand->SetEmbeddedCommand(*sideCommand);
        return mainCommand;
    }
    if ((flags & FlagSideCommandAlone) != 0 && sideCommand) return MakeCarrier(std::move(sideCommand));
    return nullptr;
}

std::shared_ptr<BCommand> DoubleLayeredDataBCommandParser::MakeCarrier(
    std::shared_ptr<BCommand> sideCommand) {
    const auto [length, kind] = sideCommand->GetParamUInt8(BCommand::ParamDoubleLayerKind);
    if (length != 1) return nullptr;
    uint8_t type = 0;
    switch (kind) {
        case 1:
            type = SideKind1CommandType;
            break;
        case 2:
            type = SideKind2CommandType;
            break;
        case 3:
            type = SideKind3CommandType;
            break;
        default:
            return nullptr;
    }
    auto carrier = std::make_shared<BCommand>(type, Commands::BCommandClass_Session);
    carrier->SetEmbeddedCommand(std::move(sideCommand));
    return carrier;
}

void DoubleLayeredDataBCommandParser::Reset() {
    m_mainParser->Reset();
    m_sideParser->Reset();
}

void DoubleLayeredDataBCommandParser::SetFlags(uint16_t bits) {
    m_flags.fetch_or(static_cast<uint8_t>(bits));
    m_mainParser->SetFlags(bits);
    m_sideParser->SetFlags(bits);
}

void DoubleLayeredDataBCommandParser::ResetParseState() {
    m_flags.store(0);
    m_mainParser->ResetParseState();
    m_sideParser->ResetParseState();
}

bool DoubleLayeredDataBCommandParser::IsIdle() const {
    return m_mainParser->IsIdle() && m_sideParser->IsIdle();
}

int DoubleLayeredDataBCommandParser::GetCompressionKind() const { return m_mainParser->GetCompressionKind(); }

bool DoubleLayeredDataBCommandParser::IsMalformed() const {
    return m_mainParser->IsMalformed() || m_sideParser->IsMalformed();
}

void DoubleLayeredDataBCommandParser::SetMaxParamLength(uint32_t maxLength) {
    m_mainParser->SetMaxParamLength(maxLength);
    m_sideParser->SetMaxParamLength(maxLength);
}

uint32_t DoubleLayeredDataBCommandParser::GetMaxParamLength() const {
    return m_mainParser->GetMaxParamLength();
}

}  // namespace flhelper
