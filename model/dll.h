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

  // Puts the elements in the order of keys made once for each element
  // (`makeKey` sees the element in place; it stays there until the keys are
  // sorted). The elements are then moved among the nodes along the cycles of
  // the order, so that the nodes and a walk's memory order stay as they were.
  // Extra memory: about one key and one index per element.
  template <typename Key, typename MakeKey, typename Less>
  void SortByKeys(MakeKey makeKey, Less less) {
    const size_t n = static_cast<size_t>(count);
    std::vector<int32_t> source;  // source[k]: where the element for position k + 1 is now
    {
      std::vector<std::pair<Key, int32_t>> keyed;
      keyed.reserve(n);
      int32_t index = 0;
      for (Node* node = head_->next; node != tail_; node = node->next) keyed.emplace_back(makeKey(node->element), index++);
      auto pairLess = [&less](const std::pair<Key, int32_t>& a, const std::pair<Key, int32_t>& b) {
        return less(a.first, b.first);
      };
      // Re-sorting a list already in order (after a change that kept it so)
      // costs one pass.
      if (std::is_sorted(keyed.begin(), keyed.end(), pairLess)) return;
      std::sort(keyed.begin(), keyed.end(), pairLess);
      source.reserve(n);
      for (const auto& item : keyed) source.push_back(item.second);
    }
    std::vector<Node*> nodes;
    nodes.reserve(n);
    for (Node* node = head_->next; node != tail_; node = node->next) nodes.push_back(node);
    // Each element in place sets its source to its own position.
    for (size_t start = 0; start < n; ++start) {
      if (static_cast<size_t>(source[start]) == start) continue;
      T held = nodes[start]->element;
      size_t at = start;
      while (static_cast<size_t>(source[at]) != start) {
        size_t from = static_cast<size_t>(source[at]);
        nodes[at]->element = nodes[from]->element;
        source[at] = static_cast<int32_t>(at);
        at = from;
      }
      nodes[at]->element = held;
      source[at] = static_cast<int32_t>(at);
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
