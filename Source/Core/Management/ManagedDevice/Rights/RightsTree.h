#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace MDv2 {

// One node of a tree of right paths. An entry without a child is a leaf and grants its component and
// everything below it; a node with the match-all flag grants everything below it and ignores its entries.
//
// Paths come from the managed-device service and may be deep, so every walk (insert, match, flatten and
// destruction) is a loop over an explicit stack rather than a recursion.
class RightsTree {
public:
    RightsTree() = default;
    ~RightsTree();
    RightsTree(const RightsTree&) = delete;
    RightsTree& operator=(const RightsTree&) = delete;
    RightsTree(RightsTree&&) noexcept = default;
    RightsTree& operator=(RightsTree&&) = delete;

    // The components of a path text split at every "/" without merging separators: "a//b" gives a, "" and
    // b; the empty text gives one empty component.
    static std::vector<std::string> SplitPath(const std::string& path);

    // Adds a path. A "*" component sets the match-all flag of its node and ends the path. When a path and a
    // longer one below it are both added, in either order, only the longer one's access remains.
    void Insert(std::span<const std::string> components);
    // True when the path lies at or below a leaf or a match-all node, and also when it is a proper prefix
    // of an added path (an empty list is granted).
    bool Match(std::span<const std::string> components) const;
    // Appends the granted paths in key order: "*" for a match-all node (prefix + "/*" below the root), else
    // each leaf's path. `prefix` is the path of this node; none for the top of a tree, so that an empty
    // first component is written back as the empty text before its "/" rather than dropped.
    void Flatten(const std::optional<std::string>& prefix, std::vector<std::string>& out) const;

    // True when the match-all flag is set or the node has an entry.
    bool HasContent() const { return m_matchAll || !m_entries.empty(); }

private:
    // Component (ordered bytewise) -> child; null for a leaf.
    std::map<std::string, std::unique_ptr<RightsTree>> m_entries;
    bool m_matchAll = false;
};

}  // namespace MDv2
