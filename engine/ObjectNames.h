// Object names that the screen scripts look for and the scene generators (tools/scenes/) give:
// one list for both sides. tools/scenes/common.py reads it from this file; --check-content and
// tools/gen_scenes.py both verify that every name on it is an object of a shipped screen, and a
// test keeps the scripts from comparing object names that are not on it.
#pragma once

namespace qa::names {

inline constexpr const char* kShared[] = {
    "button_corner_back", "buttonReload",           // navigation
    "lang_indo", "lang_eng",                        // app language
    "panel", "close", "bagikan", "nanti",           // settings and share panels
    "buttonNext", "buttonPrev", "suara", "haraka",  // letter pages and detail pages
    "buttonSoundPlay", "button_fatkha", "button_kasroh",  // words, prayers, surahs
    "pertanyaan", "pic_soal", "badge_benar", "feedback_star",  // quizzes
    "row_salah", "icon_salah",                      // result screen
};

}  // namespace qa::names
