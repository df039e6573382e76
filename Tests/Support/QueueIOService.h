#pragma once

#include <utility>
#include <vector>

#include "Core/Helper/AsyncWrapper/IIOService.h"

namespace fltest {

// An I/O service that queues what is posted until the test runs it; RunAll also runs what the calls post.
class QueueIOService : public flasyncwrapper::IIOService {
public:
    void Post(Call&& call) override { m_calls.push_back(std::move(call)); }
    void Post(const Call& call) override { m_calls.push_back(call); }
    void RunAll() {
        while (!m_calls.empty()) {
            auto calls = std::exchange(m_calls, {});
            for (auto& call : calls) call();
        }
    }

private:
    std::vector<Call> m_calls;
};

}  // namespace fltest
