#pragma once

#include <boost/system/error_code.hpp>
#include <string>

namespace flbackend {

// The check of a transport error before a response is used: false, with the level-300 line
// "<context>: unexpected system error <value> (<message>)", when the error is set; true otherwise.
bool CheckUnexpectedSystemError(const boost::system::error_code& error, const std::wstring& context);

}  // namespace flbackend
