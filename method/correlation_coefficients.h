// The pair, partial and multiple correlation coefficients that the correlation
// statistics are built on, each read from a p x p covariance matrix s held row
// by row, or from the sample itself where that matrix has lost them. The last
// p - q variables form the second block: they are partialled out, or they are
// the regressors. Those from s follow the order of the matrix products that
// define them. Indices that do not fit the matrix give NaN.
#pragma once

#include <cstdint>
#include <vector>

#include "method/sample_moments.h"

namespace brennic {

// A coefficient read from a covariance matrix, with how far the rounding of
// the matrix's sums may have moved it: a unit in the last place of 1, times
// what the inversion of the second block and the subtraction of what that
// block explains magnify it by. Infinite where the arithmetic shows that
// nothing is left (an inverse that cannot be one, a conditional variance that
// is not positive or exceeds the variance it was taken from); NaN with r for
// indices that do not fit.
struct CovarianceCoefficient {
  double r;
  double rounding;
};

// Whether r can stand for the sample's coefficient: inside (-1, 1), and its
// rounding small against both r and 1 - r², so that every statistic built on
// it keeps its leading digits.
bool KeepsItsDigits(const CovarianceCoefficient& c);

// r of variables i and j.
CovarianceCoefficient PairCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t j);

// r of variables i and j (both below q) given the variables q..p-1; `work`
// is room that is reused from call to call.
CovarianceCoefficient PartialCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t j,
                                         std::int32_t q, std::vector<double>& work);

// R >= 0 of variable i (below q) on the variables q..p-1.
CovarianceCoefficient MultipleCoefficient(const double* s, std::int32_t p, std::int32_t i, std::int32_t q,
                                          std::vector<double>& work);

// A coefficient taken from the observations themselves, with 1 - r² beside it:
// near |r| = 1 that difference keeps its digits only when computed apart.
struct SampleCoefficient {
  double r;
  double complement;
};

// The same three coefficients from the sample's deviations from its mean,
// through the triangular factor of those deviations (Householder reflections
// in extended precision) instead of their sums of products. Where one
// observation outweighs the rest, the covariance keeps the digits of that
// observation alone and the differences above lose all of theirs; the factor
// does not. Each lies in its range; a variable without spread (given the
// second block) gives NaN, as do indices that do not fit.
SampleCoefficient PairCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t j,
                                          std::vector<long double>& work);
SampleCoefficient PartialCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t j,
                                             std::int32_t q, std::vector<long double>& work);
SampleCoefficient MultipleCoefficientOfSample(SampleMoments& sample, std::int32_t i, std::int32_t q,
                                              std::vector<long double>& work);

}  // namespace brennic
