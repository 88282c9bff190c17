#include "method/correlation_coefficients.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <utility>

#include "linalg/gauss_jordan.h"

namespace brennic {
namespace {

constexpr double kNoCoefficient = std::numeric_limits<double>::quiet_NaN();
constexpr double kUnit = std::numeric_limits<double>::epsilon();
constexpr double kNothingLeft = std::numeric_limits<double>::infinity();
// How much of r, and of 1 - r², rounding may have moved while the statistic
// is still taken from the covariance: a statistic from it is then off by
// about a percent at most. Ordinary samples reach that only where they sit
// in the far tail with few degrees of freedom (about one in a million at the
// smallest N), and there they have lost as much as the heavy-tailed ones.
constexpr double kTolerableShare = 0.01;

bool Below(std::int32_t index, std::int32_t limit) { return index >= 0 && index < limit; }

// The inverse of the second block S22, (p - q) x (p - q), at the front of
// `work`, followed by the room its inversion needed.
const double* SecondBlockInverse(const double* s, std::int32_t p, std::int32_t q, std::vector<double>& work) {
  const auto rest = static_cast<std::size_t>(p - q);
  work.resize(3 * rest * rest);
  const double* s22 = s + static_cast<std::ptrdiff_t>(q) * p + q;
  linalg::InvertInto(s22, p, p - q, work.data() + rest * rest, work.data());
  return work.data();
}

// The largest variance inflation (S22⁻¹)_cc S_cc of the second block: at least
// 1 in exact arithmetic, and about the factor by which its inversion magnifies
// rounding. Infinite where the computed inverse has a scaled diagonal element
// below 1/2 (the zero matrix of an exactly zero pivot among them): it holds
// nothing.
double Inflation(const double* s, std::int32_t p, std::int32_t q, const double* inverse) {
  const std::int32_t rest = p - q;
  double largest = 1.0;
  for (std::int32_t c = 0; c < rest; ++c) {
    const double inflation = inverse[static_cast<std::ptrdiff_t>(c) * rest + c] *
                             s[static_cast<std::ptrdiff_t>(q + c) * p + q + c];
    if (!(inflation >= 0.5)) return kNothingLeft;
    largest = std::max(largest, inflation);
  }
  return largest;
}

// S_aa / C_aa, how many times the conditional variance C_aa is smaller than
// the variance it was taken from: at least 1 in exact arithmetic, infinite
// where the computed one is not even 1/2.
double Shrinkage(double variance, double conditional) {
  const double shrinkage = variance / conditional;
  return shrinkage >= 0.5 ? shrinkage : kNothingLeft;
}

constexpr SampleCoefficient kNoSampleCoefficient{kNoCoefficient, kNoCoefficient};

// The length of x[0..n-1], each element divided by the largest first, so that
// no square overflows or underflows.
long double ScaledNorm(const long double* x, std::ptrdiff_t n, std::ptrdiff_t step) {
  long double largest = 0.0L;
  for (std::ptrdiff_t s = 0; s < n; ++s) largest = std::max(largest, std::fabs(x[s * step]));
  if (largest == 0.0L || !std::isfinite(largest)) return largest;
  long double sum = 0.0L;
  for (std::ptrdiff_t s = 0; s < n; ++s) {
    const long double scaled = x[s * step] / largest;
    sum += scaled * scaled;
  }
  return largest * std::sqrt(sum);
}

// The upper triangular factor R of the deviations of `variables` from their
// means, in that order (RᵀR is their scatter), k x k row by row at the front of
// `work`. Each variable's deviations are divided by the largest of them first:
// no coefficient changes, and no product leaves the range. Extended precision
// keeps the digits that a far observation's units would round away: its
// share of the mean shifts every other deviation by as much.
const long double* DeviationFactor(SampleMoments& sample, const std::vector<std::int32_t>& variables,
                                   std::vector<long double>& work) {
  const auto n = static_cast<std::ptrdiff_t>(sample.N());
  const auto k = static_cast<std::ptrdiff_t>(variables.size());
  work.assign(static_cast<std::size_t>(k * k + n * k), 0.0L);
  long double* r = work.data();
  long double* a = r + k * k;  // the deviations, one column of n per variable
  const double* mean = sample.Mean();
  for (std::ptrdiff_t c = 0; c < k; ++c) {
    const std::int32_t variable = variables[static_cast<std::size_t>(c)];
    const double* row = sample.Rows() + variable * n;
    long double* column = a + c * n;
    for (std::ptrdiff_t s = 0; s < n; ++s) column[s] = static_cast<long double>(row[s]) - mean[variable];
    long double largest = 0.0L;
    for (std::ptrdiff_t s = 0; s < n; ++s) largest = std::max(largest, std::fabs(column[s]));
    if (largest > 0.0L) {
      for (std::ptrdiff_t s = 0; s < n; ++s) column[s] = column[s] / largest;
    }
  }
  // Column c is reflected onto its first c + 1 rows: x -> beta e, with the
  // reflection I - tau v vᵀ (v[0] = 1) applied to the columns after it.
  for (std::ptrdiff_t c = 0; c < std::min(k, n); ++c) {
    // The observation largest in this column goes first: a far one reflected
    // from below would leave the others only its own rounding.
    std::ptrdiff_t largest = c;
    for (std::ptrdiff_t s = c + 1; s < n; ++s) {
      if (std::fabs(a[c * n + s]) > std::fabs(a[c * n + largest])) largest = s;
    }
    for (std::ptrdiff_t d = c; d < k; ++d) std::swap(a[d * n + c], a[d * n + largest]);
    long double* x = a + c * n + c;
    const std::ptrdiff_t length = n - c;
    const long double norm = ScaledNorm(x, length, 1);
    if (norm != 0.0L) {
      const long double beta = x[0] >= 0.0L ? -norm : norm;
      const long double tau = (beta - x[0]) / beta;
      const long double scale = 1.0L / (x[0] - beta);
      for (std::ptrdiff_t s = 1; s < length; ++s) x[s] = x[s] * scale;
      x[0] = beta;
      for (std::ptrdiff_t d = c + 1; d < k; ++d) {
        long double* y = a + d * n + c;
        long double w = y[0];
        for (std::ptrdiff_t s = 1; s < length; ++s) w += x[s] * y[s];
        w = w * tau;
        y[0] = y[0] - w;
        for (std::ptrdiff_t s = 1; s < length; ++s) y[s] = y[s] - w * x[s];
      }
    }
    for (std::ptrdiff_t d = c; d < k; ++d) r[c * k + d] = a[d * n + c];
  }
  return r;
}

// The coefficient of the last two of k factored variables given the ones
// before them: their remainders are a e_m and b e_m + c e_(m+1).
SampleCoefficient LastPairOfFactor(const long double* r, std::ptrdiff_t k) {
  const long double a = r[(k - 2) * k + k - 2];
  const long double b = r[(k - 2) * k + k - 1];
  const long double c = r[(k - 1) * k + k - 1];
  const long double length = std::hypot(b, c);
  if (a == 0.0L || length == 0.0L) return kNoSampleCoefficient;
  const long double cosine = std::min(std::fabs(b) / length, 1.0L);
  const long double sine = c / length;
  return {static_cast<double>((a > 0.0L) == (b > 0.0L) ? cosine : -cosine), static_cast<double>(sine * sine)};
}

std::vector<std::int32_t> SecondBlockThen(std::int32_t p, std::int32_t q,
                                          std::initializer_list<std::int32_t> last) {
  std::vector<std::int32_t> variables;
  for (std::int32_t v = q; v < p; ++v) variables.push_back(v);
  variables.insert(variables.end(), last);
  return variables;
}

}  // namespace

bool KeepsItsDigits(const CovarianceCoefficient& c) {
  const double magnitude = std::fabs(c.r);
  return magnitude < 1.0 && c.rounding <= kTolerableShare * magnitude * (1 - c.r * c.r);
}

CovarianceCoefficient PairCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t j) {
  if (!Below(i, p) || !Below(j, p)) return {kNoCoefficient, kNoCoefficient};
  auto at = [s, p](std::int32_t a, std::int32_t b) { return s[static_cast<std::ptrdiff_t>(a) * p + b]; };
  return {at(i, j) / std::sqrt(at(j, j) * at(i, i)), kUnit};
}

