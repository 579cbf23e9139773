/*
 * Pairs a table's rows with the two builds: OnBothBuilds makes the parameters of a suite, and
 * CaseName gives both the test's name and the text that failures print.
 */
#pragma once
// A table of cases run on both builds, named "<build>_<label>".

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/zolvex/analyser_run.h"

namespace analyser_e2e {

template <class Case>
struct OnBuild {
  const Build* build;
  Case item;
};

template <class Case, size_t N>
std::vector<OnBuild<Case>> OnBothBuilds(const Case (&cases)[N]) {
  std::vector<OnBuild<Case>> all;
  // The build is the outer loop: three rows give six entries, three for kZolvex and then the same
  // three for kZolvexSw.
  for (const Build* build : {&kZolvex, &kZolvexSw})
    for (const Case& c : cases) all.push_back({build, c});
  return all;
}

template <class Case>
std::string CaseName(const OnBuild<Case>& c) {
  return std::string(c.build->name) + "_" + c.item.label;
}

template <class Case>
void PrintTo(const OnBuild<Case>& c, std::ostream* os) {
  *os << CaseName(c);
}

struct NameOfCase {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<OnBuild<Case>>& info) const {
    return CaseName(info.param);
  }
};

}  // namespace analyser_e2e
