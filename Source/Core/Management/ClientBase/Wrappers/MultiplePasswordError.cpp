#include "Core/Management/ClientBase/Wrappers/MultiplePasswordError.h"

#include "Core/Helper/Branding/FLBranding.h"

namespace flclientbase {

MultiplePasswordError::MultiplePasswordError(int64_t code)
    : m_code(code), m_description(DescriptionForCode(code)), m_domain(ErrorDomain()) {}

std::string MultiplePasswordError::ErrorDomain() {
    return flbranding::FLBranding::domainIdentifier() + ".MultiplePasswordErrorDomain";
}

std::string MultiplePasswordError::DescriptionForCode(int64_t code) {
    switch (code) {
        case InvalidArgument:
            return "Invalid argument";
        case PasswordAlreadySet:
            return "Password already set for key";
        case PasswordTooShort:
            return "Password too short";
        case PasswordNotFound:
            return "Password not found for key";
        default:
            return "Unknown error";
    }
}

}  // namespace flclientbase
