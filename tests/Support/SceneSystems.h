#pragma once
#include <string>

namespace testing_support {

// Starts the factory, resource manager (loaders and creators) and scene manager (scene "Main"
// current) as the engine's first phase does, with the test component ProbeComp registered;
// no default list is read.
void StartSceneSystems();
// Clears every scene, then releases the scene manager, logic, resource manager, frame-rate
// controller and factory, so that the next test starts from nothing.
void StopSceneSystems();
// Reads a resource list as the default list (defaults map filled), as start-up does.
void LoadDefaultList(const std::string& path);

}  // namespace testing_support
