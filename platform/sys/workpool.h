#pragma once
// A fixed set of worker threads that run the parts of one loop side by side,
// and the thread count of a computation from a text (an environment value).

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::sys {

// The largest thread count that thread_count accepts.
inline constexpr int32_t kMaxThreads = 256;

// The thread count that TEXT asks for: none (not set) or empty gives CORES
// (at least 1); a whole number 1..kMaxThreads, blanks around it allowed,
// gives itself. Anything else (0, negative, not a number, too large) is
// refused: false, with COUNT 1.
bool thread_count(const std::optional<std::string_view>& text, int32_t cores, int32_t& count);

// The processor cores of the machine (at least 1).
int32_t machine_cores();

class WorkPool {
 public:
  // THREADS threads in all: the calling thread and THREADS - 1 workers.
  explicit WorkPool(int32_t threads);
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  int32_t threads() const { return static_cast<int32_t>(workers_.size()) + 1; }

  // Calls PART(begin, end) for consecutive ranges that cover 0..N-1 once,
  // at most PARTS of them, on the workers and the calling thread; returns
  // when all are done. An exception from a part is thrown here, after the
  // other parts have ended. One loop at a time, from one thread.
  void parallel_for(int64_t n, int64_t parts, const std::function<void(int64_t begin, int64_t end)>& part);

 private:
  void work();
  void run_parts();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(int64_t, int64_t)>* part_ = nullptr;
  int64_t n_ = 0, parts_ = 0, next_ = 0, finished_ = 0;
  uint64_t generation_ = 0;
  int32_t busy_ = 0;  // workers inside the current loop
  bool stop_ = false;
  std::exception_ptr error_;
};

}  // namespace platform::sys
