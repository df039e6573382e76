#include "Core/InterProcess/CallbackMap/IPCCallbackMap.h"

#include <exception>
#include <utility>
#include <vector>

#include "Core/Helper/ErrorCategories/ManagedDeviceErrorCategory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Management/ClientBase/ErrorCategoryParser.h"

namespace flinterprocessbase {

namespace {

// "IPC not available" of the "ManagedDevice" category.
constexpr int kIpcNotAvailable = 16;

}  // namespace

uint32_t IPCCallbackMap::Register(Callback callback) {
    std::lock_guard lock(m_mutex);
    const uint32_t id = ++m_lastId;
    m_callbacks[id] = std::move(callback);
    return id;
}

void IPCCallbackMap::Invoke(uint32_t id, const boost::system::error_code& error,
                            const flhelper::BCommand& answer) {
    Callback callback;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_callbacks.find(id);
        if (it == m_callbacks.end()) return;
        callback = std::move(it->second);
        m_callbacks.erase(it);
    }
    if (callback) callback(error, answer);
}

void IPCCallbackMap::CancelAll() {
    std::map<uint32_t, Callback> taken;
    {
        std::lock_guard lock(m_mutex);
        taken.swap(m_callbacks);
    }
    const boost::system::error_code error = flhelper::DeviceManagement::MakeErrorCode(kIpcNotAvailable);
    const flhelper::BCommand empty;
    for (auto& [id, callback] : taken) {
        if (callback) callback(error, empty);
    }
}

void IPCCallbackMap::HandleSendCallback(const flhelper::BCommand& message) {
    flhelper::BCommand inner;
    const flstd::ByteArrayWrapper innerBytes = message.GetParam(ParamAnswer);
    if (!innerBytes.IsEmpty()) {
        try {
            inner.DeserializeByteArray(innerBytes);
        } catch (const std::exception&) {
            FL_LOG(LogLevelError, L"IPCCallbackMap::HandleSendCallback(): Could not deserialize innerBcmd");
            return;
        }
    }

    boost::system::error_code error;
    const uint32_t value = message.GetParamUInt32(ParamErrorValue).second;
    if (value != 0) {
        const std::string categoryName = message.GetParamNarrowString(ParamErrorCategory).second;
        try {
            error = flclientbase::ParseErrorCategory(categoryName, static_cast<int>(value));
        } catch (const flclientbase::CategoryParseError& exception) {
            if (GetLogLevel() <= LogLevelError) {
                LogException(L"IPCCallbackMap::HandleSendCallback(): Caught CategoryParseError-Exception.",
                             exception);
            }
            return;
        }
    }

    const uint32_t id = message.GetParamUInt32(ParamCallbackId).second;
    Invoke(id, error, inner);
}

flhelper::BCommand IPCCallbackMap::MakeSendCommand(uint32_t id, const boost::system::error_code& error,
                                                   const flstd::ByteArrayWrapper& answer) {
    flhelper::BCommand command(CommandType, CommandClass);
    command.AddParamUInt32(ParamFunction, FunctionSendCallback);
    command.AddParamUInt32(ParamCallbackId, id);
    command.AddParamUInt32(ParamErrorValue, static_cast<uint32_t>(error.value()));
    if (error.value() != 0) command.AddParamNarrowString(ParamErrorCategory, error.category().name());
    if (!answer.IsEmpty()) command.AddParam(ParamAnswer, answer);
    return command;
}

std::size_t IPCCallbackMap::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_callbacks.size();
}

}  // namespace flinterprocessbase
