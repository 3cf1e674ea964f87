#include <gtest/gtest.h>

#include "Core/QEZEngine.h"
#include "Core/QEZFactory.h"

// The systems install their own creators, then the component table adds its 74 types; types
// registered twice keep one key.
TEST(Registration, StartUpLeavesEightyNineKeysAndUnregisteringRemovesTheTable) {
    QEZ::QEZEngine::RegisterTypesWithoutSystems();
    EXPECT_EQ(QEZ::Factory::Instance()->Creators().size(), 89u);
    QEZ::QEZEngine::UnregisterComponents();
    EXPECT_EQ(QEZ::Factory::Instance()->Creators().size(), 15u);
    QEZ::Factory::ReleaseInstance();
}
