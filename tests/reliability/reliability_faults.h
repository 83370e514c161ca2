// The allocation-failure harness of the fault tests.
//
// qel_RelFailEverySite runs one operation again and again, failing the n-th
// engine heap allocation for n = 1, 2, ... until a run in which the failure
// did not fire: by then every allocation the operation makes has been failed
// once. Each run is a fresh `attempt(n)`, which sets its objects up, calls
// heap.FailAt(n) right before the operation (so that setting up is never
// failed), runs it, turns failing off, checks the state, and answers
// heap.Fired(). The harness answers the number of sites failed and prints it.
#ifndef QEL_TESTS_RELIABILITY_RELIABILITY_FAULTS_H
#define QEL_TESTS_RELIABILITY_RELIABILITY_FAULTS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/test_heap.h"

// More runs than any operation here allocates: a loop that never ends means
// an operation that allocates on every run.
constexpr int kRelMaxSites = 1000;

template <class Attempt>
int qel_RelFailEverySite(const std::string& operation, Attempt attempt) {
  int n = 1;
  for (; n <= kRelMaxSites; ++n) {
    SCOPED_TRACE(operation + ", allocation " + std::to_string(n) + " failed");
    const bool fired = attempt(n);
    if (::testing::Test::HasFatalFailure() || !fired) break;
  }
  EXPECT_LE(n, kRelMaxSites) << operation << " never completed";
  const int sites = n - 1;
  std::printf("[ allocfail ] %-44s %d allocation site(s) failed\n",
              operation.c_str(), sites);
  return sites;
}

#endif
