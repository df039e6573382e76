#pragma once

#include <json/value.h>

namespace flmeetingmonitoring {

// A value read anew at every record, for members whose value may change while the chain lives.
class IJsonValueForExtending {
public:
    virtual ~IJsonValueForExtending() = default;

    virtual bool HasValue() = 0;
    virtual Json::Value GetValue() = 0;
};

}  // namespace flmeetingmonitoring
