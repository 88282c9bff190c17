/*
 * Turns a parameter file into a ready run and supplies the per-sample and per-repetition steps
 * that the repetition pool calls. ReadParameters decodes and checks the block, refuses a run the
 * memory cannot hold, and fills the RunState: the mean vector, the full covariance matrix from its
 * triangle, and the sums and the alternative only when the block asks for them. PrepareRun must
 * come after it, since it builds the statistic, its reference law and the generators from those
 * fields. Each sample's estimates travel as a flat array of EstimatesSize doubles, written by
 * TakeEstimates and added into the sums by AddEstimates. FitValues sorts a repetition's values and
 * computes its criteria, which AddCriteria sums across repetitions.
 */
#include "method/run_driver.h"

#include <algorithm>
#include <optional>

#include "generators/univariate.h"
#include "generators/value_biexp.h"
#include "method/correlation_statistics.h"
#include "method/mean_statistics.h"
#include "method/parameter_block.h"
#include "method/parameter_check.h"
#include "method/run_memory.h"
#include "method/sample_moments.h"
#include "platform/exceptions.h"
#include "platform/process_resources.h"
#include "platform/quoted.h"
#include "platform/whole_file.h"

namespace {

// The quantile tables are not read with equal-count grouping, but the folder
// is passed all the same.
constexpr const char* kTablesFolder = "./Tables/";
constexpr int kEqualCountGrouping = 1;
constexpr int kIntervals = 5;

// The reader is bounded by kMaxBlockBytes, so a file longer than any block fails at opening and is
// reported like a missing one.
RunParameters ReadBlock(const std::string& file_name) {
  const std::string open_error = "Cannot open file " + file_name;
  std::optional<platform::SequentialReader> file;
  try {
    file.emplace(file_name, open_error, kMaxBlockBytes);
  } catch (const Exception&) {
    // A file that is there but cannot be read (a folder, a pipe or a device
    // of that name, one longer than any block) is as unusable as a missing
    // one, and the method says so in its own words.
    throw EFOpenError(open_error);
  }
  // A run that the block's dimension and counts could not hold is refused
  // before the gigabytes of values they size are read; counts that are no
  // counts are left to the checks of the whole block.
  const auto refuse_what_cannot_fit = [](const RunParameters& head) {
    RefuseWithoutMemory(RunInTurnBytes(head.Dimension, std::max(head.N, 1), std::max(head.M, 1)),
                        platform::AvailableMemory());
  };
  try {
    return DecodeRunParameters(*file, refuse_what_cannot_fit);
  } catch (const EReadError& error) {
    // The decoder's message, which names the field, is kept after the file's quoted name.
    throw EReadError("Файл параметров " + platform::Quoted(file_name) + " поврежден: " + error.Message());
  }
}

// Expands a packed triangle into a full p by p symmetric matrix, writing each off-diagonal value
// to both mirrored cells; the triangle must hold at least p(p+1)/2 values.
std::unique_ptr<Matrix> SymmetricMatrix(const std::vector<double>& triangle, int p) {
  auto matrix = std::make_unique<Matrix>(p, p, 0.0);
  for (int a = 0; a < p; ++a) {
    for (int b = a; b < p; ++b) {
      const double value = triangle[TriangleIndex(p, a, b)];
      (*matrix)[a][b] = value;
      (*matrix)[b][a] = value;
    }
  }
  return matrix;
}

std::unique_ptr<Vector> MakeVector(const std::vector<double>& values) {
  auto vector = std::make_unique<Vector>(static_cast<std::int32_t>(values.size()));
  for (std::int32_t i = 0; i < vector->Size(); ++i) (*vector)[i] = values[static_cast<std::size_t>(i)];
  return vector;
}

[[noreturn]] void UnknownTestKind(int test_kind) {
  throw Exception("Вид гипотезы " + std::to_string(test_kind) + " вне пределов от 1 до 7");
}

}  // namespace

// VarI and VarJ are one-based in the block and zero-based here. The individual tests count N - p +
// Q observations: p = 5, N = 100, Q = 2 gives 97. Under an alternative, X2 is built on the
// alternative's mean and covariance instead of the run's.
std::unique_ptr<TCStatistic> MakeStatistic(const RunState& run) {
  const std::int32_t p = run.Dimension();
  const std::int32_t i = run.VarI - 1;
  const std::int32_t j = run.VarJ - 1;
  const std::int32_t partial_n = run.N - p + run.Q;
  switch (run.TestKind) {
    case kTestKindX2:
      if (run.Alternative != 0) return std::make_unique<TCStatX2>(run.AltMean.get(), run.AltCovariance.get());
      return std::make_unique<TCStatX2>(run.Mean.get(), run.Covariance.get());
    case kTestKindT2:
      return std::make_unique<TCStatT2>(run.Mean.get());
    case kTestKindPairT:
      return std::make_unique<TCStatPairT>(i, j, run.N);
    case kTestKindPairZ0:
      return std::make_unique<TCStatPairZ0>(i, j, run.N, run.R0);
    case kTestKindIndividT:
      return std::make_unique<TCStatIndividT>(i, j, partial_n, run.Q);
    case kTestKindIndividZ0:
      return std::make_unique<TCStatIndividZ0>(i, j, partial_n, run.R0, run.Q);
    case kTestKindF:
      return std::make_unique<TCStatF>(i, run.Q);
    default:
      UnknownTestKind(run.TestKind);
  }
}

