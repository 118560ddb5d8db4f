#pragma once
// Names the cases of a table by their rows: the row's `name` member becomes the test name, and
// so the CTest name that a failure reports; a row needs no printer of its own.
//   INSTANTIATE_TEST_SUITE_P(Rows, SomeTest, ::testing::ValuesIn(kRows), VE::Test::RowName());

#include <gtest/gtest.h>

#include <string>

namespace VE::Test {

struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return std::string(info.param.name);
    }
};

}  // namespace VE::Test
