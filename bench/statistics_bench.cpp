// What saving the statistics files costs a run: for each configuration, whole
// runs through _RunCalcProgram (in this process, at a fixed seed, on every
// core) with the files and without them, taken in turn, and the ratio of
// their median times against its target. Each run with files writes them
// afresh into a folder of its own, as a run of the program does.
//   statistics_bench [runs per configuration, 5 unless given]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/method_runs.h"
#include "method/parameter_block.h"
#include "platform/process_resources.h"
#include "platform/tests/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTarget = 2.5;

// Hotelling's T2 of three uncorrelated normal variables, N = 10.
RunParameters Block(std::int32_t m, std::int32_t k, bool files) {
  RunParameters block;
  block.TestKind = kTestKindT2;
  block.GeneratorKind = kGeneratorNormal;
  block.GenParam2 = 1;
  block.Dimension = 3;
  block.Mean.assign(3, 0.0);
  block.Covariance = {1, 0, 0, 1, 0, 1};
  block.N = 10;
  block.M = m;
  block.K = k;
  block.SaveValues = files ? 1 : 0;
  if (files) block.StatisticsPath = "stat.txt";
  return block;
}

// One run in a new folder of its own; its time in milliseconds, the
// folder's making and removal left out.
double TimedRun(const bench::MethodLibrary& library, const RunParameters& block) {
  const TemporaryFolder folder;
  std::ofstream(folder.Path() / "Parameters.dat", std::ios::binary) << EncodeRunParameters(block);
  const fs::path previous = fs::current_path();
  fs::current_path(folder.Path());
  const auto start = std::chrono::steady_clock::now();
  library.Run();
  const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
  fs::current_path(previous);
  return time.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const bench::MethodLibrary library;
  const std::string load_before = bench::LoadAverage();
  struct Configuration {
    std::int32_t k;
    std::int32_t m;
  };
  std::printf("T2, normal, p = 3, N = 10; median of %d runs in ms; %d cores; files in %s\n", runs,
              platform::UsableProcessorCount(), fs::temp_directory_path().c_str());
  std::printf("%6s %6s | %10s %10s | %7s %7s\n", "K", "M", "no files", "files", "ratio", "target");
  for (const Configuration c : {Configuration{2000, 1000}, Configuration{8000, 250}}) {
    std::vector<double> without;
    std::vector<double> with;
    for (int run = 0; run < runs; ++run) {
      without.push_back(TimedRun(library, Block(c.m, c.k, false)));
      with.push_back(TimedRun(library, Block(c.m, c.k, true)));
    }
    const double ratio = Median(with) / Median(without);
    std::printf("%6d %6d | %10.1f %10.1f | %7.2f %7.2f %s\n", c.k, c.m, Median(without), Median(with), ratio,
                kTarget, ratio > kTarget ? "above target" : "");
  }
  std::printf("load average before: %s; after: %s\n", load_before.c_str(), bench::LoadAverage().c_str());
  return 0;
}
