#include "plotvixgraph.h"

#include <gtest/gtest.h>

namespace {

TEST(TPlotvixGraph, ConstructionHoldsTheDemonstrationContent)
{
    TPlotvixGraph graph;
    EXPECT_DOUBLE_EQ(graph.value(1, 25), 91.25);
    EXPECT_DOUBLE_EQ(graph.value(2, 25), 12.5);
    EXPECT_DOUBLE_EQ(graph.value(3, 25), 25);
    EXPECT_DOUBLE_EQ(graph.value(4, 25), 13.2);
    EXPECT_EQ(graph.data().PointCount, 25);
    EXPECT_EQ(graph.data().SeriesCount, 4);
}

} // namespace
