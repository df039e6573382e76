#include "Platform/Time/WorkTicket.h"

namespace flplatform {

WorkTicket::WorkTicket(WorkCounter::Kind kind) noexcept : m_kind(kind), m_active(true) {
    WorkCounter::Add(m_kind);
}

WorkTicket::WorkTicket(const WorkTicket& other) noexcept : m_kind(other.m_kind), m_active(other.m_active) {
    if (m_active) WorkCounter::Add(m_kind);
}

WorkTicket::WorkTicket(WorkTicket&& other) noexcept : m_kind(other.m_kind), m_active(other.m_active) {
    other.m_active = false;
}

WorkTicket& WorkTicket::operator=(const WorkTicket& other) noexcept {
    if (this != &other) {
        if (other.m_active) WorkCounter::Add(other.m_kind);
        Release();
        m_kind = other.m_kind;
        m_active = other.m_active;
    }
    return *this;
}

WorkTicket& WorkTicket::operator=(WorkTicket&& other) noexcept {
    if (this != &other) {
        Release();
        m_kind = other.m_kind;
        m_active = other.m_active;
        other.m_active = false;
    }
    return *this;
}

WorkTicket::~WorkTicket() { Release(); }

void WorkTicket::Release() noexcept {
    if (!m_active) return;
    m_active = false;
    WorkCounter::Done(m_kind);
}

}  // namespace flplatform
