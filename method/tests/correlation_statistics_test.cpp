// The correlation coefficients and the t, z and F statistics. Reference
// values are hand computations unless a case says otherwise.
#include "method/correlation_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "linalg/tests/test_support.h"

namespace {

// Unit variances, all covariances 0.5.
Matrix EquicorrelatedCovariance(std::int32_t p) {
  Matrix s(p, p, 1.0);
  for (std::int32_t a = 0; a < p; ++a) {
    for (std::int32_t b = 0; b < p; ++b) {
      if (a != b) s[a][b] = 0.5;
    }
  }
  return s;
}

// The statistic's formula over a coefficient fixed by the test.
template <typename Base>
class FixedCoefficient : public Base {
 public:
  template <typename... Arguments>
  explicit FixedCoefficient(double r, Arguments... arguments) : Base(arguments...), r_(r) {}
  brennic::CovarianceCoefficient CoefficientOf(const double*, std::int32_t) override { return {r_, 0.0}; }

 private:
  double r_;
};

// Any sample with spread in each variable: the fixed coefficient ignores it.
const Matrix kAnySample = MakeMatrix(
    {{1, 2, 4, 0, 3, 1, 2, 5, 0, 1}, {2, 1, 0, 4, 1, 3, 2, 2, 5, 1}, {0, 3, 1, 2, 2, 4, 1, 0, 3, 3}});

TEST(CorrelationCoefficients, PairFromAKnownCovariance) {
  // S = ((4, 2), (2, 9)): r = 2 / sqrt(36) = 1/3, whichever variable comes first.
  const Matrix s = MakeMatrix({{4, 2}, {2, 9}});
  EXPECT_NEAR(TCStatPairT(0, 1, 11).Coefficient(&s), 1.0 / 3.0, 1e-16);
  EXPECT_EQ(TCStatPairT(0, 1, 11).Coefficient(&s), TCStatPairZ0(1, 0, 12, 0.0).Coefficient(&s));
  // Scaling S leaves r unchanged up to rounding.
  const Matrix scaled = s * 7.25;
  EXPECT_NEAR(TCStatPairT(0, 1, 11).Coefficient(&scaled), 1.0 / 3.0, 1e-15);
}

TEST(CorrelationCoefficients, PartialAndMultipleFromEquicorrelatedVariables) {
  const Matrix s = EquicorrelatedCovariance(3);
  // Partial of 0 and 1 given 2: (0.5 - 0.25) / (1 - 0.25) = 1/3.
  EXPECT_NEAR(TCStatIndividT(0, 1, 10, 2).Coefficient(&s), 1.0 / 3.0, 1e-15);
  EXPECT_EQ(TCStatIndividT(0, 1, 10, 2).Coefficient(&s), TCStatIndividZ0(1, 0, 10, 0.2, 2).Coefficient(&s));
  // Multiple of 0 on 1 and 2: R² = c' S22⁻¹ c = (0.25 - 0.25 + 0.25) / 0.75 = 1/3.
  EXPECT_NEAR(TCStatF(0, 1).Coefficient(&s), std::sqrt(1.0 / 3.0), 1e-15);
}

TEST(CorrelationCoefficients, UncorrelatedSecondBlockChangesNothing) {
  // Variables 2 and 3 are uncorrelated with 0 and 1 (S12 = 0).
  const Matrix s = MakeMatrix({{4, 2, 0, 0}, {2, 9, 0, 0}, {0, 0, 1, 0.3}, {0, 0, 0.3, 2}});
  EXPECT_NEAR(TCStatIndividT(0, 1, 10, 2).Coefficient(&s), TCStatPairT(0, 1, 10).Coefficient(&s), 1e-16);
  EXPECT_EQ(TCStatF(0, 2).Coefficient(&s), 0.0);
}

TEST(CorrelationCoefficients, MultipleOnOneVariableIsTheAbsolutePair) {
  const Matrix s = MakeMatrix({{2, 0.1, -0.9}, {0.1, 1, 0.2}, {-0.9, 0.2, 3}});
  EXPECT_NEAR(TCStatF(0, 2).Coefficient(&s), std::fabs(TCStatPairT(0, 2, 10).Coefficient(&s)), 1e-15);
  EXPECT_NEAR(TCStatF(1, 2).Coefficient(&s), std::fabs(TCStatPairT(1, 2, 10).Coefficient(&s)), 1e-15);
}

TEST(CorrelationCoefficients, IndicesOutsideTheMatrixGiveNoCoefficient) {
  // The run's checks keep the indices inside; elsewhere nothing outside S is read.
  const Matrix s = EquicorrelatedCovariance(3);
  EXPECT_TRUE(std::isnan(TCStatPairT(0, 3, 10).Coefficient(&s)));
  EXPECT_TRUE(std::isnan(TCStatIndividT(0, 2, 10, 2).Coefficient(&s)));        // j not below q
  EXPECT_TRUE(std::isnan(TCStatIndividZ0(0, 1, 10, 0.0, 3).Coefficient(&s)));  // no second block
  EXPECT_TRUE(std::isnan(TCStatF(-1, 1).Coefficient(&s)));
}

TEST(CorrelationStatistics, FormulasOverAGivenCoefficient) {
  // t with n = 11 and r = 1/3: (1/3) · 3 / sqrt(8/9) = 3 / sqrt(8) = 1.0606601717798212.
  EXPECT_NEAR(FixedCoefficient<TCStatPairT>(1.0 / 3.0, 0, 1, 11).Statistic(&kAnySample), 1.0606601717798212,
              1e-15);
  // The sign of the coefficient carries over to t.
  EXPECT_NEAR(FixedCoefficient<TCStatPairT>(-1.0 / 3.0, 0, 1, 11).Statistic(&kAnySample), -1.0606601717798212,
              1e-15);
  EXPECT_EQ(FixedCoefficient<TCStatPairT>(0.0, 0, 1, 11).Statistic(&kAnySample), 0.0);
  // z with n = 12, r0 = 0 and r = 1/3: 0.5 ln 2 · 3 = 1.0397207708399179; negative r, negative z.
  EXPECT_NEAR(FixedCoefficient<TCStatPairZ0>(1.0 / 3.0, 0, 1, 12, 0.0).Statistic(&kAnySample),
              1.0397207708399179, 1e-15);
  EXPECT_NEAR(FixedCoefficient<TCStatPairZ0>(-1.0 / 3.0, 0, 1, 12, 0.0).Statistic(&kAnySample),
              -1.0397207708399179, 1e-15);
  // F with N = 10, p = 3, q = 1 and R² = 1/3: 7 · (1/3) / ((2/3) · 2) = 1.75.
  EXPECT_NEAR(FixedCoefficient<TCStatF>(std::sqrt(1.0 / 3.0), 0, 1).Statistic(&kAnySample), 1.75, 1e-14);
}

// Samples whose covariance has lost the coefficient's digits, each against
// its statistic from the observations in exact arithmetic; the factor in
// extended precision keeps all but the last four or five digits.
//
// One observation far out along (1, 1, 1) on top of deviations x = (1, 1, -1, -1)
// and y = (2, 0, 0, -2) that are orthogonal to it and to the constant: the
// covariance keeps only the far observation's digits, and from it the pair r
// and R come out as 1 and the partial r as NaN. From the observations, the
// partial r of x and y given the third variable is that of x and y alone,
// 1/sqrt 2; the pair r has 1 - r² = 4 / (8 + m) and R² / (1 - R²) = m / 4,
// m = 0.8 · 10^18 being the far observation's share of each scatter.
//
// Two Cauchy samples whose covariance gives an r inside (-1, 1) that is far
// off: seven variables of eight observations with a far second observation,
// and three of four whose last two variables share a far first observation,
// where the inversion of the second block meets an exactly zero pivot.
TEST(CorrelationStatistics, SamplesWhoseCovarianceLostTheCoefficient) {
  constexpr double kFar = 1e9;
  const Matrix far = MakeMatrix({{1, 1, -1, -1, kFar}, {2, 0, 0, -2, kFar}, {0, 0, 0, 0, kFar}});
  const Matrix cauchy = MakeMatrix({
      {-15.860397048703261, 1052763.2901597982, 2.5789895853101479, -5.3522759150994821, -11.385875737002328,
       -4.8457292021594185, -3.1535923606249696, 241.84532933337655},
      {-2.3229123875026256, -192695.27544918912, -0.46722108197219575, -3.6835049028284197,
       8.9873680563920093, -5.8250094461278552, 2.1256654557835595, -38.502485914629638},
      {2.0527331790651715, 27207.808832500497, 1.4118651480742539, 3.4563519911955396, -136.86412509946456,
       5.0626186462291987, 16.056495064541608, 2.6010749720026487},
      {7.3451735711488251, -214750.97563304348, 2.3257484582106382, -6.9741866733267095, 35.526404826023416,
       -3.5906248762824635, 8.5214753090190936, -46.213452824638466},
      {29.293243173422191, 104612.34660399525, -25.312057665885686, -2.9391030114035726, -52.679062426922656,
       -0.88143101785171662, -0.66711914015420293, 14.874938215872021},
      {-12.915232758333168, -163918.24956664597, -3.1124558808463352, -1.307542377795158, 22.968180677108602,
       4.1055150338060171, -6.8487781889637329, -45.55629005419631},
      {2.8162880883192503, -197858.0549869455, -4.9673294597666384, -5.2189073197753419, 12.178977112597558,
       10.205245521251495, 2.41033783398102, -51.940647766104163},
  });
  const Matrix shared = MakeMatrix({
      {0.02076029271907038, 1.259276737050157, 1.3187233471910507, 0.24180074680620087},
      {-2756643063.8301916, 0.1878062286785886, -0.32359898519457686, -0.8261406135590865},
      {-918881009.0345582, 0.7639202768125042, 1.7662309911731358, 0.315560410701522},
  });
  TCStatPairT pair_t(0, 1, 11);
  TCStatIndividT partial_t(0, 1, 11, 2);
  TCStatIndividZ0 partial_z(0, 1, 12, 0.0, 2);
  TCStatF f(0, 2);
  TCStatIndividT cauchy_t(0, 1, 3, 2);
  TCStatF shared_f(0, 1);
  auto covariance_r = [](TCStatCorr& statistic, const Matrix& x) {
    return statistic.Coefficient(statistic.SampleCovariance(&x, statistic.SampleMean(&x).get()).get());
  };
  ASSERT_EQ(covariance_r(pair_t, far), 1.0);
  ASSERT_TRUE(std::isnan(covariance_r(partial_t, far)));
  ASSERT_EQ(covariance_r(f, far), 1.0);
  ASSERT_NEAR(covariance_r(cauchy_t, cauchy), 0.9336, 1e-4);  // exactly -0.638
  ASSERT_EQ(covariance_r(shared_f, shared), 0.0);             // exactly 0.813

  const struct {
    TCStatCorr* statistic;
    const Matrix* sample;
    double expected;
  } cases[] = {
      {&pair_t, &far, 1.5 * std::sqrt(0.8e18 + 4)},  // r sqrt(9) / sqrt(1 - r²) = 3 sqrt(4 + m) / 2
      {&partial_t, &far, 3.0},                       // as for x and y alone
      {&partial_z, &far, 2.6441207610586286},        // atanh(1/sqrt 2) · 3
      {&f, &far, 6e17},                              // (5 - 3 + 2 - 1) (m / 4) / 1
      // mpmath at 60 digits from the observations' exact doubles.
      {&cauchy_t, &cauchy, -0.82908605351778017080},
      {&shared_f, &shared, 0.97203947894028540806},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.statistic->Statistic(c.sample) / c.expected, 1.0, 1e-9) << &c - cases;
  }
}