namespace {

// The law under the hypothesis, matched case by case to MakeStatistic, with 0 where a law takes
// fewer parameters. For example, p = 5, N = 100, Q = 2 gives kind F the Fisher degrees 3 and 96.
std::unique_ptr<DistribFunc> MakeDistribution(const RunState& run) {
  const std::int32_t p = run.Dimension();
  const std::int32_t n = run.N;
  const std::int32_t q = run.Q;
  auto law = [](DistribKind kind, std::int32_t first, std::int32_t second) {
    return std::make_unique<DistribFunc>(
        DistribFunc{kind, static_cast<double>(first), static_cast<double>(second)});
  };
  switch (run.TestKind) {
    case kTestKindX2:
      return law(dfChi2, p, 0);
    case kTestKindT2:
      return law(dfFisher, p, n - p);
    case kTestKindPairT:
      return law(dfStudent, n - 2, 0);
    case kTestKindPairZ0:
      return law(dfNormal, 0, 0);
    case kTestKindIndividT:
      return law(dfStudent, n - p + q - 2, 0);
    case kTestKindIndividZ0:
      return law(dfNormal, 0, 0);
    case kTestKindF:
      return law(dfFisher, p - q, n - p + q - 1);
    default:
      UnknownTestKind(run.TestKind);
  }
}

// Only the exponential power law takes the third parameter, widened to double.
std::unique_ptr<TCValueUni> MakeGenerator(const RunState& run) {
  switch (run.GeneratorKind) {
    case kGeneratorNormal:
      return std::make_unique<TCValueNorm>(run.GenParam1, run.GenParam2);
    case kGeneratorLogistic:
      return std::make_unique<TCValueLog>(run.GenParam1, run.GenParam2);
    case kGeneratorLaplace:
      return std::make_unique<TCValueLaplas>(run.GenParam1, run.GenParam2);
    case kGeneratorCauchy:
      return std::make_unique<TCValueKoshi>(run.GenParam1, run.GenParam2);
    case kGeneratorExpPower:
      return std::make_unique<TCValueBiExp>(run.GenParam1, run.GenParam2, static_cast<double>(run.GenParam3));
    default:
      throw Exception("Код закона распределения " + std::to_string(run.GeneratorKind) +
                      " вне пределов от 1 до 5");
  }
}

}  // namespace

// Every refusal here throws before the first field of the run is set, and only the first problem
// the check finds is reported. The statistics path is kept only when values are to be saved.
void ReadParameters(RunState& run, const std::string& file_name) {
  const RunParameters block = ReadBlock(file_name);
  const std::vector<ParameterProblem> problems = CheckRunParameters(block);
  if (!problems.empty()) throw Exception(problems.front().Message);
  // Before the run makes anything of the block's sizes: a run that cannot
  // be held fails at once, and not once the system has run short.
  RefuseWithoutMemory(RunInTurnBytes(block.Dimension, block.N, block.M), platform::AvailableMemory());

  const int p = block.Dimension;
  run.TestKind = block.TestKind;
  run.VarI = block.VarI;
  run.VarJ = block.VarJ;
  run.R0 = block.R0;
  run.Q = block.Q;
  run.GeneratorKind = block.GeneratorKind;
  run.GenParam1 = block.GenParam1;
  run.GenParam2 = block.GenParam2;
  run.GenParam3 = block.GenParam3;
  run.Mean = MakeVector(block.Mean);
  run.Covariance = SymmetricMatrix(block.Covariance, p);
  run.N = block.N;
  run.M = block.M;
  run.K = block.K;
  run.SaveValues = block.SaveValues;
  if (block.SaveValues != 0) run.StatisticsPath = block.StatisticsPath;
  run.EstimateMean = block.EstimateMean;
  run.EstimateCovariance = block.EstimateCovariance;
  run.Reserved = block.Reserved;
  run.Alternative = block.Alternative;
  // Sums exist only for the estimates asked for; AddEstimates dereferences them under the same
  // flags.
  if (block.EstimateMean != 0) run.MeanSum = std::make_unique<Vector>(p);
  if (block.EstimateCovariance != 0) run.CovarianceSum = std::make_unique<Matrix>(p, p, 0.0);
  if (block.Alternative != 0) {
    run.AltMean = MakeVector(block.AltMean);
    run.AltCovariance = SymmetricMatrix(block.AltCovariance, p);
  }
}

