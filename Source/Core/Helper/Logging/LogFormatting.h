#pragma once

#include <boost/format.hpp>
#include <string>

// Renders a format for a log line. A format that was fed too few arguments does not throw:
// the line is rendered with the items it has (missing ones empty), so a faulty call site still leaves
// its line in the log.
std::wstring RenderLogFormat(const boost::wformat& format);
std::string RenderLogFormat(const boost::format& format);
