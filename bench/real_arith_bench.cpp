// Six-byte arithmetic against MPFR at 40 bits (rounding toward zero) and
// against hardware double, over the same operands.
#include <benchmark/benchmark.h>
#include <mpfr.h>

#include <vector>

#include "bench_support/bench_counters.h"
#include "bench_support/bench_operands.h"
#include "bench_support/bench_run.h"
#include "real/real6.h"

namespace {

// Every MPFR value is initialised with this precision, results included, so each MPFR operation
// rounds to 40 bits rather than to a wider default.
constexpr mpfr_prec_t MPFR_BITS = 40;

using RealBinary = RealResult (*)(Real6, Real6);
using DoubleBinary = double (*)(double, double);
using MpfrBinary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using OperandMaker = std::vector<OperandPair> (*)(std::size_t, uint64_t);

double double_add(double a, double b) { return a + b; }
double double_sub(double a, double b) { return a - b; }
double double_mul(double a, double b) { return a * b; }
double double_div(double a, double b) { return a / b; }

// The members carry the names a and b because time_pairs reads p.a and p.b from whatever pair type
// it is given.
struct DoublePair {
  double a;
  double b;
};

// Converts the whole set up front, so real_to_double is paid before the timed loop starts and is
// no part of the measured cost.
std::vector<DoublePair> to_double_pairs(const std::vector<OperandPair>& pairs) {
  std::vector<DoublePair> out;
  out.reserve(pairs.size());
  for (const auto& p : pairs) out.push_back({real_to_double(p.a), real_to_double(p.b)});
  return out;
}

// Preallocated MPFR values, so the timed loop allocates nothing.
struct MpfrValues {
  std::vector<__mpfr_struct> values;

  // mpfr_init2 gives each element its own digit storage and leaves it NaN, so operands must go
  // through set() before use. Result arrays can stay NaN, since the first operation overwrites
  // them.
  explicit MpfrValues(std::size_t count) : values(count) {
    for (auto& v : values) mpfr_init2(&v, MPFR_BITS);
  }
  // Each element points to digit storage that the destructor frees. A member-wise copy would share
  // those pointers, and both destructors would then clear the same storage.
  MpfrValues(const MpfrValues&) = delete;
  MpfrValues& operator=(const MpfrValues&) = delete;
  ~MpfrValues() {
    for (auto& v : values) mpfr_clear(&v);
  }
  // Exact: every operand has 40 significant bits.
  void set(std::size_t i, double value) { mpfr_set_d(&values[i], value, MPFR_RNDZ); }
};

// One operation a pair, its result kept so it cannot be skipped.
template <auto OP, typename Pair>
void time_pairs(benchmark::State& state, const std::vector<Pair>& operands) {
  // Entering this loop starts the library's timer, so the operands have to be complete before the
  // call. They are taken by const reference and read again unchanged in each iteration.
  for (auto _ : state) {
    for (const auto& p : operands) {
      auto r = OP(p.a, p.b);
      benchmark::DoNotOptimize(r);
    }
  }
  // One operation was done per pair, so the size of the set is the number of operations in one
  // iteration.
  count_operations(state, operands.size());
}

// The operations are template arguments so each loop calls its operation
// directly (and the double ones inline), not through a pointer.
template <RealBinary OP, OperandMaker MAKE>
void bm_real_binary(benchmark::State& state) {
  // MAKE runs while the argument is evaluated, ahead of the timing loop. The double and MPFR
  // versions pass the same count and seed, so an operation is compared over the same operands.
  time_pairs<OP>(state, MAKE(OPERAND_COUNT, BENCH_SEED));
}

template <DoubleBinary OP, OperandMaker MAKE>
void bm_double_binary(benchmark::State& state) {
  time_pairs<OP>(state, to_double_pairs(MAKE(OPERAND_COUNT, BENCH_SEED)));
}

// The MPFR functions write through a result pointer and take a rounding mode, so they do not fit
// time_pairs, which expects OP(a, b) to return its result. This version keeps its own loop with
// three parallel arrays, where index i is one pair and its result.
template <MpfrBinary OP, OperandMaker MAKE>
void bm_mpfr_binary(benchmark::State& state) {
  const auto pairs = to_double_pairs(MAKE(OPERAND_COUNT, BENCH_SEED));
  // Results go to a separate array, which leaves a and b unchanged, so every iteration computes
  // from the same inputs.
  MpfrValues a(pairs.size()), b(pairs.size()), r(pairs.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    a.set(i, pairs[i].a);
    b.set(i, pairs[i].b);
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < pairs.size(); ++i) {
      OP(&r.values[i], &a.values[i], &b.values[i], MPFR_RNDZ);
    }
    benchmark::ClobberMemory();
  }
  count_operations(state, pairs.size());
}

