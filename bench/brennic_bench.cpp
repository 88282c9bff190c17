// Whole Monte Carlo runs of the method library against a reference, in one
// process: for each configuration (of those --benchmark_filter selects) the
// run through _RunCalcProgram (in this process, at a fixed seed, on every
// core) and the reference loop doing the same whole job on one thread. It
// first checks that the reference reproduces the run's statistics files,
// then prints the median time of each, the ratio run / reference against its
// target, the largest pause of the progress gauge, and the load average.
// With --run-once=NAME it only runs configuration NAME once (for a peak-memory
// figure of the process).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/method_runs.h"
#include "bench/reference_run.h"
#include "method/parameter_block.h"
#include "platform/process_resources.h"
#include "platform/tests/temporary_folder.h"
#include "platform/window_messages.h"

namespace {

namespace fs = std::filesystem;

// Unit variances and one correlation for every pair of the p variables.
std::vector<double> EquicorrelatedTriangle(int p, double correlation) {
  std::vector<double> triangle;
  for (int a = 0; a < p; ++a) {
    for (int b = a; b < p; ++b) triangle.push_back(a == b ? 1.0 : correlation);
  }
  return triangle;
}

RunParameters Block(int test_kind, int generator_kind, int p, std::int32_t n, std::int32_t m, std::int32_t k,
                    double correlation) {
  RunParameters block;
  block.TestKind = static_cast<std::int8_t>(test_kind);
  block.GeneratorKind = static_cast<std::int8_t>(generator_kind);
  block.GenParam1 = 0;
  block.GenParam2 = 1;
  block.GenParam3 = 0.5f;
  block.Dimension = static_cast<std::int16_t>(p);
  block.Mean.assign(static_cast<std::size_t>(p), 0.0);
  block.Covariance = EquicorrelatedTriangle(p, correlation);
  block.N = n;
  block.M = m;
  block.K = k;
  return block;
}

struct Configuration {
  std::string name;
  std::string description;
  RunParameters block;
  double target;  // the largest ratio run / reference aimed at; NaN for none
  bool heavy;     // timed once per repetition, and the reference once in all
};

constexpr double kNoTarget = std::numeric_limits<double>::quiet_NaN();

// Sampling on one core ran (d) at 0.90 of the reference on a quiet machine
// (42.9 s against 47.9 s); the aim is five times faster than that.
constexpr double kTargetD = 0.90 / 5;

std::vector<Configuration> Configurations() {
  RunParameters partial = Block(kTestKindIndividT, kGeneratorNormal, 4, 30, 2000, 10, 0.0);
  partial.VarI = 1;
  partial.VarJ = 2;
  partial.Q = 2;
  RunParameters study = Block(kTestKindT2, kGeneratorNormal, 20, 1000, 10000, 10, 0.0);
  study.EstimateMean = 1;
  study.EstimateCovariance = 1;
  return {
      {"a", "T2, normal, p = 5, N = 50, M = 1000, K = 10, correlations 0.5",
       Block(kTestKindT2, kGeneratorNormal, 5, 50, 1000, 10, 0.5), 0.5, false},
      {"b", "partial t, normal, p = 4, q = 2, N = 30, M = 2000, K = 10, identity", partial, 0.5, false},
      {"c", "T2, exponential power 0.5, p = 3, N = 20, M = 500, K = 4, correlations 0.5",
       Block(kTestKindT2, kGeneratorExpPower, 3, 20, 500, 4, 0.5), kNoTarget, false},
      {"d", "T2, normal, p = 20, N = 1000, M = 10000, K = 10, identity, both estimates", study, kTargetD,
       true},
      {"e", "T2, normal, p = 10, N = 200, M = 2000, K = 8, correlations 0.3",
       Block(kTestKindT2, kGeneratorNormal, 10, 200, 2000, 8, 0.3), 0.5, false},
      {"f", "T2, normal, p = 3, N = 10, M = 100000, K = 10, identity (fitting slower than drawing)",
       Block(kTestKindT2, kGeneratorNormal, 3, 10, 100000, 10, 0.0), kNoTarget, true},
  };
}

// Runs only measured for their peak memory (--run-once), too long to time:
// repetitions of many values, and samples of 256 MiB and 1 GiB.
std::vector<Configuration> MemoryConfigurations() {
  return {{"m", "T2, normal, p = 3, N = 10, M = 20000000, K = 8, identity",
           Block(kTestKindT2, kGeneratorNormal, 3, 10, 20000000, 8, 0.0), kNoTarget, true},
          {"n", "X2, normal, p = 2, N = 2^24, M = 5, K = 1, identity",
           Block(kTestKindX2, kGeneratorNormal, 2, 1 << 24, 5, 1, 0.0), kNoTarget, true},
          {"n26", "X2, normal, p = 2, N = 2^26, M = 5, K = 1, identity",
           Block(kTestKindX2, kGeneratorNormal, 2, 1 << 26, 5, 1, 0.0), kNoTarget, true}};
}

// The progress messages of the runs as the shell's main window gets them:
// for each run, the largest pause between two of them, from the begin message
// to the end message, as a share of the run.
class GaugeWatch {
 public:
  GaugeWatch()
      : window_(platform::RegisterWindow("TWMain", [this](std::uint32_t, std::uintptr_t, std::intptr_t) {
          const std::lock_guard lock(mutex_);
          times_.push_back(std::chrono::steady_clock::now());
          return std::intptr_t{0};
        })) {}
  ~GaugeWatch() { platform::UnregisterWindow(window_); }
  GaugeWatch(const GaugeWatch&) = delete;
  GaugeWatch& operator=(const GaugeWatch&) = delete;

