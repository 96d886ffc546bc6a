// What a quiz or a game left for the result screen, compared in one place: each field that
// differs is reported by name. salah and total are left unchecked where a test gives none.
#pragma once

#include "frame/ResultHandOff.h"

#include <doctest/doctest.h>

#include <optional>
#include <string>

namespace qa::test {

struct HandOff {
    ResultHandOff::Mode mode;
    std::string from;  // the screen that produced the result
    int benar;
    std::optional<int> salah = std::nullopt;
    std::optional<int> total = std::nullopt;
};

inline void checkHandOff(const HandOff& want)
{
    CHECK_MESSAGE(ResultHandOff::mode == want.mode, "mode");
    CHECK_MESSAGE(ResultHandOff::previousScene == want.from, "previousScene");
    CHECK_MESSAGE(ResultHandOff::scoreBenar == want.benar, "scoreBenar");
    if (want.salah) CHECK_MESSAGE(ResultHandOff::scoreSalah == *want.salah, "scoreSalah");
    if (want.total) CHECK_MESSAGE(ResultHandOff::totalSoal == *want.total, "totalSoal");
}

}  // namespace qa::test
