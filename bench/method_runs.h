// What the benchmarks of whole method runs share: the method library of the
// staged program folder, loaded once for the runs they time as the program
// loads it, and the machine's load, printed beside their times.
#pragma once

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/system_time.h"

namespace bench {

constexpr int kMillisecond = 0;  // the seed of every run

class MethodLibrary {
 public:
  MethodLibrary() {
    const std::string path = std::string(WB_STAGE_DIR) + "/Libraries/libBrennic.so";
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) throw std::runtime_error(dlerror());
    entry_ = reinterpret_cast<int (*)()>(dlsym(handle_, "_RunCalcProgram"));
    if (entry_ == nullptr) throw std::runtime_error("no _RunCalcProgram");
  }
  ~MethodLibrary() { dlclose(handle_); }
  MethodLibrary(const MethodLibrary&) = delete;
  MethodLibrary& operator=(const MethodLibrary&) = delete;

  // One whole run in the current directory at the fixed seed.
  void Run() const {
    platform::FixUtcMillisecond(kMillisecond);
    const int result = entry_();
    platform::FixUtcMillisecond(-1);
    if (result != 1) throw std::runtime_error("the run failed");
  }

 private:
  void* handle_;
  int (*entry_)();
};

inline std::string LoadAverage() {
  double load[3] = {};
  if (getloadavg(load, 3) != 3) return "unknown";
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f", load[0], load[1], load[2]);
  return text;
}

}  // namespace bench
