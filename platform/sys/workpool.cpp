// Worker threads for the parts of one loop.

#include "platform/sys/workpool.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform::sys {

bool thread_count(const std::optional<std::string_view>& text, int32_t cores, int32_t& count) {
  const int32_t machine = std::max(cores, 1);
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

WorkPool::WorkPool(int32_t threads) {
  const int32_t n = std::clamp(threads, 1, kMaxThreads);
  workers_.reserve(static_cast<std::size_t>(n - 1));
  for (int32_t i = 1; i < n; ++i) workers_.emplace_back([this] { work(); });
}

WorkPool::~WorkPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  start_.notify_all();
  for (std::thread& t : workers_) t.join();
}

// Takes parts until none is left; the caller holds no lock.
void WorkPool::run_parts() {
  for (;;) {
    int64_t begin = 0, end = 0;
    const std::function<void(int64_t, int64_t)>* part = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (next_ >= parts_) return;
      const int64_t p = next_++;
      begin = n_ * p / parts_, end = n_ * (p + 1) / parts_;
      part = part_;
    }
    try {
      if (begin < end) (*part)(begin, end);
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!error_) error_ = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex_);
    if (++finished_ == parts_) done_.notify_all();
  }
}

void WorkPool::work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      ++busy_;
    }
    run_parts();
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_all();
  }
}

void WorkPool::parallel_for(int64_t n, int64_t parts, const std::function<void(int64_t, int64_t)>& part) {
  if (n <= 0) return;
  parts = std::clamp<int64_t>(parts, 1, n);
  if (workers_.empty() || parts == 1) {
    part(0, n);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    part_ = &part;
    n_ = n, parts_ = parts, next_ = 0, finished_ = 0;
    error_ = nullptr;
    ++generation_;
  }
  start_.notify_all();
  run_parts();
  std::exception_ptr error;
  {
    // Every part done and every worker out of run_parts before the loop's
    // state is reused.
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [&] { return finished_ == parts_ && busy_ == 0; });
    part_ = nullptr;
    error = error_;
    error_ = nullptr;
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace platform::sys