  void Start() {
    const std::lock_guard lock(mutex_);
    times_.clear();
  }

  double LargestPauseShare() {
    const std::lock_guard lock(mutex_);
    if (times_.size() < 2) return std::numeric_limits<double>::quiet_NaN();
    std::chrono::duration<double> largest{0};
    for (std::size_t i = 1; i < times_.size(); ++i)
      largest = std::max<std::chrono::duration<double>>(largest, times_[i] - times_[i - 1]);
    return largest / (times_.back() - times_.front());
  }

 private:
  std::mutex mutex_;
  std::vector<std::chrono::steady_clock::time_point> times_;
  platform::WindowHandle window_;
};

// A configuration's own run folder with its "Parameters.dat".
class Folder {
 public:
  explicit Folder(const RunParameters& block) { Write(block); }

  void Write(const RunParameters& block) const {
    std::ofstream(Path() / "Parameters.dat", std::ios::binary) << EncodeRunParameters(block);
  }
  std::string Read(const std::string& name) const {
    std::ostringstream text;
    text << std::ifstream(Path() / name, std::ios::binary).rdbuf();
    return text.str();
  }
  const fs::path& Path() const { return folder_.Path(); }

 private:
  TemporaryFolder folder_;
};

// The statistics file a repetition's values make: the values sorted, six
// significant digits in a field of ten.
std::string StatisticsText(const std::string& name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::string text = name + "\n0 " + std::to_string(values.size()) + "\n";
  for (const double value : values) {
    char line[64];
    std::snprintf(line, sizeof line, "%10.6g\n", value);
    text += line;
  }
  return text;
}

// The reference must compute the run's values: the run writes its statistics
// files once, and the reference's sorted values must make the same files.
void CheckReference(const bench::MethodLibrary& library, const Configuration& configuration) {
  RunParameters block = configuration.block;
  block.SaveValues = 1;
  block.StatisticsPath = "stat.txt";
  const Folder folder(block);
  const fs::path previous = fs::current_path();
  fs::current_path(folder.Path());
  library.Run();
  fs::current_path(previous);

  const std::string name = block.TestKind == kTestKindT2 ? "stT2" : "stIndivid_t";
  std::vector<double> values(static_cast<std::size_t>(block.K) * static_cast<std::size_t>(block.M));
  bench::ReferenceRun(block).Run(bench::kMillisecond, values.data());
  for (std::int32_t k = 0; k < block.K; ++k) {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(k) * block.M;
    if (folder.Read("stat" + std::to_string(k + 1) + ".txt") !=
        StatisticsText(name, std::vector<double>(first, first + block.M))) {
      throw std::runtime_error("(" + configuration.name + ") the reference does not give the run's values");
    }
  }
}

double MedianOf(std::vector<double> values) {
  if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median time of each benchmark over its repetitions, in milliseconds.
class MedianTimes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration && !run.error_occurred)
        times_[run.run_name.function_name].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Median(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? std::numeric_limits<double>::quiet_NaN() : MedianOf(found->second);
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

// Per configuration, the largest pause of the gauge in each timed run.
using PauseShares = std::map<std::string, std::vector<double>>;

void PrintTable(const std::vector<Configuration>& configurations, const MedianTimes& times,
                const PauseShares& pauses, const std::string& load_before) {
  std::printf("\nmedian times in ms, run / reference, ns per observation; %d cores\n",
              platform::UsableProcessorCount());
  std::printf("%-4s %10s %10s | %8s %7s | %8s %8s | %6s\n", "", "run", "reference", "run/ref", "target",
              "run", "ref", "pause");
  std::string descriptions;
  for (const Configuration& c : configurations) {
    const double run = times.Median(c.name + "/run");
    const double reference = times.Median(c.name + "/reference");
    if (std::isnan(run) && std::isnan(reference)) continue;
    descriptions += "(" + c.name + ") " + c.description + "\n";
    const double observations = static_cast<double>(c.block.N) * c.block.M * c.block.K;
    const double ratio = run / reference;
    const auto shares = pauses.find(c.name);
    const double pause =
        shares == pauses.end() ? std::numeric_limits<double>::quiet_NaN() : MedianOf(shares->second);
    std::printf("(%s) %10.1f %10.1f | %8.3f %7.3f | %8.1f %8.1f | %6.3f %s\n", c.name.c_str(), run, reference,
                ratio, c.target, run * 1e6 / observations, reference * 1e6 / observations, pause,
                ratio > c.target ? "above target" : "");
  }
  std::printf(
      "run: _RunCalcProgram on every core; reference: the whole job on one thread (the same draws with\n"
      "tabulated transformations, statistic, estimates and Quessel's fitting); pause: the largest pause\n"
      "between two progress messages as a share of the run (median over the runs).\n");
  std::printf("%s", descriptions.c_str());
  std::printf("load average before: %s; after: %s\n", load_before.c_str(), bench::LoadAverage().c_str());
}

// Light runs: five repetitions of at least half a second each; heavy ones: one
// run per repetition, three for the run and one for the reference.
void Configure(benchmark::internal::Benchmark* b, bool heavy, int heavy_repetitions) {
  b->Unit(benchmark::kMillisecond)->UseRealTime();
  if (heavy) {
    b->Iterations(1)->Repetitions(heavy_repetitions);
  } else {
    b->MinTime(0.5)->Repetitions(5);
  }
}

// The configuration named after --run-once=, run once through the library in
// a folder of its own, so that the process's peak memory is that of the run.
int RunOnce(const bench::MethodLibrary& library, const std::string& name) {
  std::vector<Configuration> all = Configurations();
  for (Configuration& c : MemoryConfigurations()) all.push_back(std::move(c));
  for (const Configuration& c : all) {
    if (c.name != name) continue;
    const Folder folder(c.block);
    fs::current_path(folder.Path());
    library.Run();
    fs::current_path(fs::temp_directory_path());
    return 0;
  }
  std::fprintf(stderr, "no configuration named %s\n", name.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const bench::MethodLibrary library;
  const std::string run_once = "--run-once=";
  if (argc == 2 && std::string(argv[1]).starts_with(run_once)) {
    return RunOnce(library, std::string(argv[1]).substr(run_once.size()));
  }
  const std::string load_before = bench::LoadAverage();
  const std::vector<Configuration> configurations = Configurations();
  GaugeWatch gauge;
  PauseShares pauses;
  std::vector<std::unique_ptr<Folder>> folders;
  // Only the configurations the benchmark filter selects are checked.
  const std::regex selected(benchmark::GetBenchmarkFilter());
  for (const Configuration& c : configurations) {
    if (!std::regex_search(c.name + "/run", selected) && !std::regex_search(c.name + "/reference", selected))
      continue;
    CheckReference(library, c);
    folders.push_back(std::make_unique<Folder>(c.block));
    Configure(benchmark::RegisterBenchmark((c.name + "/run").c_str(),
                                           [&library, &gauge, &shares = pauses[c.name],
                                            folder = folders.back()->Path()](benchmark::State& state) {
                                             const fs::path previous = fs::current_path();
                                             fs::current_path(folder);
                                             for (auto _ : state) {
                                               gauge.Start();
                                               library.Run();
                                               shares.push_back(gauge.LargestPauseShare());
                                             }
                                             fs::current_path(previous);
                                           }),
              c.heavy, 3);
    auto reference = std::make_shared<bench::ReferenceRun>(c.block);
    auto values = std::make_shared<std::vector<double>>(static_cast<std::size_t>(c.block.K) * c.block.M);
    Configure(benchmark::RegisterBenchmark((c.name + "/reference").c_str(),
                                           [reference, values](benchmark::State& state) {
                                             for (auto _ : state) {
                                               benchmark::DoNotOptimize(
                                                   reference->Run(bench::kMillisecond, values->data()));
                                               benchmark::ClobberMemory();
                                             }
                                           }),
              c.heavy, 1);
  }
  MedianTimes times;
  benchmark::RunSpecifiedBenchmarks(&times);
  PrintTable(configurations, times, pauses, load_before);
  benchmark::Shutdown();
  return 0;
}
