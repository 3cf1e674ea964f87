#pragma once
// The checker's small data sets: the clean base under tests/fixtures/datacheck, with the cases'
// folders laid over it in a fresh folder of the test's temporary directory.
#include <ostream>
#include <string>
#include <vector>

#include "DataChecker.h"

namespace datacheck {
void PrintTo(const Problem& problem, std::ostream* out);
}  // namespace datacheck

namespace datacheck_test {

// <temp>/<folder> holding base/ and then each of the overlays, replaced if it was there.
std::string AssembleDataSet(const std::string& folder, const std::vector<std::string>& overlays = {});

}  // namespace datacheck_test
