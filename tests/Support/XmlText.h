#pragma once
#include <memory>
#include <string>

#include "Utilities/XMLSerializer.h"

namespace testing_support {

// A read-mode root over "<root>", the body and "</root>" on lines of their own, written to a
// file of that name in TempDir() first.
std::unique_ptr<QEZ::XMLSerializer> ReadXmlText(const std::string& body, const std::string& fileName = "read.xml");

}  // namespace testing_support