TEST(CorrelationStatistics, FisherCentreAddsTheBiasTerm) {
  EXPECT_EQ(TCStatPairZ0(0, 1, 12, 0.0).Z0, 0.0);
  // 0.5 (ln 3 + 0.5/11) = 0.5 (1.0986122886681098 + 0.0454545454545455) = 0.5720334170613276.
  EXPECT_NEAR(TCStatPairZ0(0, 1, 12, 0.5).Z0, 0.5720334170613276, 1e-15);
  EXPECT_NEAR(TCStatIndividZ0(0, 1, 12, -0.5, 2).Z0, -0.5720334170613276, 1e-15);
}

TEST(CorrelationStatistics, PairStatisticsOfAHandMadeSample) {
  // x = (1, 1, -1, -1), y = (2, 0, 0, -2): both means 0, Σxy = 4, Σx² = 4, Σy² = 8, so r = 1/sqrt(2).
  const Matrix x = MakeMatrix({{1, 1, -1, -1}, {2, 0, 0, -2}});
  // t with n = 11: (1/sqrt 2) · 3 / sqrt(1/2) = 3.
  EXPECT_NEAR(TCStatPairT(0, 1, 11).Statistic(&x), 3.0, 1e-14);
  EXPECT_NEAR(TCStatPairT(1, 0, 11).Statistic(&x), 3.0, 1e-14);
  const Matrix mirrored = MakeMatrix({{1, 1, -1, -1}, {-2, 0, 0, 2}});
  EXPECT_NEAR(TCStatPairT(0, 1, 11).Statistic(&mirrored), -3.0, 1e-14);
  // z with n = 12, r0 = 0: atanh(1/sqrt 2) · 3 = ln(1 + sqrt 2) · 3 = 2.6441207610586286.
  EXPECT_NEAR(TCStatPairZ0(0, 1, 12, 0.0).Statistic(&x), 2.6441207610586286, 1e-14);
}

