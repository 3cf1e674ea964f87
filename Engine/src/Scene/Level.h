#pragma once
#include <string>

#include "Core/IBase.h"

namespace QEZ {

// A level names its resource list and its scene file. It has no type record of its own.
class Level : public IBase {
public:
    void StreamRead(ISerializer* serializer) override;
    void StreamWrite(ISerializer* serializer) override;

    std::string resources;
    std::string scene;
};

}  // namespace QEZ

QEZ_RAW_TYPE_NAME(QEZ::Level, "class QEZ::Level");
