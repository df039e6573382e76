#include "Core/InterProcess/ProcessConnector/TcpProcessConnector.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>
#include <boost/format.hpp>
#include <boost/system/system_error.hpp>
#include <system_error>
#include <utility>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "Platform/LocalSocket/IpcEndpoint.h"
#include "Platform/Threads/MutexLock.h"
#include "Platform/Threads/RunOnCheck.h"

namespace flprocessconnector {

namespace {

int Errno(std::errc value) { return static_cast<int>(value); }
int Errno(boost::asio::error::basic_errors value) { return static_cast<int>(value); }

// Write errors of a peer that is simply gone: logged quietly, no event.
bool IsQuietWriteError(const boost::system::error_code& error) {
    return error == boost::asio::error::broken_pipe || error == boost::asio::error::not_connected ||
           error == boost::asio::error::shut_down;
}

}  // namespace

TcpProcessConnector::TcpProcessConnector(EventFunction eventFunction)
    : ProcessConnector(std::move(eventFunction)),
      m_ioService(flasyncwrapper::GetGlobalIOService()),
      m_socket(m_ioService),
      m_strand(std::make_shared<flasyncwrapper::AsioStrand>(m_ioService, "TcpProcessConnector")) {}

TcpProcessConnector::~TcpProcessConnector() {
    boost::system::error_code error;
    m_socket.close(error);
    if (error) {
        FL_LOG_FORMAT(
            300, boost::wformat(L"TcpProcessConnector::TcpProcessConnector() close socket to process %1% "
                                L"returned error %2%: %3%") %
                     GetProcessId() % error.value() % error.message().c_str());
    }
}

std::shared_ptr<TcpProcessConnector> TcpProcessConnector::Self() {
    return std::static_pointer_cast<TcpProcessConnector>(shared_from_this());
}

std::shared_ptr<flasyncwrapper::IStrand> TcpProcessConnector::GetStrand() const { return m_strand; }

int TcpProcessConnector::ErrorNumber(const boost::system::error_code& error) {
    // Only system errors carry the system's error numbers; the end of a stream and the other asio-own
    // errors have small numbers of their own that must not be read as errno values.
    if (error.category() == boost::system::system_category() ||
        error.category() == boost::system::generic_category()) {
        return error.value();
    }
    return -1;
}

bool TcpProcessConnector::IsConnectionBrokenError(int error) const {
    if (error == Errno(std::errc::connection_aborted) || error == Errno(std::errc::connection_reset) ||
        error == Errno(boost::asio::error::shut_down)) {
        return true;
    }
    // A missing socket file is what a refused connection looks like on a local socket.
    if (error == Errno(std::errc::connection_refused) ||
        error == Errno(std::errc::no_such_file_or_directory)) {
        return m_serviceRunning.load();
    }
    return false;
}

bool TcpProcessConnector::SendCommand(const flhelper::BCommand& command) {
    auto self = Self();
    flstd::ByteArrayWrapper payload;
    try {
        payload = command.Serialize();
    } catch (const flstd::CException& exception) {
        FL_LOG_FORMAT(300,
                      boost::wformat(L"TcpProcessConnector::SendCommand(): cannot frame command %1%: %2%") %
                          command.ToString() % exception.what());
        return false;
    }
    const uint64_t length = payload.GetLength();
    // The peer refuses a frame above the payload limit and drops the whole connection: refuse it here.
    if (length > IpcStructParser::MaxPayloadLength()) {
        FL_LOG_FORMAT(300,
                      boost::wformat(L"TcpProcessConnector::SendCommand(): command %1% of %2% bytes above "
                                     L"limit %3%, not sent") %
                          command.ToString() % length % IpcStructParser::MaxPayloadLength());
        return false;
    }
    auto frame = std::make_shared<std::vector<uint8_t>>(IpcStructParser::kHeaderSize + length);
    flhelper::bytes::StoreUInt16(frame->data(), IpcStructParser::kHeaderSize);
    flhelper::bytes::StoreUInt16(frame->data() + 2, 1);
    flhelper::bytes::StoreUInt32(frame->data() + 4, static_cast<uint32_t>(length));
    if (length > 0) std::copy_n(payload.GetData(), length, frame->data() + IpcStructParser::kHeaderSize);
    m_strand->Post([self, frame] { self->QueueWrite(frame); });
    return true;
}

void TcpProcessConnector::QueueWrite(const Frame& frame) {
    FL_DCHECK_RUN_ON(m_strand);
    const bool idle = m_writeQueue.empty();
    m_writeQueue.push_back(frame);
    if (idle) WriteFront();
}

void TcpProcessConnector::WriteFront() {
    auto self = Self();
    const Frame& frame = m_writeQueue.front();
    boost::asio::async_write(
        m_socket, boost::asio::buffer(*frame),
        boost::asio::bind_executor(m_strand->GetAsioStrand(),
                                   [self, frame](const boost::system::error_code& error, std::size_t bytes) {
                                       self->HandleWrite(error, bytes);
                                   }));
}

void TcpProcessConnector::HandleWrite(const boost::system::error_code& error, std::size_t bytes) {
    FL_DCHECK_RUN_ON(m_strand);
    if (!error) {
        AddBytesSent(bytes);
        m_writeQueue.pop_front();
        if (!m_writeQueue.empty()) WriteFront();
        return;
    }
    const int number = ErrorNumber(error);
    if (IsQuietWriteError(error)) {
        FL_LOG_FORMAT(100,
                      boost::wformat(L"TcpProcessConnector::HandleWrite error sending to process %1%: %2%") %
                          GetProcessId() % error.value());
    } else {
        FL_LOG_FORMAT(300,
                      boost::wformat(L"TcpProcessConnector::HandleWrite error sending to process %1%: %2%") %
                          GetProcessId() % error.value());
        if (IsConnectionBroken(number)) {
            FL_LOG_FORMAT(100,
                          boost::wformat(L"TcpProcessConnector::HandleWrite(): Connection broken (PID=%1%, "
                                         L"Error=%2%)") %
                              GetProcessId() % error.value());
            CloseConnection(EventFuncError_ConnectionBroken);
        } else {
            CloseConnection(EventFuncError_ReadFailed);
        }
    }
    m_writeQueue.clear();
}

bool TcpProcessConnector::StartClient(uint16_t port, bool serviceRunning, const std::string& address) {
    auto self = Self();
    m_serviceRunning.store(serviceRunning);
    FL_LOG_FORMAT(100, boost::wformat(L"Opening local TCP connection to %1%:%2%%3%") % address.c_str() %
                           port % (serviceRunning ? L"" : L", tcp?"));
    try {
        // Throws name_too_long for a path the socket address cannot carry.
        const boost::asio::local::stream_protocol::endpoint endpoint(
            flplatform::IpcEndpoint::PathForPort(port));
        if (!m_socket.is_open()) m_socket.open(endpoint.protocol());
        m_socket.async_connect(
            endpoint, [self](const boost::system::error_code& error) { self->HandleConnect(error); });
    } catch (const boost::system::system_error& exception) {
        FL_LOG_FORMAT(
            300, boost::wformat(L"TcpProcessConnector.StartClient: async_connect failed with system error "
                                L"%1%. Exception text: %2%") %
                     exception.code().value() % exception.what());
        return false;
    }
    return true;
}

void TcpProcessConnector::HandleConnect(const boost::system::error_code& error) {
    auto self = Self();
    if (!error) {
        FL_LOG(100, L"Local TCP connection established");
        if (const auto eventFunction = GetEventFunction()) eventFunction(self, EventFuncError_None);
        StartRead();
        return;
    }
    const bool broken = IsConnectionBroken(ErrorNumber(error));
    FL_LOG_FORMAT(300, boost::wformat(L"Local TCP connection failed with error %1%") % error.value());
    boost::system::error_code ignored;
    m_socket.close(ignored);
    if (const auto eventFunction = GetEventFunction()) {
        const std::weak_ptr<ProcessConnector> weak = self;
        const EventFuncError event = broken ? EventFuncError_ConnectionBroken : EventFuncError_ConnectFailed;
        m_strand->Post([eventFunction, weak, event] { eventFunction(weak, event); });
    }
}

void TcpProcessConnector::StartRead() {
    auto self = Self();
    // The socket's reads and writes start on the strand, so they never start on two threads at once: the
    // accept server calls this on an I/O thread while another thread may already be sending.
    m_strand->Dispatch([self] { self->ReadOnStrand(); });
}

void TcpProcessConnector::ReadOnStrand() {
    FL_DCHECK_RUN_ON(m_strand);
    auto self = Self();
    m_readBuffer.resize(kReadSize);
    m_socket.async_read_some(
        boost::asio::buffer(m_readBuffer),
        boost::asio::bind_executor(m_strand->GetAsioStrand(),
                                   [self](const boost::system::error_code& error, std::size_t bytes) {
                                       self->HandleRead(error, bytes);
                                   }));
}

void TcpProcessConnector::HandleRead(const boost::system::error_code& error, std::size_t bytes) {
    FL_DCHECK_RUN_ON(m_strand);
    if (error) {
        if (IsConnectionBroken(ErrorNumber(error))) {
            FL_LOG_FORMAT(
                100,
                boost::wformat(L"TcpProcessConnector::HandleRead(): Connection broken (PID=%1%, Error=%2%)") %
                    GetProcessId() % error.value());
            CloseConnection(EventFuncError_ConnectionBroken);
        } else if (error == boost::asio::error::eof) {
            FL_LOG_FORMAT(100, boost::wformat(
                                   L"TcpProcessConnector::HandleRead(): Socket gracefully closed (PID=%1%)") %
                                   GetProcessId());
            if (!HasEventFunction())
                FL_LOG(300, L"TcpProcessConnector::HandleRead(): m_EventFunction is null");
            CloseConnection(EventFuncError_Closed);
        } else if (error == boost::asio::error::timed_out) {
            FL_LOG(200, L"TcpProcessConnector::HandleRead(): ERROR_SEM_TIMEOUT");
            ReadOnStrand();
        } else if (error == boost::asio::error::operation_aborted) {
            return;
        } else {
            FL_LOG_FORMAT(
                300,
                boost::wformat(L"TcpProcessConnector::HandleRead error %1% reading from process %2%: %3%") %
                    error.value() % GetProcessId() % error.message().c_str());
            CloseConnection(EventFuncError_ReadFailed);
        }
        return;
    }
    AddBytesReceived(bytes);
    m_received.Push(m_readBuffer.data(), bytes, false);
    // On the strand already: the owner's handling of the event ends before the next read is issued.
    if (const auto eventFunction = GetEventFunction()) eventFunction(Self(), EventFuncError_None);
    ReadOnStrand();
}

std::shared_ptr<flhelper::BCommand> TcpProcessConnector::GetNextCommand() {
    IpcStructParser::Result result;
    std::unique_ptr<flhelper::BCommand> command;
    {
        flplatform::MutexLock lock(m_parserMutex);
        result = m_parser.ParseIpcStruct(m_received);
        if (result == IpcStructParser::Result_CommandReady) command = m_parser.TakeCommand();
    }
    if (result == IpcStructParser::Result_Malformed) CloseConnection(EventFuncError_ReadFailed);
    return std::shared_ptr<flhelper::BCommand>(std::move(command));
}

void TcpProcessConnector::CloseConnection(EventFuncError event) {
    auto self = Self();
    m_strand->Dispatch([self, event] { self->CloseOnStrand(event); });
}

void TcpProcessConnector::CloseOnStrand(EventFuncError event) {
    FL_DCHECK_RUN_ON(m_strand);
    FL_LOG_FORMAT(100, boost::wformat(L"TcpProcessConnector::CloseConnection(): PID=%1%") % GetProcessId());
    // Taken before the call, so that a close from within the owner's handling raises nothing more.
    if (const auto eventFunction = TakeEventFunction()) {
        if (event != EventFuncError_None) eventFunction(Self(), event);
    }
    boost::system::error_code error;
    m_socket.shutdown(Socket::shutdown_both, error);
    if (error) {
        const int level = IsQuietWriteError(error) ? 100 : 300;
        FL_LOG_FORMAT(
            level, boost::wformat(L"TcpProcessConnector::CloseConnection(): Shutdown socket returned error "
                                  L"%1%: %2%") %
                       error.value() % error.message().c_str());
        boost::system::error_code ignored;
        if (m_socket.is_open()) m_socket.close(ignored);
    }
}

void TcpProcessConnector::Stop() {
    SetStopped();
    auto self = Self();
    // The socket is touched only on the strand, where the reads and writes complete.
    m_strand->Dispatch([self] {
        boost::system::error_code error;
        self->m_socket.shutdown(Socket::shutdown_send, error);
        if (error) {
            FL_LOG_FORMAT(
                300, boost::wformat(L"TcpProcessConnector::Stop() Shutdown socket to process %1% returned "
                                    L"error %2%: %3%") %
                         self->GetProcessId() % error.value() % error.message().c_str());
            boost::system::error_code ignored;
            self->m_socket.close(ignored);
        }
    });
}

}  // namespace flprocessconnector
