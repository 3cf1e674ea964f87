/*
 * Builds a data tree for one test by copying the base fixture and then each overlay, in the order
 * given, into an emptied folder. A later overlay replaces a file of the same path.
 */
#include "DataSet.h"

#include <filesystem>

#include "Support/TempFiles.h"

namespace fs = std::filesystem;

namespace datacheck {
void PrintTo(const Problem& problem, std::ostream* out) { *out << problem.file << ": " << problem.message; }
}  // namespace datacheck

namespace datacheck_test {

std::string AssembleDataSet(const std::string& folder, const std::vector<std::string>& overlays) {
    const fs::path fixtures = "tests/fixtures/datacheck";
    // Absolute, so the returned path still holds after a test changes the working folder.
    const fs::path root = fs::absolute(fs::path(testing_support::TempDir()) / folder);
    fs::remove_all(root);
    fs::create_directories(root);
    const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
    fs::copy(fixtures / "base", root, options);
    for (const std::string& overlay : overlays) fs::copy(fixtures / overlay, root, options);
    return root.string();
}

}  // namespace datacheck_test
