#pragma once

#include <cstdint>

namespace flaccount {

// The company an account belongs to.
class ICompany {
public:
    ICompany() = default;
    ICompany(const ICompany&) = delete;
    ICompany& operator=(const ICompany&) = delete;
    virtual ~ICompany();

    // The company's identifier; 0 when there is none.
    virtual int32_t GetId() const = 0;
};

}  // namespace flaccount
