#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace harness {

// A name generator for INSTANTIATE_TEST_SUITE_P whose parameter has a PrintTo (or an
// operator<<): the printed text, with each run of characters a test name cannot hold made one
// '_'. The CTest names then read as the cases do and stay the same from build to build.
//
//     INSTANTIATE_TEST_SUITE_P(Rows, DefaultHairdo, ::testing::Values(...), harness::PrintedName());
struct PrintedName {
    template <class Param> std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name;
        for (char c : ::testing::PrintToString(info.param)) {
            if (std::isalnum(static_cast<unsigned char>(c)))
                name.push_back(c);
            else if (!name.empty() && name.back() != '_')
                name.push_back('_');
        }
        while (!name.empty() && name.back() == '_')
            name.pop_back();
        return name.empty() ? "case" + std::to_string(info.index) : name;
    }
};

} // namespace harness
