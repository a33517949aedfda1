// Worker threads for the parts of one loop.

#include "platform/sys/workpool.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>

namespace platform::sys {

bool thread_count(const std::optional<std::string_view>& text, int32_t fallback, int32_t& count) {
  const int32_t machine = std::max(fallback, 1);
  if (!text) {
    count = machine;
    return true;
  }
  std::string_view t = *text;
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
  while (!t.empty() && std::isspace(static_cast<unsigned char>(t.back()))) t.remove_suffix(1);
  if (t.empty()) {
    count = machine;
    return true;
  }
  int64_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  count = 1;
  if (ec != std::errc() || end != t.data() + t.size() || v < 1 || v > kMaxThreads) return false;
  count = static_cast<int32_t>(v);
  return true;
}

int32_t machine_cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int32_t>(std::min<unsigned>(n, kMaxThreads));
}

namespace {
// How long an idle worker or the waiting caller looks before it sleeps.
constexpr auto kSpin = std::chrono::microseconds(300);
}  // namespace

WorkPool::WorkPool(int32_t threads) {
  const int32_t n = std::clamp(threads, 1, kMaxThreads);
  workers_.reserve(static_cast<std::size_t>(n - 1));
  try {
    for (int32_t i = 1; i < n; ++i) workers_.emplace_back([this] { work(); });
  } catch (...) {
    // A thread that cannot be started: the ones started end, the error goes on.
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_.store(true);
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    throw;
  }
}

WorkPool::~WorkPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_.store(true);
  }
  wake_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Takes parts of LOOP until none is left.
void WorkPool::run_parts(Loop& loop) {
  for (;;) {
    const int64_t p = loop.next.fetch_add(1);
    if (p >= loop.parts) return;
    const int64_t begin = loop.n * p / loop.parts, end = loop.n * (p + 1) / loop.parts;
    try {
      if (begin < end) (*loop.part)(begin, end);
    } catch (...) {
      std::lock_guard<std::mutex> lock(loop.mutex);
      if (!loop.error) loop.error = std::current_exception();
    }
    if (loop.finished.fetch_add(1) + 1 == loop.parts) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (callerWaiting_) done_.notify_one();
    }
  }
}

void WorkPool::work() {
  uint64_t seen = 0;
  for (;;) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    while (generation_.load() == seen && !stop_.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::yield();
    if (generation_.load() == seen && !stop_.load()) {
      std::unique_lock<std::mutex> lock(mutex_);
      ++sleeping_;
      wake_.wait(lock, [&] { return stop_.load() || generation_.load() != seen; });
      --sleeping_;
    }
    if (stop_.load()) return;
    std::shared_ptr<Loop> loop;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      seen = generation_.load();
      loop = loop_;
    }
    if (loop) run_parts(*loop);
  }
}

void WorkPool::parallel_for(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& part) {
  if (n <= 0) return;
  parts = std::clamp<int64_t>(parts, 1, n);
  if (workers_.empty() || parts == 1) {
    part(0, n);
    return;
  }
  auto loop = std::make_shared<Loop>();
  loop->part = &part;
  loop->n = n;
  loop->parts = parts;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    loop_ = loop;
    generation_.fetch_add(1);
    if (sleeping_ > 0) wake_.notify_all();
  }
  run_parts(*loop);
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (loop->finished.load() < parts && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  if (loop->finished.load() < parts) {
    std::unique_lock<std::mutex> lock(mutex_);
    callerWaiting_ = true;
    done_.wait(lock, [&] { return loop->finished.load() >= parts; });
    callerWaiting_ = false;
  }
  // A worker late for this loop finds no part left in it; the function it
  // names is not called again.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (loop_ == loop) loop_ = nullptr;
  }
  std::exception_ptr error;
  {
    std::lock_guard<std::mutex> lock(loop->mutex);
    error = loop->error;
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace platform::sys
