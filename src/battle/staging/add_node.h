#pragma once

namespace velmo::battle {

/// Hands a node to a core's advancer list, which keeps it weakly and sorts again before its next step. A null node
/// adds nothing; a node added twice is stepped twice.
template <class List, class Node>
List& add_node(List& list, const Node& node) {
  list.add(node);
  return list;
}

}  // namespace velmo::battle
