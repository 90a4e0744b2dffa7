// UUID reading, writing and the random version-4 form.
#include "tandel_base/uuid.hpp"

#include <openssl/rand.h>
#include <pthread.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <random>

namespace tandel_base {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Uuid> from_hex32(std::string_view hex) {
  if (hex.size() != 32) return std::nullopt;
  Uuid u;
  for (std::size_t i = 0; i < 16; ++i) {
    const int hi = hex_value(hex[2 * i]), lo = hex_value(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    u.bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return u;
}

// Random bytes for ids, drawn from the generator 32 ids at a time: one
// generator call costs about as much as the id's whole use. A forked child
// never hands out its parent's bytes: a fork makes every thread's pool stale.
std::atomic<std::uint64_t> uuid_forks{0};

struct UuidPool {
  std::array<std::uint8_t, 16 * 32> bytes{};
  std::size_t used = bytes.size();
  std::uint64_t forks = 0;

  bool take(std::array<std::uint8_t, 16>& out) {
    static std::once_flag watch;
    std::call_once(watch, [] { ::pthread_atfork(nullptr, nullptr, [] { uuid_forks.fetch_add(1); }); });
    const std::uint64_t now = uuid_forks.load(std::memory_order_relaxed);
    if (used == bytes.size() || forks != now) {
      if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        used = bytes.size();
        return false;
      }
      used = 0;
      forks = now;
    }
    std::memcpy(out.data(), bytes.data() + used, out.size());
    // Handed-out bytes are not kept.
    std::memset(bytes.data() + used, 0, out.size());
    used += out.size();
    return true;
  }
};

}  // namespace

Uuid Uuid::v4() {
  Uuid u;
  thread_local UuidPool pool;
  if (!pool.take(u.bytes)) {
    // The system's generator failed: still never hand out a nil or repeated id.
    std::random_device rd;
    for (auto& b : u.bytes) b = static_cast<std::uint8_t>(rd());
  }
  u.bytes[6] = static_cast<std::uint8_t>((u.bytes[6] & 0x0F) | 0x40);
  u.bytes[8] = static_cast<std::uint8_t>((u.bytes[8] & 0x3F) | 0x80);
  return u;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
  if (text.size() == 45 && text.substr(0, 9) == "urn:uuid:") text.remove_prefix(9);
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() == 32) return from_hex32(text);
  if (text.size() != 36) return std::nullopt;
  std::string hex;
  for (std::size_t i = 0; i < 36; ++i) {
    const bool dash_here = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash_here != (text[i] == '-')) return std::nullopt;
    if (!dash_here) hex.push_back(text[i]);
  }
  return from_hex32(hex);
}

bool Uuid::is_nil() const {
  for (auto b : bytes)
    if (b != 0) return false;
  return true;
}

std::string Uuid::simple() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (auto b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

std::string Uuid::to_string() const {
  const std::string s = simple();
  return s.substr(0, 8) + "-" + s.substr(8, 4) + "-" + s.substr(12, 4) + "-" + s.substr(16, 4) + "-" + s.substr(20);
}

}  // namespace tandel_base