// Bivariate normal samples with correlation rho from an independent generator.
Matrix NormalPair(std::mt19937_64& source, std::int32_t n, double rho) {
  std::normal_distribution<double> normal;
  Matrix x(2, n, 0.0);
  for (std::int32_t s = 0; s < n; ++s) {
    const double first = normal(source);
    x[0][s] = first;
    x[1][s] = rho * first + std::sqrt(1 - rho * rho) * normal(source);
  }
  return x;
}

TEST(CorrelationStatistics, CentredUnderTheHypothesis) {
  std::mt19937_64 source(4242);
  constexpr int kSamples = 20000;
  // z for r0 = 0.5 and n = 12 over samples whose correlation is 0.5: the mean
  // lies within 0.05 of 0 (the standard error is about 0.007; subtracting the
  // bias term would put it near 0.14).
  TCStatPairZ0 z(0, 1, 12, 0.5);
  double z_sum = 0;
  for (int sample = 0; sample < kSamples; ++sample) {
    const Matrix x = NormalPair(source, 12, 0.5);
    z_sum += z.Statistic(&x);
  }
  EXPECT_NEAR(z_sum / kSamples, 0.0, 0.05);

  // t of uncorrelated samples is symmetric about 0: about half the values are
  // negative (binomial standard error 0.0035; a t built from |r| has none).
  TCStatPairT t(0, 1, 10);
  int negative = 0;
  for (int sample = 0; sample < kSamples; ++sample) {
    const Matrix x = NormalPair(source, 10, 0.0);
    if (t.Statistic(&x) < 0) ++negative;
  }
  EXPECT_NEAR(static_cast<double>(negative) / kSamples, 0.5, 0.02);
}

}  // namespace
