// The header blocks and typed values that ride in command parameters: the routing block (parameter 247),
// the tracking header (parameter 238), settings values with their kind tag, button records, the field
// reader, and parameter filtering. The first byte picks the reader; the rest is the peer's bytes.

#include <boost/uuid/uuid.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/BCommandConversions.h"
#include "Core/Helper/CommandHeader/BCommandReader.h"
#include "Core/Helper/CommandHeader/CButtonPropertiesType.h"
#include "Core/Helper/CommandHeader/FilteredParams.h"
#include "Core/Helper/CommandHeader/RoutingBlock.h"
#include "Core/Helper/CommandHeader/TrackingHeader.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Uuid/TrackingInfo.h"
#include "Core/Settings/SettingValue/SettingValue.h"
#include "FuzzInput.h"

namespace {

using flhelper::BCommand;

void RoutingBlock(const std::vector<uint8_t>& block) {
    BCommand command(7);
    command.AddParam(BCommand::ParamRoutingBlock, block.data(), block.size());
    try {
        flhelper::UnpackRoutingInfo(command);
    } catch (const flstd::CException&) {
        // Refused blocks leave the command as it was.
        FL_FUZZ_CHECK(command.GetParamLength(BCommand::ParamRoutingBlock) == block.size());
        FL_FUZZ_CHECK(command.GetTarget() == 0 && command.GetEmbeddedCommand() == nullptr);
        return;
    }
    FL_FUZZ_CHECK(!command.HasParam(BCommand::ParamRoutingBlock));
    // What was read packs and unpacks to the same fields.
    BCommand again(command);
    again.SetEmbeddedCommand(command.GetEmbeddedCommand());
    try {
        flhelper::PackRoutingInfo(again);
    } catch (const flstd::CException&) {
        return;  // an embedded command too large for one parameter
    }
    BCommand restored(7);
    restored.AddParam(BCommand::ParamRoutingBlock, again.GetParam(BCommand::ParamRoutingBlock));
    flhelper::UnpackRoutingInfo(restored);
    FL_FUZZ_CHECK(restored.GetTarget() == command.GetTarget());
    FL_FUZZ_CHECK(restored.GetStreamSelector() == command.GetStreamSelector());
    FL_FUZZ_CHECK(restored.GetRoutingWord() == command.GetRoutingWord());
    FL_FUZZ_CHECK(restored.GetRoutingValue() == command.GetRoutingValue());
    FL_FUZZ_CHECK(restored.GetOptionalRoutingValue() == command.GetOptionalRoutingValue());
    FL_FUZZ_CHECK((restored.GetEmbeddedCommand() == nullptr) == (command.GetEmbeddedCommand() == nullptr));
    if (command.GetEmbeddedCommand())
        FL_FUZZ_CHECK(*restored.GetEmbeddedCommand() == *command.GetEmbeddedCommand());
}

void TrackingHeader(const std::vector<uint8_t>& header) {
    BCommand command(7);
    command.AddParam(BCommand::ParamTrackingHeader, header.data(), header.size());
    // The receiver reads the inner command and its three ids.
    const std::shared_ptr<BCommand> inner =
        flhelper::MakeShared(command.GetParam(BCommand::ParamTrackingHeader));
    if (!inner) return;
    flhelper::TrackingInfo tracking;
    const auto own = inner->GetParamUuid(flhelper::TrackingHeaderParamOwnId);
    const auto parent = inner->GetParamUuid(flhelper::TrackingHeaderParamParentId);
    const auto root = inner->GetParamUuid(flhelper::TrackingHeaderParamRootId);
    if (own.first != 0) tracking.ownId = own.second;
    if (parent.first != 0) tracking.parentId = parent.second;
    if (root.first != 0) tracking.rootId = root.second;
    // A command that has a header keeps it; a forwarded one gets a new step of the chain.
    flhelper::AddBCommandHeaderWithNewTracking(command, tracking);
    FL_FUZZ_CHECK(command.GetParamLength(BCommand::ParamTrackingHeader) == header.size());
    BCommand forwarded(9);
    flhelper::AddBCommandHeaderWithNewTracking(forwarded, tracking);
    FL_FUZZ_CHECK(forwarded.HasParam(BCommand::ParamTrackingHeader) == tracking.IsSet());
    if (tracking.IsSet()) {
        const auto next = flhelper::MakeShared(forwarded.GetParam(BCommand::ParamTrackingHeader));
        FL_FUZZ_CHECK(next != nullptr);
        FL_FUZZ_CHECK(next->GetParamUuid(flhelper::TrackingHeaderParamRootId).second == tracking.rootId);
    }
    (void)flhelper::CreateTrackingHeader(tracking);
}

// Kinds whose values come back unchanged through AddParamAny and GetParamVariant (texts may hold code units
// that have no wide form of their own, and a double may be NaN, which never compares equal).
bool RoundTripsExactly(const flsettings::SettingValue& value) {
    switch (value.index()) {
        case flsettings::SettingValue::IndexInt32:
        case flsettings::SettingValue::IndexBool:
        case flsettings::SettingValue::IndexByteArray:
        case flsettings::SettingValue::IndexInt32Vector:
        case flsettings::SettingValue::IndexBoolVector:
        case flsettings::SettingValue::IndexInt64:
        case flsettings::SettingValue::IndexByteArrayVector:
        case flsettings::SettingValue::IndexInt64Vector:
            return true;
        default:
            return false;
    }
}

void Variant(flfuzz::FuzzInput& input) {
    const std::vector<uint8_t> tag = input.TakeVector(input.TakeBool() ? 8 : input.TakeByte() & 15);
    const std::vector<uint8_t> value = input.TakeRest();
    BCommand command(7);
    command.AddParam(10, value.data(), value.size());
    if (!tag.empty()) command.AddParam(11, tag.data(), tag.size());
    std::pair<uint64_t, flsettings::SettingValue> read;
    try {
        read = flhelper::GetParamVariant(command, 10, 11);
    } catch (const flstd::CException&) {
        return;
    }
    BCommand written(7);
    try {
        flhelper::AddParamAny(written, 10, read.second, 11);
    } catch (const flstd::CException&) {
        return;
    }
    if (read.first == 0 || !RoundTripsExactly(read.second)) return;
    const auto back = flhelper::GetParamVariant(written, 10, 11);
    FL_FUZZ_CHECK(back.second == read.second);
}

void Button(const std::vector<uint8_t>& element) {
    const flstd::ByteArrayWrapper bytes(element.data(), element.size());
    const auto properties = flhelper::CButtonPropertiesType::ReadButtonProperties(bytes);
    FL_FUZZ_CHECK(properties ==
                  flhelper::CButtonPropertiesType::ReadButtonProperties(element.data(), element.size()));
}

void ReaderAndFilter(const std::vector<uint8_t>& wire) {
    const std::shared_ptr<BCommand> source =
        flhelper::MakeShared(flstd::ByteArrayWrapper(wire.data(), wire.size()));
    if (!source) return;
    const flhelper::BCommandReader reader{std::shared_ptr<const BCommand>(source)};
    std::set<uint8_t> ids;
    for (const uint8_t id : source->GetParamIds()) {
        bool flag = false;
        uint32_t u = 0;
        int32_t i = 0;
        std::string text;
        (void)reader.GetBool(id, flag);
        (void)reader.GetUInt32(id, u);
        (void)reader.GetInt32(id, i);
        (void)reader.GetNarrowString(id, text);
        if ((id & 1) != 0) ids.insert(id);
    }
    (void)reader.IsClass(source->GetCommandClass());
    BCommand base(3);
    base.AddParamUInt32(1, 5);
    const BCommand filtered = flhelper::CreateFromFilteredParams(base, *source, ids);
    for (const uint8_t id : ids)
        FL_FUZZ_CHECK(filtered.GetParam(id).GetLength() == source->GetParamLength(id));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    switch (input.TakeByte() % 5) {
        case 0:
            RoutingBlock(input.TakeRest());
            break;
        case 1:
            TrackingHeader(input.TakeRest());
            break;
        case 2:
            Variant(input);
            break;
        case 3:
            Button(input.TakeRest());
            break;
        default:
            ReaderAndFilter(input.TakeRest());
            break;
    }
    return 0;
}
