# The benchmarks' own helpers; only where the benchmark library is built.
if(TARGET benchmark::benchmark)
  schoolday_test(NAME test_bench DEPS benchmark::benchmark)
endif()
