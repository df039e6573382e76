#include "Core/Helper/Crypto/Hash/CryptoStream.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/files.h>

#include <boost/format.hpp>
#include <string>
#include <utility>

#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

CryptoStream::CryptoStream(std::shared_ptr<std::stringstream> output,
                           std::shared_ptr<CryptoPP::FileSink> sink,
                           std::shared_ptr<CryptoPP::BufferedTransformation> filter,
                           std::shared_ptr<CryptoPP::StreamTransformation> cipher)
    : m_output(std::move(output)),
      m_sink(std::move(sink)),
      m_filter(std::move(filter)),
      m_cipher(std::move(cipher)) {
    if (!m_output || !m_sink || !m_filter || !m_cipher) {
        throw CryptoException("CryptoStream::CryptoStream: missing part", CryptoError::InternalError);
    }
}

CryptoStream::~CryptoStream() {
    // The filter refers to the cipher and (through its redirector) to the sink, which writes into the
    // output stream: release them in that order.
    m_filter.reset();
    m_cipher.reset();
    m_sink.reset();
    m_output.reset();
}

flstd::ByteArrayWrapper CryptoStream::Put(const flstd::ByteArrayWrapper& bytes) {
    return Put(bytes.GetData(), bytes.GetLength());
}

flstd::ByteArrayWrapper CryptoStream::Put(const uint8_t* data, uint64_t length) {
    if (m_finished) {
        throw CryptoException("CryptoStream::Put(): stream already finished", CryptoError::InvalidOperation);
    }
    try {
        if (data != nullptr && length > 0) {
            m_filter->Put(data, static_cast<size_t>(length));
        }
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException((boost::format("CryptoStream::Put(): Error: \"%1%\"") % e.what()).str(),
                              CryptoError::InternalError);
    }
    return TakeOutput();
}

flstd::ByteArrayWrapper CryptoStream::Finish() {
    if (m_finished) {
        throw CryptoException("CryptoStream::Finish(): stream already finished",
                              CryptoError::InvalidOperation);
    }
    // Whatever happens, the message has ended: nothing more may be encrypted under this key and nonce.
    m_finished = true;
    try {
        m_filter->MessageEnd();
    } catch (const CryptoPP::Exception& e) {
        // Output of a message whose check failed must not be handed out.
        m_output->str(std::string());
        m_output->clear();
        throw CryptoException((boost::format("CryptoStream::Finish(): Error: \"%1%\"") % e.what()).str(),
                              CryptoError::InternalError);
    }
    return TakeOutput();
}

flstd::ByteArrayWrapper CryptoStream::TakeOutput() {
    const std::string produced = m_output->str();
    m_output->str(std::string());
    m_output->clear();
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(produced.data()), produced.size());
}

}  // namespace flencrypt
