/*
 * Wraps the body, writes it out and parses it back; a failed load fails the test but still returns
 * the serializer, without stopping the caller.
 */
#include "Support/XmlText.h"

#include <gtest/gtest.h>

#include "Support/TempFiles.h"

namespace testing_support {

std::unique_ptr<QEZ::XMLSerializer> ReadXmlText(const std::string& body, const std::string& fileName) {
    const std::string path = WriteTempFile(fileName, "<root>\n" + body + "\n</root>\n");
    auto root = std::make_unique<QEZ::XMLSerializer>(QEZ::ISerializer::eRead);
    EXPECT_TRUE(root->LoadFile(path.c_str())) << body;
    return root;
}

}  // namespace testing_support
