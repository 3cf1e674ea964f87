/*
 * Checks the data under one root, prints a line per problem and a summary, and exits with 1 if
 * there were problems, else 0.
 */
#include <cstdio>

#include "Components/GameRegistry.h"
#include "Core/QEZEngine.h"
#include "DataChecker.h"

// Usage: gloom_datacheck [root]   (root holds data/; default: the working directory)
int main(int argc, char** argv) {
    GameRegistry::Install();
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    datacheck::DataChecker checker(argc > 1 ? argv[1] : ".");
    const auto problems = checker.Run();
    for (const auto& problem : problems) std::printf("%s: %s\n", problem.file.c_str(), problem.message.c_str());
    // The clean text has no %zu; printf then ignores the extra size argument.
    std::printf(problems.empty() ? "data check: clean\n" : "data check: %zu problem(s)\n", problems.size());
    return problems.empty() ? 0 : 1;
}