CovarianceCoefficient PartialCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t j,
                                         std::int32_t q, std::vector<double>& work) {
  if (!Below(q, p) || !Below(i, q) || !Below(j, q)) return {kNoCoefficient, kNoCoefficient};
  const std::int32_t rest = p - q;
  const double* inverse = SecondBlockInverse(s, p, q, work);
  auto at = [s, p](std::int32_t a, std::int32_t b) { return s[static_cast<std::ptrdiff_t>(a) * p + b]; };
  // Element (a, b) of S11 + (-1 S12 (S22⁻¹ S12ᵀ)), the covariance of the first
  // q variables given the last p - q; only three elements are read.
  auto conditional = [&](std::int32_t a, std::int32_t b) {
    double regression = 0.0;
    for (std::int32_t c = 0; c < rest; ++c) {
      double projected = 0.0;  // element (c, b) of S22⁻¹ S12ᵀ
      for (std::int32_t e = 0; e < rest; ++e)
        projected += at(b, q + e) * inverse[static_cast<std::ptrdiff_t>(c) * rest + e];
      regression += projected * at(a, q + c);
    }
    return regression * -1.0 + at(a, b);
  };
  const double cii = conditional(i, i);
  const double cjj = conditional(j, j);
  // Each element of C is off by about the unit times the inflation times the
  // variances it came from, so each conditional variance by that many times
  // its shrinkage, and r by as much as the larger one.
  const double shrinkage = std::max(Shrinkage(at(i, i), cii), Shrinkage(at(j, j), cjj));
  return {conditional(i, j) / std::sqrt(cjj * cii), kUnit * Inflation(s, p, q, inverse) * shrinkage};
}

