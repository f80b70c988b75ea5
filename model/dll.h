// The one list container: a doubly linked list of elements held by value,
// addressed by 1-based position, with a cursor that makes walks in position
// order cost one step per access.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T>
class DLL {
 public:
  DLL() : current_(nullptr), head_(new Node()), tail_(new Node()) {
    head_->next = tail_;
    tail_->prev = head_;
    current_ = head_;
  }

  ~DLL() {
    Node* node = head_;
    while (node != nullptr) {
      Node* next = node->next;
      delete node;
      node = next;
    }
  }

  DLL(const DLL&) = delete;
  DLL& operator=(const DLL&) = delete;

  void Get(int32_t position, T& destination) const {
    Seek(position);
    destination = current_->element;
  }

  T Get(int32_t position) const {
    Seek(position);
    return current_->element;
  }

  void Replace(int32_t position, const T& element) {
    Seek(position);
    current_->element = element;
  }

  void InsertAfter(int32_t position, const T& element) {
    Seek(position);
    scratch_.prev = current_;
    scratch_.next = current_->next;
    Node* node = new Node{scratch_.prev, element, scratch_.next};
    scratch_.prev->next = node;
    scratch_.next->prev = node;
    ++count;
  }

  void Remove(int32_t position) {
    Seek(position);
    Node* node = current_;
    scratch_.prev = node->prev;
    scratch_.next = node->next;
    scratch_.prev->next = scratch_.next;
    scratch_.next->prev = scratch_.prev;
    delete node;
    current_ = scratch_.prev;
    --currentIndex_;
    --count;
  }

  void Clear() {
    while (count > 0) Remove(1);
  }

  // Moves the cursor, walking from whichever of head, cursor or last element
  // is nearest.
  void Seek(int32_t position) const {
    if (position == 0) {
      current_ = head_;
    } else if (position == currentIndex_) {
      return;
    } else if (position == count) {
      current_ = tail_->prev;
    } else if (position < currentIndex_) {
      int32_t fromCursor = currentIndex_ - position;
      if (fromCursor >= position) {
        current_ = head_;
        Forward(position);
      } else {
        Back(fromCursor);
      }
    } else {
      int32_t fromEnd = count - position;
      int32_t fromCursor = position - currentIndex_;
      if (fromEnd <= fromCursor) {
        current_ = tail_->prev;
        Back(fromEnd);
      } else {
        Forward(fromCursor);
      }
    }
    currentIndex_ = position;
  }

  // Puts the elements in the order of keys made once for each element:
  // `less(keyA, elementA, keyB, elementB)` may look at the elements where the
  // keys tie. The elements are then moved among the nodes along the cycles
  // of the order, so that the nodes and a walk's memory order stay as they
  // were. Extra memory: one key, one index and one node pointer per element.
  template <typename Key, typename MakeKey, typename Less>
  void SortByKeys(MakeKey makeKey, Less less) {
    std::vector<Node*> nodes;
    std::vector<std::pair<Key, int32_t>> keyed;
    nodes.reserve(static_cast<size_t>(count));
    keyed.reserve(static_cast<size_t>(count));
    for (Node* node = head_->next; node != tail_; node = node->next) {
      keyed.emplace_back(makeKey(node->element), static_cast<int32_t>(nodes.size()));
      nodes.push_back(node);
    }
    std::sort(keyed.begin(), keyed.end(),
              [&](const std::pair<Key, int32_t>& a, const std::pair<Key, int32_t>& b) {
                return less(a.first, nodes[static_cast<size_t>(a.second)]->element, b.first,
                            nodes[static_cast<size_t>(b.second)]->element);
              });
    // keyed[k].second: where the element for position k + 1 is now; set to k once it is in place.
    for (size_t start = 0; start < keyed.size(); ++start) {
      if (static_cast<size_t>(keyed[start].second) == start) continue;
      T held = nodes[start]->element;
      size_t at = start;
      while (static_cast<size_t>(keyed[at].second) != start) {
        size_t from = static_cast<size_t>(keyed[at].second);
        nodes[at]->element = nodes[from]->element;
        keyed[at].second = static_cast<int32_t>(at);
        at = from;
      }
      nodes[at]->element = held;
      keyed[at].second = static_cast<int32_t>(at);
    }
  }

  int32_t CurrentIndex() const { return currentIndex_; }
  // Links followed by Seek since construction; lets tests see the walk cost.
  int64_t StepsWalked() const { return steps_; }

 private:
  struct Node {
    Node* prev = nullptr;
    T element{};
    Node* next = nullptr;
  };

  void Forward(int32_t steps) const {
    steps_ += steps;
    for (; steps > 0; --steps) current_ = current_->next;
  }
  void Back(int32_t steps) const {
    steps_ += steps;
    for (; steps > 0; --steps) current_ = current_->prev;
  }

  mutable Node* current_;
  Node* head_;
  Node* tail_;
  Node scratch_;

 public:
  int32_t count = 0;  // callers read it directly

 private:
  mutable int32_t currentIndex_ = 0;
  mutable int64_t steps_ = 0;
};
