// The name of a test parameterised over the five programs: the program's
// name with '-' made '_', which test names cannot hold.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct ProgramTestName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '-') c = '_';
        return name;
    }
};