CovarianceCoefficient MultipleCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t q,
                                          std::vector<double>& work) {
  if (!Below(q, p) || !Below(i, q)) return {kNoCoefficient, kNoCoefficient};
  const std::int32_t rest = p - q;
  const double* inverse = SecondBlockInverse(s, p, q, work);
  // c, the covariances of variable i with the second block: row i of S12.
  const double* c = s + static_cast<std::ptrdiff_t>(i) * p + q;
  // cᵀ (S22⁻¹ c), each element of S22⁻¹ c complete before c takes it.
  double explained = 0.0;
  for (std::int32_t a = 0; a < rest; ++a) {
    double w = 0.0;
    for (std::int32_t b = 0; b < rest; ++b) w += c[b] * inverse[static_cast<std::ptrdiff_t>(a) * rest + b];
    explained += w * c[a];
  }
  // The explained part, and so R², is off by about the unit times the inflation.
  const double r = std::sqrt(explained / s[static_cast<std::ptrdiff_t>(i) * p + i]);
  return {r, kUnit * Inflation(s, p, q, inverse) * r};
}

SampleCoefficient PairCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t j,
                                          std::vector<long double>& work) {
  if (!Below(i, sample.P()) || !Below(j, sample.P())) return kNoSampleCoefficient;
  return LastPairOfFactor(DeviationFactor(sample, {i, j}, work), 2);
}

SampleCoefficient PartialCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t j,
                                             std::int32_t q, std::vector<long double>& work) {
  const std::int32_t p = sample.P();
  if (!Below(q, p) || !Below(i, q) || !Below(j, q)) return kNoSampleCoefficient;
  return LastPairOfFactor(DeviationFactor(sample, SecondBlockThen(p, q, {i, j}), work), p - q + 2);
}

SampleCoefficient MultipleCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t q,
                                              std::vector<long double>& work) {
  const std::int32_t p = sample.P();
  if (!Below(q, p) || !Below(i, q)) return kNoSampleCoefficient;
  const std::ptrdiff_t k = p - q + 1;
  const long double* r = DeviationFactor(sample, SecondBlockThen(p, q, {i}), work);
  // Variable i's deviations: the part the regressors explain, then the rest.
  const long double explained = ScaledNorm(r + k - 1, k - 1, k);
  const long double rest = std::fabs(r[k * k - 1]);
  const long double length = std::hypot(explained, rest);
  if (length == 0.0L) return kNoSampleCoefficient;
  const long double remainder = rest / length;
  return {static_cast<double>(std::min(explained / length, 1.0L)),
          static_cast<double>(remainder * remainder)};
}

}  // namespace brennic
