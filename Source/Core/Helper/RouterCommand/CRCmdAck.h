#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "Core/Helper/RouterCommand/AckResult.h"
#include "Core/Helper/RouterCommand/RCmdAckContent.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flhelper {

// The acknowledgement of a received router command. The handler that takes charge of the command fills the
// content (SetResult, or GetContent directly); the completion callback then reports the content back to the
// sender exactly once: when SetResult is called, or, when nobody did, when the last owner lets go of the
// acknowledgement, so a command dropped without an answer is reported as "not handled" (result 6).
//
// An acknowledgement made with CreateWithContent reports into its parent's content and keeps the parent
// alive; completing it completes the parent too, innermost first.
//
// The callback runs at most once even when several threads complete the acknowledgement. The content itself
// has no lock: one handler at a time fills it.
class CRCmdAck : public std::enable_shared_from_this<CRCmdAck> {
    struct PrivateTag {};

public:
    // Receives the content when the acknowledgement completes. It must not throw: it may run inside the
    // destructor.
    using Callback = std::function<void(const RCmdAckContent&)>;

    // A new acknowledgement with its own content (result 6, no answer data).
    static std::shared_ptr<CRCmdAck> Create(Callback callback);
    // A new acknowledgement that reports into the parent's content and holds the parent. Throws
    // std::bad_weak_ptr when the parent no longer exists (or is null).
    static std::shared_ptr<CRCmdAck> CreateWithContent(const std::weak_ptr<CRCmdAck>& parent,
                                                       Callback callback);

    // Use Create or CreateWithContent.
    CRCmdAck(PrivateTag, Callback callback, std::shared_ptr<CRCmdAck> parent);
    CRCmdAck(const CRCmdAck&) = delete;
    CRCmdAck& operator=(const CRCmdAck&) = delete;
    // Completes the acknowledgement when its callback has not run yet.
    ~CRCmdAck();

    // The content this acknowledgement reports into: its own, or its parent's. A handler that takes charge
    // of the command sets Result to 1 here.
    RCmdAckContent& GetContent() noexcept { return *m_content; }
    const RCmdAckContent& GetContent() const noexcept { return *m_content; }

    // Stores the answer data and the result into the content, then completes the acknowledgement.
    void SetResult(const flstd::ByteArrayWrapper& answerData, flrcmd::AckResult result);
    // The same on an acknowledgement that may be absent (commands that asked for none): nothing for null.
    static void SetResult(const std::shared_ptr<CRCmdAck>& ack, const flstd::ByteArrayWrapper& answerData,
                          flrcmd::AckResult result);

private:
    // Runs the callback once (when set) with the content, then completes the parent.
    void Complete();
    bool HasPendingCallback();

    std::mutex m_callbackMutex;
    Callback m_callback;
    std::shared_ptr<CRCmdAck> m_parent;
    // Only an acknowledgement without a parent owns a content.
    std::optional<RCmdAckContent> m_ownContent;
    RCmdAckContent* m_content = nullptr;
};

}  // namespace flhelper