// The multivariate generator is built on the univariate one and on the run's mean and covariance,
// so both must exist before the last line.
void PrepareRun(RunState& run) {
  run.Statistic = MakeStatistic(run);
  run.Distribution = MakeDistribution(run);
  run.Generator = MakeGenerator(run);
  run.Multi = std::make_unique<TCValueMulti>(run.Mean.get(), run.Covariance.get(), run.Generator.get());
}

// The sample holds its observations of p values one after another, so 300 values with p = 3 are
// read as 100 observations.
double SampleStatistic(TCStatistic& statistic, SampleMoments& moments, const std::vector<double>& sample,
                       std::int32_t p) {
  moments.Take(sample.data(), p, static_cast<std::int32_t>(sample.size() / static_cast<std::size_t>(p)));
  return statistic.FromMoments(moments);
}

// For p = 4 with both estimates, a sample carries 4 + 10 = 14 doubles; with neither, it carries
// none.
std::int32_t EstimatesSize(const RunState& run) {
  const std::int32_t p = run.Dimension();
  return (run.EstimateMean != 0 ? p : 0) + (run.EstimateCovariance != 0 ? p * (p + 1) / 2 : 0);
}

// Writes the layout that AddEstimates reads: the mean, then row i of the row-major covariance up
// to its diagonal (i + 1 values). `estimates` must have room for EstimatesSize values.
void TakeEstimates(const RunState& run, SampleMoments& moments, double* estimates) {
  const std::int32_t p = run.Dimension();
  if (run.EstimateMean != 0) estimates = std::copy_n(moments.Mean(), p, estimates);
  if (run.EstimateCovariance == 0) return;
  const double* covariance = moments.Covariance();
  for (std::int32_t i = 0; i < p; ++i)
    estimates = std::copy_n(covariance + static_cast<std::ptrdiff_t>(i) * p, i + 1, estimates);
}

void AddEstimates(RunState& run, const double* estimates) {
  const std::int32_t p = run.Dimension();
  if (run.EstimateMean != 0) {
    Vector& sum = *run.MeanSum;
    for (std::int32_t i = 0; i < p; ++i) sum[i] = sum[i] + estimates[i];
    estimates += p;
  }
  if (run.EstimateCovariance != 0) {
    // Element (i, j) of a sample's covariance has the bits of (j, i); the
    // lower triangle holds both.
    Matrix& sum = *run.CovarianceSum;
    // Row i of the packed lower triangle begins at i(i+1)/2: for p = 3, the entries (2,0), (2,1)
    // and (2,2) sit at 3, 4 and 5.
    auto lower = [estimates](std::int32_t i, std::int32_t j) { return estimates[i * (i + 1) / 2 + j]; };
    for (std::int32_t i = 0; i < p; ++i) {
      for (std::int32_t j = 0; j < p; ++j) sum[i][j] = (i >= j ? lower(i, j) : lower(j, i)) + sum[i][j];
    }
  }
}

// Sorts the values in place, so the caller's repetition comes back ordered. Both criteria read the
// sorted values against the run's reference law.
CritVA FitValues(const RunState& run, std::vector<double>& values) {
  sort_up(run.M, values.data());
  CritVA criteria{};
  KolmSmOm(values.data(), run.M, run.Distribution.get(), criteria);
  ChiRTrueStats(values.data(), run.M, run.Distribution.get(), kEqualCountGrouping, kIntervals, criteria,
                kTablesFolder);
  return criteria;
}

// The first repetition's criteria replace whatever the run held, and later ones are added field by
// field. Calls must come in repetition order, starting at k = 0, for the sums to match a run in
// turn.
void AddCriteria(RunState& run, std::int32_t k, const CritVA& criteria) {
  if (k == 0) {
    run.Criteria = criteria;
    return;
  }
  for (const auto field : kCriteriaFields) run.Criteria.*field = run.Criteria.*field + criteria.*field;
}

// Releases every object that ReadParameters and PrepareRun made; resetting an empty pointer does
// nothing, so a partly set up run may be freed too.
void FreeRunObjects(RunState& run) {
  run.Generator.reset();
  run.Multi.reset();
  run.Mean.reset();
  run.Covariance.reset();
  run.Statistic.reset();
  run.Distribution.reset();
  run.MeanSum.reset();
  run.CovarianceSum.reset();
  run.AltMean.reset();
  run.AltCovariance.reset();
}

// One step per twentieth of the samples: 1,000,000 samples give steps of 50,000, and fewer than 20
// give steps of one.
std::int64_t ProgressStep(std::int64_t total) {
  const std::int64_t step = total / 20;
  return step > 0 ? step : 1;
}
