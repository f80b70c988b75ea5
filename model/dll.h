// The one list container: a doubly linked list of elements held by value,
// addressed by 1-based position, with a cursor that makes walks in position
// order cost one step per access.
//
// Nodes come from blocks of a pool rather than one allocation each: a list of
// a million entries is filled, emptied and refilled without a million calls
// to the allocator, and its nodes lie close together. Removed nodes wait on
// the pool's free list; the blocks are given back when no list holds any of
// them. Lists that pass elements among themselves (an account and its undo
// lists) share one pool, so that what one gives up the other reuses instead
// of touching fresh memory. A pool belongs to one thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T>
class DLL {
 public:
  class NodePool;

  DLL() : DLL(std::make_shared<NodePool>()) {}
  explicit DLL(std::shared_ptr<NodePool> pool)
      : current_(nullptr), head_(&ends_[0]), tail_(&ends_[1]), pool_(std::move(pool)) {
    head_->next = tail_;
    tail_->prev = head_;
    current_ = head_;
  }

  ~DLL() { Clear(); }

  const std::shared_ptr<NodePool>& Pool() const { return pool_; }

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
    ++edits_;
  }

  void InsertAfter(int32_t position, const T& element) {
    Seek(position);
    scratch_.prev = current_;
    scratch_.next = current_->next;
    Node* node = pool_->New(scratch_.prev, element, scratch_.next);
    scratch_.prev->next = node;
    scratch_.next->prev = node;
    ++count;
    ++edits_;
  }

  void Remove(int32_t position) {
    Seek(position);
    Node* node = current_;
    scratch_.prev = node->prev;
    scratch_.next = node->next;
    scratch_.prev->next = scratch_.next;
    scratch_.next->prev = scratch_.prev;
    current_ = scratch_.prev;
    --currentIndex_;
    --count;
    ++edits_;
    pool_->GiveBack(node, node, 1);
  }

  void Clear() {
    if (count > 0) pool_->GiveBack(head_->next, tail_->prev, static_cast<size_t>(count));
    head_->next = tail_;
    tail_->prev = head_;
    current_ = head_;
    currentIndex_ = 0;
    count = 0;
    ++edits_;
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

  // Puts the elements in the order of keys made once for each element.
  // `makeKey(element)` makes a key, whose int32_t `index` the list then sets
  // to the element's place in the walk; `less(a, b, at)` orders two keys and
  // may look at their elements through `at(key.index)`. The elements are then
  // moved among the nodes along the cycles of the order, so that the nodes and
  // a walk's memory order stay as they were. Extra memory: about one key, one
  // pointer and one index per element.
  template <typename Key, typename MakeKey, typename Less>
  void SortByKeys(MakeKey makeKey, Less less) {
    // A list already in order (after a change that kept it so) costs one pass
    // and no memory; so does one in reverse order, as entries put one by one
    // at the front (a file read, a paste, an undo) come.
    int direction = KeyDirection<Key>(makeKey, less);
    if (direction > 0) return;
    if (direction < 0) {
      Reverse();
      return;
    }
    const size_t n = static_cast<size_t>(count);
    std::vector<Node*> nodes;
    nodes.reserve(n);
    for (Node* node = head_->next; node != tail_; node = node->next) nodes.push_back(node);
    auto at = [&nodes](int32_t index) -> const T& { return nodes[static_cast<size_t>(index)]->element; };
    std::vector<int32_t> source;  // source[k]: where the element for position k + 1 is now
    {
      std::vector<Key> keys;
      keys.reserve(n);
      for (size_t i = 0; i < n; ++i) {
        keys.push_back(makeKey(nodes[i]->element));
        keys.back().index = static_cast<int32_t>(i);
      }
      std::sort(keys.begin(), keys.end(), [&less, &at](const Key& a, const Key& b) { return less(a, b, at); });
      source.reserve(n);
      for (const Key& key : keys) source.push_back(key.index);
    }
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
  // Counts every change to the elements held (not to their order), so that
  // what is derived from them can tell whether it is still up to date.
  uint64_t Edits() const { return edits_; }
  // Links followed by Seek since construction; lets tests see the walk cost.
  int64_t StepsWalked() const { return steps_; }

 private:
  struct Node {
    Node* prev = nullptr;
    T element{};
    Node* next = nullptr;
  };

  // 1 when no element's key orders it before the one ahead of it, -1 when
  // none orders it after, 0 otherwise (found as soon as both fail). Keys are
  // made one pair at a time, index 0 the one ahead, index 1 the next.
  template <typename Key, typename MakeKey, typename Less>
  int KeyDirection(MakeKey& makeKey, Less& less) const {
    const T* pair[2] = {nullptr, nullptr};
    auto at = [&pair](int32_t index) -> const T& { return *pair[index]; };
    bool ascending = true, descending = true;
    Key ahead{};
    for (Node* node = head_->next; node != tail_ && (ascending || descending); node = node->next) {
      Key key = makeKey(node->element);
      key.index = 1;
      pair[1] = &node->element;
      if (pair[0] != nullptr) {
        ascending = ascending && !less(key, ahead, at);
        descending = descending && !less(ahead, key, at);
      }
      ahead = key;
      ahead.index = 0;
      pair[0] = pair[1];
    }
    return ascending ? 1 : (descending ? -1 : 0);
  }

  // Elements swapped from both ends inwards; the nodes stay where they are.
  void Reverse() {
    Node* front = head_->next;
    Node* back = tail_->prev;
    for (int32_t i = 0; i < count / 2; ++i, front = front->next, back = back->prev)
      std::swap(front->element, back->element);
  }

  void Forward(int32_t steps) const {
    steps_ += steps;
    for (; steps > 0; --steps) current_ = current_->next;
  }
  void Back(int32_t steps) const {
    steps_ += steps;
    for (; steps > 0; --steps) current_ = current_->prev;
  }

  mutable Node* current_;
  Node ends_[2];
  Node* head_;
  Node* tail_;
  Node scratch_;
  std::shared_ptr<NodePool> pool_;

 public:
  int32_t count = 0;  // callers read it directly

 private:
  mutable int32_t currentIndex_ = 0;
  mutable int64_t steps_ = 0;
  uint64_t edits_ = 0;
};

template <typename T>
class DLL<T>::NodePool {
 public:
  NodePool() = default;
  ~NodePool() { Release(); }
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  Node* New(Node* prev, const T& element, Node* next) {
    if (free_ != nullptr) {
      Node* node = free_;
      free_ = node->next;
      node->prev = prev;
      node->element = element;
      node->next = next;
      ++live_;
      return node;
    }
    if (blocks_.empty() || blockUsed_ == blocks_.back().size) {
      size_t size = blocks_.empty() ? kFirstBlockNodes : std::min(blocks_.back().size * 2, kLargestBlockNodes);
      Node* nodes = static_cast<Node*>(::operator new(size * sizeof(Node)));
      try {
        blocks_.push_back({nodes, size});
      } catch (...) {
        ::operator delete(nodes);
        throw;
      }
      blockUsed_ = 0;
    }
    ++live_;
    return new (&blocks_.back().nodes[blockUsed_++]) Node{prev, element, next};
  }

  // Takes back `n` nodes linked by `next` from `first` to `last`.
  void GiveBack(Node* first, Node* last, size_t n) {
    live_ -= n;
    if (live_ == 0) {
      Release();
      return;
    }
    if constexpr (!std::is_trivially_copyable_v<T>) {
      for (Node* node = first;; node = node->next) {
        node->element = T{};  // let go of what it holds
        if (node == last) break;
      }
    }
    last->next = free_;
    free_ = first;
  }

 private:
  // Blocks grow from a few nodes to about 256 KB, so that a short list costs
  // little and a long one wastes at most the end of its last block.
  static constexpr size_t kFirstBlockNodes = 8;
  static constexpr size_t kLargestBlockNodes = (size_t{256} << 10) / sizeof(Node) + 1;

  struct Block {
    Node* nodes;
    size_t size;
  };

  void Release() {
    for (size_t b = 0; b < blocks_.size(); ++b) {
      size_t used = b + 1 == blocks_.size() ? blockUsed_ : blocks_[b].size;
      if constexpr (!std::is_trivially_destructible_v<Node>)
        for (size_t i = 0; i < used; ++i) blocks_[b].nodes[i].~Node();
      ::operator delete(blocks_[b].nodes);
    }
    blocks_.clear();
    blocks_.shrink_to_fit();
    blockUsed_ = 0;
    free_ = nullptr;
  }

  std::vector<Block> blocks_;
  size_t blockUsed_ = 0;  // nodes handed out from the last block
  Node* free_ = nullptr;
  size_t live_ = 0;  // nodes in lists
};
