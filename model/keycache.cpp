/*
 * Keeps up to 256 derived keys in one queue shared by the whole process, so that a repeated
 * password, salt and work factor is answered with a copy. Each use of the queue holds the mutex,
 * while the derivation itself runs outside it.
 */
#include "model/keycache.h"

#include <cstring>
#include <deque>
#include <mutex>

namespace {

// Enough for every backup of several accounts; the oldest go first.
constexpr size_t kMostKeys = 256;

struct Known {
  std::string password;
  std::string salt;
  uint32_t iterations = 0;
  unsigned char key[kKeyBytes] = {};

  ~Known() {
    if (!password.empty()) WipeBytes(&password[0], password.size());
    WipeBytes(key, sizeof key);
  }
};

// Backups are read on every core at once.
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::deque<Known>& Keys() {
  static std::deque<Known> keys;
  return keys;
}

}  // namespace

void ForgetDerivedKeys() {
  std::lock_guard<std::mutex> hold(Guard());
  Keys().clear();
}

bool DeriveKeyOnce(const std::string& password, const std::string& salt, uint32_t iterations,
                   unsigned char key[kKeyBytes]) {
  {
    std::lock_guard<std::mutex> hold(Guard());
    for (const Known& known : Keys()) {
      if (known.iterations == iterations && known.salt == salt && known.password == password) {
        std::memcpy(key, known.key, kKeyBytes);
        return true;
      }
    }
  }
  // The lock is free during the slow step, so threads deriving different keys don't wait for one
  // another. Two that miss the same key at once both derive it and add equal entries.
  if (!DeriveKey(password, salt, iterations, key)) return false;
  std::lock_guard<std::mutex> hold(Guard());
  if (Keys().size() == kMostKeys) Keys().pop_front();
  Keys().emplace_back();
  Known& known = Keys().back();
  known.password = password;
  known.salt = salt;
  known.iterations = iterations;
  std::memcpy(known.key, key, kKeyBytes);
  return true;
}