// The six-byte results go to an array: handing each to DoNotOptimize would
// have it stored byte by byte and reloaded whole, a stall in the harness that
// is no cost of the operation.
void bm_real_mul10(benchmark::State& state) {
  // The loop below is bounded by the constant OPERAND_COUNT while results is sized from
  // operands.size(), so make_mul10_operands must return at least OPERAND_COUNT values. The
  // reported count uses operands.size(), so the two should stay equal.
  const auto operands = make_mul10_operands(OPERAND_COUNT, BENCH_SEED);
  std::vector<Real6> results(operands.size());
  const Real6* in = operands.data();
  Real6* out = results.data();
  for (auto _ : state) {
    for (std::size_t i = 0; i < OPERAND_COUNT; ++i) out[i] = real_mul10(in[i]);
    benchmark::ClobberMemory();
  }
  count_operations(state, operands.size());
}

void bm_double_mul10(benchmark::State& state) {
  // The same operands as bm_real_mul10, converted to double before timing starts.
  const auto operands = to_doubles(make_mul10_operands(OPERAND_COUNT, BENCH_SEED));
  for (auto _ : state) {
    for (const double a : operands) {
      double r = a * 10.0;
      benchmark::DoNotOptimize(r);
    }
  }
  count_operations(state, operands.size());
}

void bm_mpfr_mul_ui(benchmark::State& state) {
  const auto operands = to_doubles(make_mul10_operands(OPERAND_COUNT, BENCH_SEED));
  MpfrValues a(operands.size()), r(operands.size());
  for (std::size_t i = 0; i < operands.size(); ++i) a.set(i, operands[i]);
  for (auto _ : state) {
    for (std::size_t i = 0; i < a.values.size(); ++i) {
      // The multiplier is passed as a plain unsigned integer, so no MPFR value holding 10 has to
      // be prepared, and the product is truncated to 40 bits like the other MPFR results.
      mpfr_mul_ui(&r.values[i], &a.values[i], 10, MPFR_RNDZ);
    }
    benchmark::ClobberMemory();
  }
  count_operations(state, a.values.size());
}

}  // namespace

// The report finds results by these names: the GOALS table in bench_goals.h repeats them as
// strings, so a name changed only here turns its row into "not measured". Addition and subtraction
// share make_sum_operands, multiplication and division share make_product_operands, and the three
// variants of an operation must keep the same maker for their ratio to mean anything.
int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("arith/real_add", bm_real_binary<real_add, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/mpfr_add", bm_mpfr_binary<mpfr_add, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/double_add", bm_double_binary<double_add, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/real_sub", bm_real_binary<real_sub, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/mpfr_sub", bm_mpfr_binary<mpfr_sub, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/double_sub", bm_double_binary<double_sub, make_sum_operands>);
  benchmark::RegisterBenchmark("arith/real_mul", bm_real_binary<real_mul, make_product_operands>);
  benchmark::RegisterBenchmark("arith/mpfr_mul", bm_mpfr_binary<mpfr_mul, make_product_operands>);
  benchmark::RegisterBenchmark("arith/double_mul", bm_double_binary<double_mul, make_product_operands>);
  benchmark::RegisterBenchmark("arith/real_div", bm_real_binary<real_div, make_product_operands>);
  benchmark::RegisterBenchmark("arith/mpfr_div", bm_mpfr_binary<mpfr_div, make_product_operands>);
  benchmark::RegisterBenchmark("arith/double_div", bm_double_binary<double_div, make_product_operands>);
  // Multiplication by ten has one operand, so these three have loops of their own instead of the
  // pair templates.
  benchmark::RegisterBenchmark("arith/real_mul10", bm_real_mul10);
  benchmark::RegisterBenchmark("arith/mpfr_mul_ui", bm_mpfr_mul_ui);
  benchmark::RegisterBenchmark("arith/double_mul10", bm_double_mul10);
  return run_benchmarks(argc, argv);
}
