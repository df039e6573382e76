#include "Core/Management/ManagedDevice/Rights/RightsTree.h"

#include <utility>

#include "Core/Management/ManagedDevice/Rights/RightNames.h"

namespace MDv2 {

RightsTree::~RightsTree() {
    // Children are taken out before they die, so no destructor runs deeper than one level.
    std::vector<std::unique_ptr<RightsTree>> pending;
    for (auto& entry : m_entries) {
        if (entry.second) pending.push_back(std::move(entry.second));
    }
    while (!pending.empty()) {
        std::unique_ptr<RightsTree> node = std::move(pending.back());
        pending.pop_back();
        for (auto& entry : node->m_entries) {
            if (entry.second) pending.push_back(std::move(entry.second));
        }
    }
}

std::vector<std::string> RightsTree::SplitPath(const std::string& path) {
    std::vector<std::string> components;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = path.find(RightPathSeparator, start);
        if (end == std::string::npos) {
            components.emplace_back(path, start);
            return components;
        }
        components.emplace_back(path, start, end - start);
        start = end + 1;
    }
}

void RightsTree::Insert(std::span<const std::string> components) {
    RightsTree* node = this;
    auto it = components.begin();
    for (;;) {
        if (node->m_matchAll || it == components.end()) return;
        if (*it == ActionAll) {
            node->m_matchAll = true;
            return;
        }
        auto [entry, created] = node->m_entries.try_emplace(*it);
        ++it;
        if (entry->second) {
            node = entry->second.get();
            continue;
        }
        // A new entry or a leaf: the end of the path leaves it a leaf; a longer path replaces the leaf by a
        // new child holding the rest.
        if (it == components.end()) return;
        entry->second = std::make_unique<RightsTree>();
        node = entry->second.get();
    }
}

bool RightsTree::Match(std::span<const std::string> components) const {
    const RightsTree* node = this;
    for (const std::string& component : components) {
        if (node->m_matchAll) return true;
        const auto entry = node->m_entries.find(component);
        if (entry == node->m_entries.end()) return false;
        if (!entry->second) return true;
        node = entry->second.get();
    }
    return true;
}

void RightsTree::Flatten(const std::optional<std::string>& prefix, std::vector<std::string>& out) const {
    const std::string all(ActionAll);
    if (m_matchAll) {
        out.push_back(prefix ? *prefix + RightPathSeparator + all : all);
        return;
    }
    // One path buffer, grown on the way down and cut back on the way up, keeps the walk linear in the
    // size of the tree.
    struct Frame {
        const RightsTree* node;
        std::map<std::string, std::unique_ptr<RightsTree>>::const_iterator next;
        std::string::size_type pathLength;
        bool hasPath;
    };
    std::string path = prefix.value_or(std::string());
    std::vector<Frame> stack{Frame{this, m_entries.begin(), path.size(), prefix.has_value()}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.node->m_entries.end()) {
            stack.pop_back();
            continue;
        }
        const auto& [component, child] = *frame.next++;
        path.resize(frame.pathLength);
        if (frame.hasPath) path += RightPathSeparator;
        path += component;
        if (!child) {
            out.push_back(path);
        } else if (child->m_matchAll) {
            out.push_back(path + RightPathSeparator + all);
        } else {
            stack.push_back(Frame{child.get(), child->m_entries.begin(), path.size(), true});
        }
    }
}

}  // namespace MDv2
