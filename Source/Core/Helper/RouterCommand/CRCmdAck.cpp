#include "Core/Helper/RouterCommand/CRCmdAck.h"

#include <utility>

namespace flhelper {

std::shared_ptr<CRCmdAck> CRCmdAck::Create(Callback callback) {
    return std::make_shared<CRCmdAck>(PrivateTag{}, std::move(callback), nullptr);
}

std::shared_ptr<CRCmdAck> CRCmdAck::CreateWithContent(const std::weak_ptr<CRCmdAck>& parent,
                                                      Callback callback) {
    // Throws std::bad_weak_ptr for a parent that is gone.
    std::shared_ptr<CRCmdAck> lockedParent(parent);
    return std::make_shared<CRCmdAck>(PrivateTag{}, std::move(callback), std::move(lockedParent));
}

CRCmdAck::CRCmdAck(PrivateTag, Callback callback, std::shared_ptr<CRCmdAck> parent)
    : m_callback(std::move(callback)), m_parent(std::move(parent)) {
    if (m_parent) {
        m_content = &m_parent->GetContent();
    } else {
        m_ownContent.emplace();
        m_content = &*m_ownContent;
    }
}

CRCmdAck::~CRCmdAck() {
    // An acknowledgement dropped without an answer still reports what its content says (6 unless a handler
    // changed it), so the sender is never left waiting.
    if (HasPendingCallback()) Complete();
}

void CRCmdAck::SetResult(const flstd::ByteArrayWrapper& answerData, flrcmd::AckResult result) {
    m_content->AnswerData = answerData;
    m_content->Result = result;
    Complete();
}

void CRCmdAck::SetResult(const std::shared_ptr<CRCmdAck>& ack, const flstd::ByteArrayWrapper& answerData,
                         flrcmd::AckResult result) {
    if (ack) ack->SetResult(answerData, result);
}

bool CRCmdAck::HasPendingCallback() {
    std::lock_guard lock(m_callbackMutex);
    return static_cast<bool>(m_callback);
}

void CRCmdAck::Complete() {
    Callback callback;
    {
        std::lock_guard lock(m_callbackMutex);
        callback = std::exchange(m_callback, nullptr);
    }
    if (callback) callback(*m_content);
    if (m_parent) m_parent->Complete();
}

}  // namespace flhelper
