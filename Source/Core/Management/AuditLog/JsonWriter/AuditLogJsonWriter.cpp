#include "Core/Management/AuditLog/JsonWriter/AuditLogJsonWriter.h"

#include <json/writer.h>

#include <exception>
#include <utility>

#include "Core/Backend/Vocabulary/ProviderVocabulary.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Uuid/UuidUtils.h"
#include "Core/Management/AuditLog/JsonWriter/OStreamProviderImpl.h"
#include "Core/Management/AuditLog/Readers/AuditEventDetails.h"
#include "Core/Management/AuditLog/Readers/AuditNameTables.h"
#include "Core/Management/AuditLog/SessionAuditLogData.h"

namespace flauditlog::internal {
namespace {

// The property types whose values are written, and how.
constexpr uint32_t TypeUtf8String = 0;
constexpr uint32_t TypeCorvaneId = 1;
constexpr uint32_t TypeBool = 2;
constexpr uint32_t TypePermission = 3;
constexpr uint32_t TypeSessionType = 4;
constexpr uint32_t TypeFileTransferType = 5;

// An unsigned 32-bit decimal number: an optional "+", then digits only.
uint32_t ParseUnsigned(const std::string& text) {
    const size_t start = !text.empty() && text[0] == '+' ? 1 : 0;
    if (start == text.size()) throw flstd::CException("parsing " + text + " to a number failed");
    uint64_t value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            throw flstd::CException("parsing " + text + " to a number failed");
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
        if (value > 0xFFFFFFFFull) throw flstd::CException("parsing " + text + " to a number failed");
    }
    return static_cast<uint32_t>(value);
}

// A number value named by its table, or the text as it is when it is no number.
std::string NamedNumber(const std::string& text, std::string (*table)(uint32_t)) {
    try {
        return table(ParseUnsigned(text));
    } catch (const flstd::CException&) {
        return text;
    }
}

std::string BoolText(const std::string& text) {
    if (text == "1") return "true";
    if (text == "0") return "false";
    return text;
}

Json::Value PropertyJson(const AuditEventDetails& details) {
    Json::Value property(Json::objectValue);
    property["1_propertyCategory"] = AuditPropertyNameToString(details.propertyCategory);
    property["2_propertyType"] = AuditPropertyTypeToString(details.propertyType);
    property["3_propertyName"] = AuditDetailKeyToString(details.propertyName);
    switch (details.propertyType) {
        case TypeUtf8String:
        case TypeCorvaneId:
            property["4_oldValue"] = details.oldValue;
            property["5_newValue"] = details.newValue;
            break;
        case TypeBool:
            property["4_oldValue"] = BoolText(details.oldValue);
            property["5_newValue"] = BoolText(details.newValue);
            break;
        case TypePermission:
            property["5_newValue"] = NamedNumber(details.newValue, AuditPermissionToString);
            break;
        case TypeSessionType:
            property["5_newValue"] = NamedNumber(details.newValue, AuditSessionTypeToString);
            break;
        case TypeFileTransferType:
            property["5_newValue"] = NamedNumber(details.newValue, AuditFileTransferTypeToString);
            break;
        default:
            break;
    }
    return property;
}

}  // namespace

std::shared_ptr<AuditLogJsonWriter> AuditLogJsonWriter::Create(const std::wstring& folder) {
    const std::string narrowFolder = flstd::WideToUtf8(folder);
    std::unique_ptr<InterfaceOStreamProvider> provider;
    if (!narrowFolder.empty()) provider = std::make_unique<OStreamProviderImpl>(narrowFolder, ".json");
    return std::make_shared<AuditLogJsonWriter>(std::move(provider));
}

AuditLogJsonWriter::AuditLogJsonWriter(std::unique_ptr<InterfaceOStreamProvider> provider)
    : m_provider(std::move(provider)) {}

void AuditLogJsonWriter::StoreSessionAuditEvent(const SessionAuditLogData& record,
                                                const AuditLogDoneCallback& done) {
    bool stored = true;
    if (m_provider) {
        const std::optional<Json::Value> value = BuildJson(record);
        stored = value && WriteAuditEvents(record, *value);
    }
    if (done) done(stored);
}

std::optional<Json::Value> AuditLogJsonWriter::BuildJson(const SessionAuditLogData& record) {
    Json::Value root(Json::objectValue);
    root["2_sessionGuid"] = UuidToUtf8String(record.GetSessionGuid(), UuidFormPlain);
    root["4_eventType"] = AuditEventCategoryToString(record.GetEventType());
    root["5_eventId"] = AuditEventTypeToString(record.GetEventId());

    flhelper::BCommand eventData;
    if (!eventData.TryDeserializeByteArray(record.GetEventData())) return std::nullopt;

    Json::Value data(Json::objectValue);
    data["7_actionType"] = AuditEventVerbToString(eventData.GetParamUInt32(1).second);
    data["8_objectType"] = AuditObjectTypeToString(eventData.GetParamUInt32(2).second);
    Json::Value details(Json::nullValue);
    for (const flstd::ByteArrayWrapper& element : eventData.GetParamVectorOfByteArray(4).second) {
        try {
            details.append(PropertyJson(AuditEventDetails::Deserialize(element)));
        } catch (const flstd::CException&) {
            return std::nullopt;
        }
    }
    data["9_eventDetails"] = std::move(details);
    root["6_eventData"] = std::move(data);
    return root;
}

bool AuditLogJsonWriter::WriteAuditEvents(const SessionAuditLogData& record, const Json::Value& value) {
    const std::unique_ptr<InterfaceOStreamProvider::OStream> stream = m_provider->OpenStream(record);
    if (!stream) return false;
    try {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "\t";
        const std::unique_ptr<Json::StreamWriter> writer(builder.newStreamWriter());
        std::ostream& out = stream->GetStream();
        // A stream that failed on the way (a full disk) did not store the record.
        return writer->write(value, &out) == 0 && out.flush().good();
    } catch (const std::exception& exception) {
        LogException(L"AuditLogJsonWriter::WriteAuditEvents(): Could not write JSON object to ostream",
                     exception);
        return false;
    }
}

}  // namespace flauditlog::internal
